/*
 * Turns mouse and key actions into messages through the calcui click rules and sends each through
 * the sink, then a tooltip refresh for that button; an ignored action sends nothing.
 */
#include "calcui/grid_input.h"

#include <Qt>

namespace varokin {

bool GridInput::Mouse(int index, MouseAction action) {
    return Send(index, calcui::MouseMessage(index, m_grid.State(index), m_grid.MouseEnabled(index),
                                            action));
}

bool GridInput::KeyClick(int index) {
    return Send(index, calcui::KeyMessage(index, m_grid.State(index)));
}

int GridInput::KeyButtonForQtKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey - Qt::Key_0;
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return calcui::kConfirmKey;
    if (qtKey == Qt::Key_Backspace)
        return calcui::kBackspaceKey;
    return -1;
}

bool GridInput::Send(int index, const std::optional<GridMessage>& message) {
    if (!message)
        return false;
    m_sink.Send(*message);
    // Sent after the message; since Send is synchronous, the refresh sees the state the message
    // produced.
    m_sink.Send({calcui::WindowMessage::RefreshTooltips, index});
    return true;
}

} // namespace varokin
