// Text contrast as the Web Content Accessibility Guidelines measure it, so that every caption
// can be checked against the face it is drawn on.
#pragma once

#include "calcui/caption_colors.h"

namespace varokin {

// The least contrast ratio of normal-size text for WCAG level AA.
inline constexpr double kMinimumTextContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) .. 1 (white).
double RelativeLuminance(Rgb colour);

// (lighter + 0.05) / (darker + 0.05) of the two colours' luminances: 1 .. 21.
double ContrastRatio(Rgb a, Rgb b);

} // namespace varokin
