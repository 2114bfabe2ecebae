// What choosing a button does to the rest of the grid: the guide moves on to the next group,
// makes everything that no longer fits unavailable and starts the hint of the next step.
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/input_texts.h"
#include "pricing/calculate.h"
#include "pricing/job_checks.h"

namespace varokin::calcui {

void CalculatorModel::MakeFoliosAvailable() {
    if (IsSelected(kSingleSheet)) {
        m_grid.MakeAvailable(kFirstFolio, kLastFolio);
    } else {
        // 对开 and 4开 are for single sheets only.
        m_grid.MakeAvailable(kFirstFolio, kFirstFolio + 3);
        m_grid.MakeAvailable(kLastFolio, kLastFolio);
    }
}

void CalculatorModel::SelectTransition(int i) {
    const bool single = IsSelected(kSingleSheet);
    const bool print = IsSelected(kPrinting);

    if (i <= kLastKey) {
        KeyTransition(i);
    } else if (i <= kSingleSheet) {
        m_grid.Exclusive(kPaperback, kSingleSheet, i);
        m_grid.MakeAvailable(kFirstSizeStandard, kFirstSizeStandard + 1);
        m_grid.MakeAvailable(kClearScreen, kClearScreen);
        m_grid.MakeUnavailable(kHistory, kHistory);
        StartHint(102);
    } else if (i <= kFirstSizeStandard + 1) {
        m_grid.Exclusive(kFirstSizeStandard, kFirstSizeStandard + 1, i);
        MakeFoliosAvailable();
    } else if (i <= kLastFolio) {
        m_grid.Exclusive(kFirstFolio, kLastFolio, i);
        m_grid.MakeAvailable(kDesign, kPrinting);
        StartHint(103);
    } else if (i == kDesign || i == kPlates) {
        if (single && print) {
            m_grid.MakeAvailable(57, 67);
            m_grid.MakeAvailable(69, 73);
            m_grid.MakeUnavailable(74, 99);
        } else if (single) {
            m_grid.MakeAvailable(57, 67);
            m_grid.MakeUnavailable(68, 99);
        } else if (print) {
            m_grid.MakeAvailable(28, 45);
            m_grid.MakeUnavailable(46, 99);
        } else {
            m_grid.MakeAvailable(28, 38);
            m_grid.MakeUnavailable(39, 99);
        }
        StartHint(single ? 113 : 104);
    } else if (i == kPrinting) {
        if (single) {
            m_grid.MakeAvailable(57, 67);
            m_grid.MakeAvailable(69, 73);
            m_grid.MakeUnavailable(74, 99);
            StartHint(113);
        } else {
            m_grid.MakeAvailable(28, 45);
            m_grid.MakeUnavailable(46, 56);
            m_grid.MakeUnavailable(75, 99);
            StartHint(104);
        }
    } else if (i <= 38) {
        m_grid.Exclusive(28, 38, i);
        if (print) {
            m_grid.MakeAvailable(kCoverPaperKey, kCoverPaperKey);
            StartHint(105);
        } else {
            m_grid.MakeAvailable(47, 51);
            StartHint(106);
        }
    } else if (i <= 40) {
        m_grid.Exclusive(39, 40, i);
    } else if (i == kCoverGold || i == kCoverSilver) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.MakeUnavailable(i == kCoverGold ? kCoverSilver : kCoverGold,
                               i == kCoverGold ? kCoverSilver : kCoverGold);
        StartInput(i == kCoverGold ? InputSlot::GoldArea : InputSlot::SilverArea);
        StartHint(117);
    } else if (i == kCoverEmboss) {
        // Embossing is a plain toggle.
    } else if (i == kCoverPartialUv) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.Exclusive(44, 45, 44);
        StartInput(InputSlot::UvArea);
        StartHint(117);
    } else if (i == kCoverFullUv) {
        m_grid.Exclusive(44, 45, 45);
    } else if (i == kCoverPaperKey || i == kInnerPaperKey || i == kSheetPaperKey) {
        m_grid.MakeAvailable(75, 76);
        (i == kInnerPaperKey ? m_numbers.innerPaper : m_numbers.coverPaper) = {};
        StartHint(112);
    } else if (i <= 49) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.Exclusive(47, 49, i);
        m_grid.MakeUnavailable(54, 99);
        if (m_grid.AllIn(50, 51, ButtonState::Available))
            m_grid.MakeUnavailable(50, 51);
        StartInput(InputSlot::PagesMulti);
        StartHint(117);
    } else if (i <= 51) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.Exclusive(50, 51, i);
        m_grid.MakeUnavailable(54, 99);
        if (m_grid.AllIn(47, 49, ButtonState::Available))
            m_grid.MakeUnavailable(47, 49);
        StartInput(InputSlot::PagesMono);
        StartHint(117);
    } else if (i <= 53) {
        m_grid.Exclusive(52, 53, i);
        if (print && IsSelected(kSaddleStitched)) {
            m_grid.MakeAvailable(kInnerPaperKey, kInnerPaperKey);
            StartHint(110);
        } else if (print) {
            m_grid.MakeAvailable(54, 55);
            StartHint(108);
        } else {
            m_grid.MakeAvailable(kCalculate, kCalculate);
            StartHint(116);
        }
    } else if (i <= 55) {
        m_grid.Exclusive(54, 55, i);
        m_grid.MakeAvailable(kInnerPaperKey, kInnerPaperKey);
        StartHint(110);
    } else if (i <= 67) {
        m_grid.Exclusive(57, 67, i);
        if (print) {
            m_grid.MakeAvailable(kSheetPaperKey, kSheetPaperKey);
            StartHint(114);
        } else {
            m_grid.MakeAvailable(kCalculate, kCalculate);
            StartHint(116);
        }
    } else if (i == kSingleSided || i == kSheetFolding) {
        // Plain toggles.
    } else if (i <= 70) {
        m_grid.Exclusive(69, 70, i);
        m_grid.MakeAvailable(kSingleSided, kSingleSided);
    } else if (i == kSheetGold || i == kSheetSilver) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.MakeUnavailable(i == kSheetGold ? kSheetSilver : kSheetGold,
                               i == kSheetGold ? kSheetSilver : kSheetGold);
        StartInput(i == kSheetGold ? InputSlot::GoldArea : InputSlot::SilverArea);
        StartHint(117);
    } else if (i <= kLastPaperType) {
        // The paper block: origin, then weight, then type, stored into the paper whose key is
        // pressed.
        if (i <= 76) {
            m_grid.Exclusive(75, 76, i);
            m_grid.MakeAvailable(77, 88);
        } else if (i <= 88) {
            m_grid.Exclusive(77, 88, i);
            m_grid.MakeAvailable(89, 92);
        } else {
            m_grid.MakeUnavailable(75, 92);
            if (single || IsSelected(kInnerPaperKey)) {
                m_grid.MakeAvailable(93, 94);
                StartHint(111);
            } else {
                // The cover paper is complete: on to the inner pages.
                m_grid.MakeAvailable(47, 51);
                m_numbers.pagesMulti = 0;
                m_numbers.pagesMono = 0;
                StartHint(106);
            }
        }
        if (pricing::PaperChoice* paper = TargetPaper()) {
            if (i <= 76)
                paper->origin = i - kFirstPaperOrigin;
            else if (i <= 88)
                paper->weight = i - kFirstPaperWeight;
            else
                paper->type = i - kFirstPaperType;
        } else {
            Tell("请点击用纸键!", MessageIcon::Information);
        }
        m_inputLine = PaperLine(m_grid, m_numbers);
    } else if (i <= 94) {
        m_grid.Exclusive(93, 94, i);
        m_grid.MakeAvailable(kRunKey, kRunKey);
        StartHint(115);
    } else if (i == kRunKey) {
        m_grid.MakeAvailable(0, kLastKey);
        StartInput(InputSlot::Run);
        StartHint(117);
    } else if (i == kCalculate) {
        m_grid.MakeAvailable(kOtherItems, kQuoteSheet);
        const pricing::Calculation calculation = pricing::Calculate(Job(), m_prices);
        m_result = calculation.result;
        if (calculation.Stopped())
            Tell(pricing::MessageText(calculation.stop), pricing::MessageIconOf(calculation.stop));
        m_inputLine = TotalText(true);
        StartHint(118);
    } else if (i == kOtherItems) {
        m_grid.MakeAvailable(0, kLastKey);
        m_grid.MakeUnavailable(kQuoteSheet, kQuoteSheet);
        StartInput(InputSlot::OtherAmount);
        StartHint(117);
        m_result.OtherAmount = 0;
        m_result.Tax = 0;
        pricing::UpdateTotals(m_result, Job(), m_prices);
        m_inputLine = TypingLine(InputSlot::OtherAmount, "", Job(), m_result);
    } else if (i == kTax) {
        // 计税 pressed is what switches the tax on (Job().withTax follows the button).
        pricing::UpdateTotals(m_result, Job(), m_prices);
        m_inputLine = TotalText(false);
    }
}

} // namespace varokin::calcui
