/*
 * Widget-free helpers over a preset list sorted ascending without near-duplicates, the form
 * CleanZoomPresets produces. The stepping, lookup and clamping functions rely on that order and
 * read front() and back(), so they need a non-empty list. Comparisons allow kTolerance, so factors
 * computed by division still match their presets.
 */
#include "uikit/zoom_presets.h"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {
// Factors closer than this count as equal, so that 1/3 stepped in from 0.3333 is not skipped.
constexpr double kTolerance = 1e-6;
} // namespace

const std::vector<double>& DefaultZoomPresets() {
    static const std::vector<double> presets{0.125, 1.0 / 6, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0,
                                             1.5,   2.0,     3.0,  4.0,     6.0, 8.0};
    return presets;
}

std::vector<double> CleanZoomPresets(std::vector<double> presets) {
    // Non-finite and non-positive factors are removed first, so sort never sees a NaN, which would
    // break its ordering.
    std::erase_if(presets, [](double f) { return !std::isfinite(f) || f <= 0; });
    std::sort(presets.begin(), presets.end());
    // unique compares neighbours, so after sorting, 0.5, 0.5 and 0.5000000001 collapse to the
    // first 0.5.
    presets.erase(std::unique(presets.begin(), presets.end(),
                              [](double a, double b) { return std::abs(a - b) <= kTolerance; }),
                  presets.end());
    return presets.empty() ? DefaultZoomPresets() : presets;
}

double NextZoomIn(const std::vector<double>& presets, double current) {
    for (double f : presets)
        if (f > current + kTolerance)
            return f;
    // With presets {0.5, 1, 2}, current 1 gives 2 and current 2 also gives 2, so a caller can tell
    // there was no step when the result is not larger.
    return presets.back();
}

double NextZoomOut(const std::vector<double>& presets, double current) {
    for (auto it = presets.rbegin(); it != presets.rend(); ++it)
        if (*it < current - kTolerance)
            return *it;
    return presets.front();
}

int PresetIndex(const std::vector<double>& presets, double factor) {
    for (size_t i = 0; i < presets.size(); ++i)
        if (std::abs(presets[i] - factor) <= kTolerance)
            return int(i);
    return -1;
}

double ClampZoom(const std::vector<double>& presets, double factor) {
    return std::clamp(factor, presets.front(), presets.back());
}

double FitZoom(const std::vector<double>& presets, const QSizeF& content, const QSizeF& viewport) {
    if (content.isEmpty() || viewport.isEmpty())
        return 0;
    // The smaller ratio makes both sides fit: content 200x100 in a 400x400 viewport gives min(2,
    // 4) = 2, which is then clamped to the presets.
    return ClampZoom(presets, std::min(viewport.width() / content.width(),
                                       viewport.height() / content.height()));
}

} // namespace tavi
