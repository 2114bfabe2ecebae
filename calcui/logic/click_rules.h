// What a grid button sends for a click, a double-click, a button release or a keyboard key: the
// one rule table of the grid, by button class. The click's own state change (pressed, released)
// is part of the message's handling in CalculatorModel::HandleMessage, so the window and the
// model's own click methods cannot disagree about it.
#pragma once

#include "calcui/logic/grid_state.h"
#include "calcui/logic/window_messages.h"

#include <optional>

namespace varokin::calcui {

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
    WebLink,      // 112-119: a click opens the help page
    WindowButton, // 120 minimise, 121 close
    CardManager,  // 122: acts on the button release
    Unassigned,   // 123: a slot the window keeps without a task; never reacts
};

// The class of button index; Unassigned for 123 and for indexes outside the grid.
ButtonClass ClassOfButton(int index);

enum class MouseAction { Press, DoubleClick, Release };

// The message button index sends for action in state; nullopt when it ignores the action. With
// the mouse flag off nothing is sent; unavailable buttons ignore presses, while 102-111 answer
// double-clicks by the mouse flag alone and 122 opens the card manager on release in every state.
std::optional<GridMessage> MouseMessage(int index, ButtonState state, bool mouseFlag,
                                        MouseAction action);

// A keyboard key acting as a click on key button 0-11: sent while that button is available or
// pressed, whatever its mouse flag; nullopt for every other index.
std::optional<GridMessage> KeyMessage(int key, ButtonState state);

} // namespace varokin::calcui
