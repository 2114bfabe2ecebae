// The calculator's logic as seen from its window. The window draws and routes events; whatever
// a grid message means (the guided state machine, the keypad, the commands) is decided by the
// logic object plugged in here, which needs no window of its own.
//
// The buttons have already applied their click rule when a message arrives (Select comes with
// the button pressed, Deselect with it released), which is what calcui::CalculatorModel's
// HandleMessage expects. A logic built on that model forwards each message to HandleMessage,
// then copies the model's button states and mouse flags into CCalcDlg::Grid(); the window
// repaints exactly the buttons that changed.
#pragma once

#include "calcui/grid_message.h"

namespace varokin {

class CalcLogic {
public:
    virtual ~CalcLogic() = default;
    // Every message the window received and does not handle itself (it handles minimise and
    // close), in the order received. Called synchronously from the window's event handling.
    virtual void OnGridMessage(const GridMessage& message) = 0;
};

} // namespace varokin
