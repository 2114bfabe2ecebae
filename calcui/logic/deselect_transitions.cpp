// What releasing a choice does: the groups that depended on it become unavailable again, the
// number it opened is ended, and the hint goes back to the released group.
#include "calcui/logic/calculator_model.h"
#include "pricing/calculate.h"

namespace varokin::calcui {

// Releasing one service leaves the colour groups that the remaining services need.
void CalculatorModel::ServiceReleased(int otherService) {
    const bool single = IsSelected(kSingleSheet);
    if (IsSelected(kPrinting)) {
        if (single) {
            m_grid.MakeAvailable(57, 67);
            m_grid.MakeAvailable(69, 73);
            m_grid.MakeUnavailable(74, 99);
        } else {
            m_grid.MakeAvailable(28, 45);
            m_grid.MakeUnavailable(46, 99);
        }
    } else if (IsSelected(otherService)) {
        if (single) {
            m_grid.MakeAvailable(57, 67);
            m_grid.MakeUnavailable(68, 99);
        } else {
            m_grid.MakeAvailable(28, 38);
            m_grid.MakeUnavailable(39, 99);
        }
    } else {
        m_grid.MakeUnavailable(single ? 57 : 28, 99);
    }
    StartHint(103);
}

void CalculatorModel::DeselectTransition(int i) {
    const bool single = IsSelected(kSingleSheet);

    if (i <= kSingleSheet) {
        m_grid.MakeAvailable(kPaperback, kSingleSheet);
        m_grid.MakeUnavailable(kFirstSizeStandard, 99);
        m_grid.MakeAvailable(kHistory, kHistory);
        m_grid.MakeUnavailable(kClearScreen, kClearScreen);
        StartHint(101);
    } else if (i <= kFirstSizeStandard + 1) {
        m_grid.MakeAvailable(kFirstSizeStandard, kFirstSizeStandard + 1);
        m_grid.MakeUnavailable(kFirstFolio, 99);
        StartHint(102);
    } else if (i <= kLastFolio) {
        m_grid.MakeUnavailable(kDesign, 99);
        MakeFoliosAvailable();
        StartHint(102);
    } else if (i == kDesign) {
        ServiceReleased(kPlates);
    } else if (i == kPlates) {
        ServiceReleased(kDesign);
    } else if (i == kPrinting) {
        if (IsSelected(kDesign) || IsSelected(kPlates)) {
            if (single) {
                m_grid.MakeAvailable(57, 67);
                m_grid.MakeUnavailable(68, 99);
            } else {
                m_grid.MakeAvailable(28, 38);
                m_grid.MakeUnavailable(39, 99);
            }
        } else {
            m_grid.MakeUnavailable(28, 99);
        }
        StartHint(103);
    } else if (i <= 38) {
        m_grid.MakeAvailable(28, 38);
        m_grid.MakeUnavailable(46, 99);
        StartHint(104);
    } else if (i <= 40) {
        m_grid.MakeAvailable(39, 40);
        StartHint(105);
    } else if (i == kCoverGold || i == kCoverSilver) {
        m_grid.MakeUnavailable(0, kLastKey);
        const int other = i == kCoverGold ? kCoverSilver : kCoverGold;
        m_grid.MakeAvailable(other, other);
        EndInput(i == kCoverGold ? InputSlot::GoldArea : InputSlot::SilverArea);
        StartHint(105);
    } else if (i == kCoverEmboss) {
        StartHint(105);
    } else if (i == kCoverPartialUv) {
        m_grid.MakeUnavailable(0, kLastKey);
        m_grid.MakeAvailable(kCoverFullUv, kCoverFullUv);
        EndInput(InputSlot::UvArea);
        StartHint(105);
    } else if (i == kCoverFullUv) {
        m_grid.MakeAvailable(kCoverPartialUv, kCoverPartialUv);
        StartHint(105);
    } else if (i == kCoverPaperKey) {
        m_grid.MakeUnavailable(47, 99);
        StartHint(105);
    } else if (i <= 49) {
        m_grid.MakeUnavailable(0, kLastKey);
        m_grid.MakeUnavailable(54, 99);
        m_grid.MakeAvailable(47, 49);
        if (!IsSelected(50) && !IsSelected(51) && IsSelected(kPlates))
            m_grid.MakeUnavailable(52, 53);
        if (m_grid.AllIn(50, 51, ButtonState::Unavailable))
            m_grid.MakeAvailable(50, 51);
        EndInput(InputSlot::PagesMulti);
        StartHint(106);
    } else if (i <= 51) {
        if (i == kInnerMono11)
            m_grid.MakeUnavailable(52, 53);
        m_grid.MakeUnavailable(0, kLastKey);
        m_grid.MakeAvailable(50, 51);
        m_grid.MakeUnavailable(54, 99);
        if (m_grid.FindSelected(47, 49) < 0 && IsSelected(kPlates))
            m_grid.MakeUnavailable(52, 53);
        if (m_grid.AllIn(47, 49, ButtonState::Unavailable))
            m_grid.MakeAvailable(47, 49);
        EndInput(InputSlot::PagesMono);
        StartHint(106);
    } else if (i <= 53) {
        m_grid.MakeAvailable(52, 53);
        m_grid.MakeUnavailable(54, 99);
        StartHint(107);
    } else if (i <= 55) {
        m_grid.MakeAvailable(54, 55);
        m_grid.MakeUnavailable(56, 99);
        StartHint(108);
    } else if (i == kInnerPaperKey) {
        m_grid.MakeUnavailable(75, 99);
        StartHint(110);
    } else if (i <= 67) {
        m_grid.MakeAvailable(57, 67);
        m_grid.MakeUnavailable(IsSelected(kPrinting) ? 74 : 68, 99);
        StartHint(113);
    } else if (i == kSingleSided) {
        m_inputLine = std::string("单张:双面") + (IsSelected(kSheetGloss) ? "光胶" : "哑胶");
        StartHint(114);
    } else if (i <= 70) {
        m_grid.MakeAvailable(69, 70);
        m_grid.MakeUnavailable(kSingleSided, kSingleSided);
        StartHint(114);
    } else if (i == kSheetGold || i == kSheetSilver) {
        m_grid.MakeUnavailable(0, kLastKey);
        const int other = i == kSheetGold ? kSheetSilver : kSheetGold;
        m_grid.MakeAvailable(other, other);
        EndInput(i == kSheetGold ? InputSlot::GoldArea : InputSlot::SilverArea);
        StartHint(114);
    } else if (i == kSheetFolding) {
        StartHint(114);
    } else if (i == kSheetPaperKey) {
        m_grid.MakeUnavailable(75, 99);
        StartHint(114);
    } else if (i <= 88) {
        if (i <= 76) {
            m_grid.MakeUnavailable(77, 99);
            m_grid.MakeAvailable(75, 76);
        } else {
            m_grid.MakeUnavailable(89, 99);
            m_grid.MakeAvailable(77, 88);
        }
        if (IsSelected(kInnerPaperKey))
            m_numbers.innerPaper = {};
        else if (IsSelected(kCoverPaperKey) || IsSelected(kSheetPaperKey))
            m_numbers.coverPaper = {};
        StartHint(112);
    } else if (i <= kLastPaperType) {
        // A paper type never receives a release: choosing it closes the whole paper block.
    } else if (i <= 94) {
        m_grid.MakeUnavailable(95, 99);
        m_grid.MakeAvailable(93, 94);
        StartHint(111);
    } else if (i == kRunKey) {
        m_grid.MakeUnavailable(0, kLastKey);
        m_grid.MakeUnavailable(kCalculate, 99);
        EndInput(InputSlot::Run);
        StartHint(115);
    } else if (i == kCalculate) {
        m_grid.MakeUnavailable(kOtherItems, 99);
        StartHint(116);
    } else if (i == kOtherItems) {
        // Cancels the extra amount and shows the total without it.
        m_grid.MakeUnavailable(0, kLastKey);
        m_grid.MakeAvailable(kQuoteSheet, kQuoteSheet);
        EndInput(InputSlot::OtherAmount);
        pricing::SetOtherAmount(m_result, Job(), m_prices, 0);
        m_inputLine = TotalText(false);
        StartHint(118);
    } else if (i == kTax) {
        // 计税 released switches the tax off.
        pricing::UpdateTotals(m_result, Job(), m_prices);
        m_inputLine = TotalText(false);
        StartHint(118);
    }
}

} // namespace varokin::calcui
