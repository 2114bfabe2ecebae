// The one path by which grid buttons (and later the calculator's own dialogs) report to the
// calculator window: a message number from calcui/logic/window_messages.h and one integer
// parameter.
#pragma once

namespace varokin {

// One report. param is the button index for grid messages, 0 where the message has none.
struct GridMessage {
    int message = 0;
    int param = 0;

    friend bool operator==(const GridMessage&, const GridMessage&) = default;
};

// Receiver of grid messages. Send is synchronous: it returns after the message was handled,
// as a sent window message does.
class GridMessageSink {
public:
    virtual ~GridMessageSink() = default;
    virtual void Send(const GridMessage& message) = 0;
};

} // namespace varokin
