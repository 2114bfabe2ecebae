// Drives a CalculatorModel by clicks, the way an operator does, with every message box recorded.
#pragma once

#include "calcui/logic/calculator_model.h"
#include "calcui/logic/run_dialogs.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>

namespace varokin::calcui::testing {

// The model as its window drives it: the dialogs each event asks for are shown through
// platform/messages.h (a test's MessageRecorder answers them) and their answers handed back;
// what only a window can do is returned. The message boxes' title follows the script, as the
// window keeps it.
class DialogModel : public CalculatorModel {
public:
    using CalculatorModel::CalculatorModel;

    WindowRequest HandleMessage(WindowMessage message, int param = 0) {
        return Run(CalculatorModel::HandleMessage(message, param));
    }
    WindowRequest Mouse(int button, MouseAction action) {
        return Run(CalculatorModel::Mouse(button, action));
    }
    WindowRequest Click(int button) { return Mouse(button, MouseAction::Press); }
    WindowRequest DoubleClick(int button) { return Mouse(button, MouseAction::DoubleClick); }
    WindowRequest ButtonUp(int button) { return Mouse(button, MouseAction::Release); }
    std::optional<WindowRequest> KeyPress(int key) {
        std::optional<WindowRequest> request = CalculatorModel::KeyPress(key);
        return request ? std::optional(Run(*request)) : std::nullopt;
    }
    WindowRequest ImportPrices() { return Run(CalculatorModel::ImportPrices()); }
    WindowRequest ExportPrices() { return Run(CalculatorModel::ExportPrices()); }
    bool SetScript(UiScript script) {
        const bool changed = CalculatorModel::SetScript(script);
        SetMessageScript(Script());
        return changed;
    }

private:
    WindowRequest Run(const WindowRequest& request) {
        const WindowRequest left = RunDialogs(*this, request);
        SetMessageScript(Script());
        return left;
    }
};

// Grid button of a folio (the grid lists them 16, 12, 32, 8, 对开, 4, 64).
int FolioButton(pricing::Folio folio);
// Grid button of a paper weight in grams (60 .. 300).
int WeightButton(int grams);

// Clicks each button in turn.
void ClickAll(DialogModel& model, std::initializer_list<int> buttons);
// Clicks the digit keys of digits, then 确定 unless confirm is false.
void TypeNumber(DialogModel& model, std::string_view digits, bool confirm = true);

// A ready calculator (product forms and 历史报价 available, hint 101) with a message recorder.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() { model.MakeReady(); }

    // The paperback of the worked example up to the inner colours: 平装本, 大度, 16开, the three
    // services, cover 4+0 with 光胶, imported 157 g 铜版 cover paper.
    void PaperbackUpToInnerPages();

    MessageRecorder recorder;
    DialogModel model;
};

} // namespace varokin::calcui::testing
