// The program's application object: an event handler that runs out of memory must not end the
// program (Qt forbids exceptions through its event loop and would abort), so the failure is
// shown as a message and the loop goes on with the next event.
#pragma once

#include <QApplication>
#include <functional>
#include <string_view>

namespace varokin {

// Shown when memory ran out in the middle of a command (simplified script).
inline constexpr std::string_view kOutOfMemoryText = "内存不足，无法完成这一操作";

// Runs deliver and returns its result; std::bad_alloc becomes kOutOfMemoryText through
// ShowMessage (in the message script) and false.
bool DeliverGuarded(const std::function<bool()>& deliver);

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // QApplication::notify through DeliverGuarded.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace varokin
