// What releasing a choice does: the groups that depended on it become unavailable again, the
// number it opened is ended, and the hint goes back to the released group. One row per choice,
// read as: buttons | steps | hint | special rule.
#include "calcui/logic/calculator_model.h"
#include "pricing/calculate.h"

namespace varokin::calcui {

void CalculatorModel::DeselectTransition(int i) {
    using M = CalculatorModel;
    // Each row names the released buttons, the range steps, the hint to show and an optional
    // special rule. For example, releasing a form (12-15) makes all four forms available again,
    // closes 16..99, opens history and closes 全部清除. The partial and full UV rows each open the
    // other UV button again, so the two exclude each other only while one is pressed.
    static constexpr TransitionRow kDeselect[] = {
        {kForms,
         {Available(kForms), Unavailable(From(kFirstSizeStandard)), Available(Only(kHistory)),
          Unavailable(Only(kClearScreen))},
         kHintForms},
        {kSizeStandards,
         {Available(kSizeStandards), Unavailable(From(kFirstFolio))},
         kHintSizeAndFolio},
        {kFolios, {Unavailable(From(kDesign))}, kHintSizeAndFolio, &M::FoliosOffered},
        {{kDesign, kPlates}, {}, kHintServices, &M::ServiceReleased},
        {Only(kPrinting), {}, kHintServices, &M::PrintingReleased},
        {kCoverColours,
         {Available(kCoverColours), Unavailable(From(kCoverPaperKey))},
         kHintCoverColours},
        {kCoverLamination, {Available(kCoverLamination)}, kHintCoverFinishing},
        {{kCoverGold, kCoverSilver}, {Unavailable(kKeys)}, kHintCoverFinishing, &M::MetalReleased},
        {Only(kCoverEmboss), {}, kHintCoverFinishing},
        {Only(kCoverPartialUv),
         {Unavailable(kKeys), Available(Only(kCoverFullUv))},
         kHintCoverFinishing,
         &M::UvAreaClosed},
        {Only(kCoverFullUv), {Available(Only(kCoverPartialUv))}, kHintCoverFinishing},
        {Only(kCoverPaperKey), {Unavailable(From(kFirstInnerMulti))}, kHintCoverFinishing},
        {kInnerMultiColours,
         {Unavailable(kKeys), Unavailable(From(kSewnGlued)), Available(kInnerMultiColours)},
         kHintInnerColours,
         &M::InnerMultiReleased},
        {kInnerMonoColours,
         {Unavailable(kKeys), Available(kInnerMonoColours), Unavailable(From(kSewnGlued))},
         kHintInnerColours,
         &M::InnerMonoReleased},
        {kPlateMakings,
         {Available(kPlateMakings), Unavailable(From(kSewnGlued))},
         kHintPlateMaking},
        {kBindings, {Available(kBindings), Unavailable(From(kInnerPaperKey))}, kHintBinding},
        {Only(kInnerPaperKey), {Unavailable(From(kFirstPaperOrigin))}, kHintInnerPaper},
        {kSheetColours, {Available(kSheetColours)}, kHintSheetColours, &M::SheetColoursReleased},
        {Only(kSingleSided), {}, kHintSheetPaper, &M::SingleSidedReleased},
        {kSheetLamination,
         {Available(kSheetLamination), Unavailable(Only(kSingleSided))},
         kHintSheetPaper},
        {{kSheetGold, kSheetSilver}, {Unavailable(kKeys)}, kHintSheetPaper, &M::MetalReleased},
        {Only(kSheetFolding), {}, kHintSheetPaper},
        {Only(kSheetPaperKey), {Unavailable(From(kFirstPaperOrigin))}, kHintSheetPaper},
        {kPaperOrigins,
         {Unavailable(From(kFirstPaperWeight)), Available(kPaperOrigins)},
         kHintPaper,
         &M::PaperForgotten},
        {kPaperWeights,
         {Unavailable(From(kFirstPaperType)), Available(kPaperWeights)},
         kHintPaper,
         &M::PaperForgotten},
        // A paper type never receives a release: choosing it closes the whole paper block.
        {kPlateKinds, {Unavailable(From(kRunKey)), Available(kPlateKinds)}, kHintPlateKind},
        {Only(kRunKey),
         {Unavailable(kKeys), Unavailable(From(kCalculate))},
         kHintRun,
         &M::RunClosed},
        {Only(kCalculate), {Unavailable(From(kOtherItems))}, kHintCalculate},
        {Only(kOtherItems),
         {Unavailable(kKeys), Available(Only(kQuoteSheet))},
         kHintTotals,
         &M::OtherItemsReleased},
        {Only(kTax), {}, kHintTotals, &M::TaxReleased},
    };
    // The whole table goes to RunTransition along with the released index.
    RunTransition(kDeselect, i);
}

// ---- Special rules ----------------------------------------------------------------------------

// Releasing one service leaves the colour groups that the remaining services need.
void CalculatorModel::ServiceReleased(int service) {
    // What remains decides what is offered. If 印刷装订 is still pressed, the whole colour and
    // finishing group opens and the paper onward closes. If only the other of design and plates
    // remains, just the colour schemes open and everything from lamination closes. With nothing
    // left, the path closes from its first colour button. For example, releasing 版式设计 (25) on a
    // booklet with 制版 pressed opens 28..38 and closes 39..99.
    const int otherService = service == kDesign ? kPlates : kDesign;
    const bool single = IsSelected(kSingleSheet);
    if (IsSelected(kPrinting)) {
        if (single) {
            Apply(Available(kSheetColours), 0);
            Apply(Available(kSheetFinishing), 0);
            Apply(Unavailable(From(kSheetPaperKey)), 0);
        } else {
            Apply(Available(kCoverChoices), 0);
            Apply(Unavailable(From(kCoverPaperKey)), 0);
        }
    } else if (IsSelected(otherService)) {
        if (single) {
            Apply(Available(kSheetColours), 0);
            Apply(Unavailable(From(kSingleSided)), 0);
        } else {
            Apply(Available(kCoverColours), 0);
            Apply(Unavailable(From(kCoverGloss)), 0);
        }
    } else {
        Apply(Unavailable(From(single ? kFirstSheetColors : kFirstCoverColors)), 0);
    }
}

void CalculatorModel::PrintingReleased(int) {
    // With no service left, From(kFirstCoverColors) runs to 99. It therefore also covers the sheet
    // buttons from 57, whatever the form.
    if (IsSelected(kDesign) || IsSelected(kPlates)) {
        if (IsSelected(kSingleSheet)) {
            Apply(Available(kSheetColours), 0);
            Apply(Unavailable(From(kSingleSided)), 0);
        } else {
            Apply(Available(kCoverColours), 0);
            Apply(Unavailable(From(kCoverGloss)), 0);
        }
    } else {
        Apply(Unavailable(From(kFirstCoverColors)), 0);
    }
}

// The other metal is offered again; the area is ended.
void CalculatorModel::MetalReleased(int metal) {
    // Any index other than 41, 42 and 71 falls through to kSheetGold. For example, releasing 42
    // (cover silver) opens 41 and ends the silver area input.
    const bool gold = metal == kCoverGold || metal == kSheetGold;
    const int other = metal == kCoverGold     ? kCoverSilver
                      : metal == kCoverSilver ? kCoverGold
                      : metal == kSheetGold   ? kSheetSilver
                                              : kSheetGold;
    Apply(Available(Only(other)), 0);
    EndInput(gold ? InputSlot::GoldArea : InputSlot::SilverArea);
}

void CalculatorModel::UvAreaClosed(int) {
    EndInput(InputSlot::UvArea);
}

void CalculatorModel::InnerMultiReleased(int) {
    // The plate-making choices close when no mono colour is pressed and 制版 is. The mono buttons
    // are offered again only if both were unavailable.
    if (!IsSelected(kInnerMono11) && !IsSelected(kInnerMono22) && IsSelected(kPlates))
        Apply(Unavailable(kPlateMakings), 0);
    if (m_grid.AllIn(kInnerMono11, kInnerMono22, ButtonState::Unavailable))
        Apply(Available(kInnerMonoColours), 0);
    EndInput(InputSlot::PagesMulti);
}

void CalculatorModel::InnerMonoReleased(int mono) {
    // Releasing 1+1 always closes the plate makings. Otherwise they close when no multi colour is
    // pressed and 制版 is. The three multi buttons reopen only if all were unavailable.
    if (mono == kInnerMono11)
        Apply(Unavailable(kPlateMakings), 0);
    if (m_grid.FindSelected(kInnerMultiColours.first, kInnerMultiColours.last) < 0 &&
        IsSelected(kPlates))
        Apply(Unavailable(kPlateMakings), 0);
    if (m_grid.AllIn(kInnerMultiColours.first, kInnerMultiColours.last, ButtonState::Unavailable))
        Apply(Available(kInnerMultiColours), 0);
    EndInput(InputSlot::PagesMono);
}

void CalculatorModel::SheetColoursReleased(int) {
    // With printing pressed, closing starts at 用纸 (74), leaving the finishing 68..73 as they are;
    // without printing, closing starts at 单/双 (68).
    Apply(Unavailable(From(IsSelected(kPrinting) ? kSheetPaperKey : kSingleSided)), 0);
}

void CalculatorModel::SingleSidedReleased(int) {
    // 哑胶 is shown whenever 光胶 (69) is not pressed, including when neither lamination is chosen.
    m_inputLine = std::string("单张:双面") + (IsSelected(kSheetGloss) ? "光胶" : "哑胶");
}

// Releasing an origin or a weight forgets the paper chosen so far.
void CalculatorModel::PaperForgotten(int) {
    // The inner paper key takes priority; sheet paper shares coverPaper with the cover. If no
    // paper key is pressed, nothing is cleared.
    if (IsSelected(kInnerPaperKey))
        m_numbers.innerPaper = {};
    else if (IsSelected(kCoverPaperKey) || IsSelected(kSheetPaperKey))
        m_numbers.coverPaper = {};
}

void CalculatorModel::RunClosed(int) {
    EndInput(InputSlot::Run);
}

// Cancels the extra amount and shows the total without it.
void CalculatorModel::OtherItemsReleased(int) {
    // The other amount is set to 0 in the result before the total line is rebuilt, so the shown
    // total no longer includes it.
    EndInput(InputSlot::OtherAmount);
    pricing::SetOtherAmount(m_result, Job(), m_prices, 0);
    m_inputLine = TotalText(false);
}

// 计税 released switches the tax off.
void CalculatorModel::TaxReleased(int) {
    // The totals are recomputed from the current job and prices before the total line is redrawn.
    pricing::UpdateTotals(m_result, Job(), m_prices);
    m_inputLine = TotalText(false);
}

} // namespace varokin::calcui
