// What a grid button does with a click, a double-click or a button release: the rule table by
// button class, as a pure function so that it can be checked without any window.
#pragma once

#include "calcui/button_state.h"
#include "calcui/grid_message.h"

#include <optional>

namespace varokin {

// Buttons that behave alike.
enum class ButtonClass {
    RepeatKey,    // 0-9 and ← (11): a double-click is a second click
    ConfirmKey,   // 确定 (10): a double-click does nothing, so it never confirms twice
    Choice,       // 12-98: toggles between available and pressed
    QuoteSheet,   // 99
    ClearScreen,  // 100
    History,      // 101
    PriceSetting, // 102-108: double-click only
    PriceFile,    // 109 import, 110 export: double-click only
    Lock,         // 111: double-click in every state
    WebLink,      // 112-119
    WindowButton, // 120 minimise, 121 close
    CardManager,  // 122: acts on the button release
    Unassigned,   // 123: a slot the window keeps without a task; never reacts
};

// The class of button index; Unassigned for 123 and for indexes outside the grid.
ButtonClass ClassOfButton(int index);

enum class MouseAction { Press, DoubleClick, Release };

// The state change and the message of one mouse action; both empty when the button ignores it.
struct GridReaction {
    std::optional<ButtonState> newState; // applied before the message is sent
    std::optional<GridMessage> message;

    bool Acted() const { return newState.has_value() || message.has_value(); }
    friend bool operator==(const GridReaction&, const GridReaction&) = default;
};

// The reaction of button index in state to action. With the mouse flag off nothing happens;
// Unavailable buttons ignore presses, except that 102-111 answer double-clicks by the mouse
// flag alone and 122 opens the card manager on release in every state.
GridReaction ReactToMouse(int index, ButtonState state, bool mouseFlag, MouseAction action);

} // namespace varokin
