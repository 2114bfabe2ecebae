// Mouse and keyboard input of the grid without a window: applies the click rules to the grid
// model and reports through the message sink. The button widgets and the calculator window
// only translate their events into these calls.
#pragma once

#include "calcui/grid_click_rules.h"
#include "calcui/grid_message.h"
#include "calcui/grid_model.h"

namespace varokin {

class GridInput {
public:
    // Both must outlive this object.
    GridInput(GridModel& grid, GridMessageSink& sink) : m_grid(grid), m_sink(sink) {}

    // One mouse action on button index: the state changes first, then its message is sent,
    // then RefreshTooltips (1140) for the button. Returns false when the button ignored it.
    bool Mouse(int index, MouseAction action);

    // A keyboard key acting as a click on key button index (0-11) while that button is
    // available or pressed; false (and nothing happens) otherwise.
    bool KeyClick(int index);

    // The key button (0-9, 10 for Enter, 11 for Backspace) of a Qt key code, or -1. The digits
    // of the main keyboard and of the numeric pad have the same codes.
    static int KeyButtonForQtKey(int qtKey);

private:
    bool Apply(int index, const GridReaction& reaction);

    GridModel& m_grid;
    GridMessageSink& m_sink;
};

} // namespace varokin
