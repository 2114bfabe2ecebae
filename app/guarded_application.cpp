#include "app/guarded_application.h"

#include "platform/messages.h"
#include "platform/script.h"

#include <new>

namespace varokin {

bool DeliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        // Whatever the handler was building is gone with its stack; the message itself needs
        // only a little memory, which the failed large request has left.
        ShowMessage(ToUiScript(kOutOfMemoryText, MessageScript()), MessageIcon::Exclamation);
        return false;
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace varokin
