/*
 * Hands a model's request to the platform message calls until only a window's work is left. Each
 * answer to a question or file dialog goes back through the model's Answer or FileChosen, and what
 * the model returns is handled next.
 */
#include "calcui/logic/run_dialogs.h"

namespace varokin::calcui {

WindowRequest RunDialogs(CalculatorModel& model, WindowRequest request) {
    using Kind = WindowRequest::Kind;
    for (;;) {
        switch (request.kind) {
        case Kind::ShowMessage:
            ShowMessage(request.text, request.icon, MessageButtons::Ok);
            // A plain message sends no answer back to the model, so the chain ends here with an
            // empty request.
            return {};
        case Kind::Ask:
            request = model.Answer(request.question,
                                   ShowMessage(request.text, request.icon, request.buttons));
            break;
        case Kind::AskFileName:
            request = model.FileChosen(request.question, AskFileName(request.fileDialog));
            break;
        default:
            return request;
        }
    }
}

} // namespace varokin::calcui
