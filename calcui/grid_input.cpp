#include "calcui/grid_input.h"

#include "calcui/logic/window_messages.h"

#include <Qt>

namespace varokin {

bool GridInput::Mouse(int index, MouseAction action) {
    return Apply(index, ReactToMouse(index, m_grid.State(index), m_grid.MouseFlag(index), action));
}

bool GridInput::KeyClick(int index) {
    if (index < calcui::kFirstDigit || index > calcui::kLastKey)
        return false;
    // The keys act whatever the mouse flag says; only the state decides.
    return Apply(index,
                 ReactToMouse(index, m_grid.State(index), /*mouseFlag=*/true, MouseAction::Press));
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

bool GridInput::Apply(int index, const GridReaction& reaction) {
    if (!reaction.Acted())
        return false;
    if (reaction.newState)
        m_grid.SetState(index, *reaction.newState);
    if (reaction.message)
        m_sink.Send(*reaction.message);
    m_sink.Send({calcui::kMsgRefreshTooltips, index});
    return true;
}

} // namespace varokin
