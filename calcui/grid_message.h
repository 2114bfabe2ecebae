// The one path by which grid buttons (and the calculator's own dialogs and controls) report to
// the calculator window: a message number from calcui/logic/window_messages.h and one integer
// parameter.
#pragma once

#include "calcui/logic/window_messages.h"

namespace varokin {

using GridMessage = calcui::GridMessage;

// Receiver of grid messages. Send is synchronous: it returns after the message was handled,
// as a sent window message does.
class GridMessageSink {
public:
    virtual ~GridMessageSink() = default;
    virtual void Send(const GridMessage& message) = 0;
};

} // namespace varokin
