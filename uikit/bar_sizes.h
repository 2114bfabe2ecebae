// The sizes a resizable bar remembers — docked at the top or bottom, docked at the left or
// right, floating — and how they are stored: section "<prefix>-ResBar-<n>" with the values
// "HorzWidth", "HorzHeight", "VertWidth", "VertHeight", "FloatWidth", "FloatHeight".
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QSize>
#include <QString>

class QSettings;

namespace tavi {

// The largest width or height a stored size may have; larger (or below 1) is not a size.
inline constexpr int kMaxBarExtent = 16384;

// The three remembered sizes of one bar.
struct TAVICORE_UI_EXPORT BarSizes {
    QSize horz{200, 100};     // docked at the top or bottom
    QSize vert{200, 300};     // docked at the left or right
    QSize floating{200, 300}; // floating

    // Same three sizes.
    bool operator==(const BarSizes&) const = default;
};

// The section of bar number barNumber: "<prefix>-ResBar-<barNumber>".
TAVICORE_UI_EXPORT QString BarSection(const QString& prefix, int barNumber);
// True when both extents lie in 1..kMaxBarExtent.
TAVICORE_UI_EXPORT bool UsableBarSize(const QSize& size);
// Writes the six values into section; false when store reports an error.
TAVICORE_UI_EXPORT bool WriteBarSizes(QSettings& store, const QString& section,
                                      const BarSizes& sizes);
// What was read back and whether all of it was usable.
struct TAVICORE_UI_EXPORT BarSizesRead {
    BarSizes sizes;        // the stored sizes; a pair missing or unusable keeps its fallback
    bool complete = false; // all six values were present and usable
};
// Reads the six values of section; each pair that is missing, not a whole number, below 1 or
// above kMaxBarExtent keeps the size of fallback.
TAVICORE_UI_EXPORT BarSizesRead ReadBarSizes(const QSettings& store, const QString& section,
                                             const BarSizes& fallback);

} // namespace tavi
