// The caption colour that shows a grid button's state.
#pragma once

#include "calcui/logic/grid_state.h"

#include <cstdint>

namespace varokin {

// The grid's one button state (calcui/logic/grid_state.h).
using ButtonState = calcui::ButtonState;

// A colour as red, green, blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// White for Available, black for Pressed, RGB(197, 185, 153) for Unavailable.
Rgb CaptionColor(ButtonState state);

// Button 68 paints "单/" and "/双" separately; the half of the current choice is black.
struct SplitCaptionColors {
    Rgb first;  // "单/": black while pressed (one side laminated)
    Rgb second; // "/双": black while released (both sides)
};
// Whole caption grey while unavailable.
SplitCaptionColors SingleDoubleCaptionColors(ButtonState state);

} // namespace varokin
