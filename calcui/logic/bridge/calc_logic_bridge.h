// Plugs the window-free CalculatorModel into the calculator window: every grid message the
// window passes on goes to the model, and afterwards the model's button states and mouse flags
// are copied onto the window's GridModel, which the buttons paint from. What only the window can
// do (open the quote sheet, the settings, ...) comes back through the request handler.
#pragma once

#include "calcui/calc_logic.h"
#include "calcui/grid_model.h"
#include "calcui/logic/calculator_model.h"

#include <functional>

namespace varokin::calcui {

class CalcLogicBridge : public CalcLogic {
public:
    using RequestHandler = std::function<void(const WindowRequest&)>;

    // Both must outlive the bridge. The grid takes the model's states at once.
    CalcLogicBridge(CalculatorModel& model, GridModel& grid);

    // Called for every request a message produced (never for WindowRequest::Kind::None).
    void SetRequestHandler(RequestHandler handler) { m_onRequest = std::move(handler); }

    // The model handles the message (it also makes the click's own state change, so a grid that
    // already made it agrees), then the grid is brought in line.
    void OnGridMessage(const GridMessage& message) override;

    // Copies every state and mouse flag of the model onto the grid; call it after changing the
    // model directly (MakeReady, PriceSettingsClosed, a closed window, ...).
    void SyncGrid();

private:
    CalculatorModel& m_model;
    GridModel& m_grid;
    RequestHandler m_onRequest;
};

} // namespace varokin::calcui
