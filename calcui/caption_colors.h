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

// Button 68 paints "单/" and "/双" separately. The half of the current choice is black on a
// light chip; the other half takes the state's caption colour, so both halves read at full
// contrast on the face (a grey half or a black half on the blue face would not).
struct SplitCaptionColors {
    Rgb first;  // "单/": black on the chip while pressed (one side laminated)
    Rgb second; // "/双": black on the chip while released (both sides)
    // The half on the chip: 1 "单/", 2 "/双", 0 none (unavailable: the whole caption grey).
    int chosen = 0;
};
SplitCaptionColors SingleDoubleCaptionColors(ButtonState state);

// The chip under the current half of 单/双, and its rim.
inline constexpr Rgb kChoiceChip{255, 246, 214};
inline constexpr Rgb kChoiceChipRim{150, 104, 24};

} // namespace varokin
