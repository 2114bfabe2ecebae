// The zoom steps of the zoom view without any widget: the default preset factors and the
// arithmetic of stepping through them and fitting a rectangle into a viewport.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QSizeF>
#include <vector>

namespace tavi {

// 0.125, 1/6, 0.25, 1/3, 0.5, 2/3, 1, 1.5, 2, 3, 4, 6 and 8.
TAVICORE_UI_EXPORT const std::vector<double>& DefaultZoomPresets();
// The presets in ascending order without duplicates, dropping anything not finite or <= 0;
// the defaults when nothing is left.
TAVICORE_UI_EXPORT std::vector<double> CleanZoomPresets(std::vector<double> presets);
// The smallest preset larger than current (beyond rounding); the largest preset when none is.
TAVICORE_UI_EXPORT double NextZoomIn(const std::vector<double>& presets, double current);
// The largest preset smaller than current (beyond rounding); the smallest preset when none is.
TAVICORE_UI_EXPORT double NextZoomOut(const std::vector<double>& presets, double current);
// Index of the preset equal to factor (within rounding); -1 when factor is not a preset.
TAVICORE_UI_EXPORT int PresetIndex(const std::vector<double>& presets, double factor);
// factor pulled into the range of the presets.
TAVICORE_UI_EXPORT double ClampZoom(const std::vector<double>& presets, double factor);
// The factor that shows all of content in viewport (the smaller of the two ratios), clamped
// to the presets; 0 when either size is empty.
TAVICORE_UI_EXPORT double FitZoom(const std::vector<double>& presets, const QSizeF& content,
                                  const QSizeF& viewport);

} // namespace tavi
