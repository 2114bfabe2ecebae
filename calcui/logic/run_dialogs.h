// The dialog half of carrying out a model's requests, which needs no window of its own.
#pragma once

#include "calcui/logic/calculator_model.h"
#include "calcui/logic/window_request.h"

namespace varokin::calcui {

// Shows the messages, questions and file dialogs that request asks for through
// platform/messages.h, handing each answer back to model, until what is left is a request only
// a window can carry out (a window to open, minimising, quitting) or nothing; returns that.
WindowRequest RunDialogs(CalculatorModel& model, WindowRequest request);

} // namespace varokin::calcui
