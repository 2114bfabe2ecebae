// Drives a CalculatorModel by clicks, the way an operator does, with every message box recorded.
#pragma once

#include "calcui/logic/calculator_model.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>

namespace varokin::calcui::testing {

// Grid button of a folio (the grid lists them 16, 12, 32, 8, 对开, 4, 64).
int FolioButton(pricing::Folio folio);
// Grid button of a paper weight in grams (60 .. 300).
int WeightButton(int grams);

// Clicks each button in turn.
void ClickAll(CalculatorModel& model, std::initializer_list<int> buttons);
// Clicks the digit keys of digits, then 确定 unless confirm is false.
void TypeNumber(CalculatorModel& model, std::string_view digits, bool confirm = true);

// A ready calculator (product forms and 历史报价 available, hint 101) with a message recorder.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() { model.MakeReady(); }

    // The paperback of the worked example up to the inner colours: 平装本, 大度, 16开, the three
    // services, cover 4+0 with 光胶, imported 157 g 铜版 cover paper.
    void PaperbackUpToInnerPages();

    MessageRecorder recorder;
    CalculatorModel model;
};

} // namespace varokin::calcui::testing
