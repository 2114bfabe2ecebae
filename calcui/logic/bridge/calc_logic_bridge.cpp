#include "calcui/logic/bridge/calc_logic_bridge.h"

namespace varokin::calcui {

static_assert(static_cast<int>(varokin::ButtonState::Available) ==
                  static_cast<int>(calcui::ButtonState::Available) &&
              static_cast<int>(varokin::ButtonState::Pressed) ==
                  static_cast<int>(calcui::ButtonState::Pressed) &&
              static_cast<int>(varokin::ButtonState::Unavailable) ==
                  static_cast<int>(calcui::ButtonState::Unavailable));

CalcLogicBridge::CalcLogicBridge(CalculatorModel& model, GridModel& grid)
    : m_model(model), m_grid(grid) {
    SyncGrid();
}

void CalcLogicBridge::OnGridMessage(const GridMessage& message) {
    const WindowRequest request = m_model.HandleMessage(message.message, message.param);
    SyncGrid();
    if (request.kind != WindowRequest::Kind::None && m_onRequest)
        m_onRequest(request);
}

void CalcLogicBridge::SyncGrid() {
    for (int i = 0; i < kButtonCount; ++i) {
        const auto state = static_cast<varokin::ButtonState>(static_cast<int>(m_model.State(i)));
        if (m_grid.State(i) != state)
            m_grid.SetState(i, state);
        if (m_grid.MouseFlag(i) != m_model.MouseEnabled(i))
            m_grid.SetMouseFlag(i, m_model.MouseEnabled(i));
    }
}

} // namespace varokin::calcui
