// Mouse and keyboard input of the grid without a window: finds the message of each action by the
// grid's click rules (calcui/logic/click_rules.h) and sends it through the window's message
// path, followed by the tooltip refresh (1140). The button widgets and the calculator window only
// translate their events into these calls.
#pragma once

#include "calcui/grid_message.h"
#include "calcui/logic/click_rules.h"
#include "calcui/logic/grid_state.h"

namespace varokin {

using calcui::MouseAction;

class GridInput {
public:
    // Both must outlive this object; grid is read at each action, never changed here.
    GridInput(const calcui::GridState& grid, GridMessageSink& sink) : m_grid(grid), m_sink(sink) {}

    // One mouse action on button index: its message, then RefreshTooltips (1140) for the
    // button. Returns false (and sends nothing) when the button ignores the action.
    bool Mouse(int index, MouseAction action);

    // A keyboard key acting as a click on key button index (0-11) while that button is
    // available or pressed; false (and nothing happens) otherwise.
    bool KeyClick(int index);

    // The key button (0-9, 10 for Enter, 11 for Backspace) of a Qt key code, or -1. The digits
    // of the main keyboard and of the numeric pad have the same codes.
    static int KeyButtonForQtKey(int qtKey);

private:
    bool Send(int index, const std::optional<GridMessage>& message);

    const calcui::GridState& m_grid;
    GridMessageSink& m_sink;
};

} // namespace varokin
