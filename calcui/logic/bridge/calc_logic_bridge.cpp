/*
 * Forwards each grid message to the model and passes on any request other than None, if a handler
 * is set.
 */
#include "calcui/logic/bridge/calc_logic_bridge.h"

namespace varokin::calcui {

void CalcLogicBridge::OnGridMessage(const GridMessage& message) {
    const WindowRequest request = m_model.HandleMessage(message.message, message.param);
    if (request.kind != WindowRequest::Kind::None && m_onRequest)
        m_onRequest(request);
}

} // namespace varokin::calcui
