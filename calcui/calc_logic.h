// The calculator's logic as seen from its window. The window draws and routes events; whatever
// a grid message means (the guided state machine, the keypad, the commands) is decided by the
// logic object plugged in here, which needs no window of its own.
//
// The window's own logic is calcui::CalcLogicBridge over calcui::CalculatorModel: each message
// goes to the model's HandleMessage, which also makes the click's own state change (Select
// presses, Deselect releases); the window then repaints what changed in the model's grid.
#pragma once

#include "calcui/grid_message.h"

namespace varokin {

class CalcLogic {
public:
    virtual ~CalcLogic() = default;
    // Every message the window received, in the order received. Called synchronously from the
    // window's event handling.
    virtual void OnGridMessage(const GridMessage& message) = 0;
};

} // namespace varokin
