// Plugs the window-free CalculatorModel into the calculator window: every grid message the
// window passes on goes to the model, and what only the window can do (open the quote sheet, the
// settings, ...) comes back through the request handler. The window paints the model's own grid
// states, so nothing needs copying afterwards.
#pragma once

#include "calcui/calc_logic.h"
#include "calcui/logic/calculator_model.h"

#include <functional>

namespace varokin::calcui {

class CalcLogicBridge : public CalcLogic {
public:
    using RequestHandler = std::function<void(const WindowRequest&)>;

    // model must outlive the bridge.
    explicit CalcLogicBridge(CalculatorModel& model) : m_model(model) {}

    // Called for every request a message produced (never for WindowRequest::Kind::None).
    void SetRequestHandler(RequestHandler handler) { m_onRequest = std::move(handler); }

    // The model handles the message (it also makes the click's own state change), then the
    // request handler gets what the message asks of the window.
    void OnGridMessage(const GridMessage& message) override;

private:
    CalculatorModel& m_model;
    RequestHandler m_onRequest;
};

} // namespace varokin::calcui
