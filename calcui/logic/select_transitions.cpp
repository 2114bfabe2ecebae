// What choosing a button does to the rest of the grid: the guide moves on to the next group,
// makes everything that no longer fits unavailable and starts the hint of the next step. One
// row per choice, read as: buttons | steps | hint | special rule.
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/input_texts.h"
#include "pricing/calculate.h"
#include "pricing/job_checks.h"

namespace varokin::calcui {

// Only the first row whose button set holds button runs. Its grid steps run in order, then its
// special rule, then its hint, so a rule sees the grid the steps left. A button in no row changes
// nothing, and a button listed twice only ever reaches its earlier row.
void CalculatorModel::RunTransition(std::span<const TransitionRow> table, int button) {
    for (const TransitionRow& row : table) {
        if (!row.buttons.Contains(button))
            continue;
        for (const GridStep& step : row.steps)
            Apply(step, button);
        if (row.special)
            (this->*row.special)(button);
        if (row.hint != kNoHint)
            StartHint(row.hint);
        return;
    }
}

// Runs one step over the range from first to last, ends included. Only Exclusive uses button,
// which is why the special rules pass 0 when they call Apply directly.
void CalculatorModel::Apply(const GridStep& step, int button) {
    switch (step.op) {
    case GridStep::Op::Available:
        m_grid.MakeAvailable(step.range.first, step.range.last);
        break;
    case GridStep::Op::Unavailable:
        m_grid.MakeUnavailable(step.range.first, step.range.last);
        break;
    case GridStep::Op::Exclusive:
        m_grid.Exclusive(step.range.first, step.range.last, button);
        break;
    case GridStep::Op::None:
        break;
    }
}

// Row order matters: RunTransition stops at the first row that holds i.
void CalculatorModel::SelectTransition(int i) {
    using M = CalculatorModel;
    // A row with kNoHint leaves the hint to its special rule (ServiceChosen picks the sheet or
    // cover colours hint). Rows with no steps and no rule, the plain toggles, still match, so the
    // click's own state change is all they do.
    static constexpr TransitionRow kSelect[] = {
        {kKeys, {}, kNoHint, &M::KeyTransition},
        {kForms,
         {Exclusive(kForms), Available(kSizeStandards), Available(Only(kClearScreen)),
          Unavailable(Only(kHistory))},
         kHintSizeAndFolio},
        {kSizeStandards, {Exclusive(kSizeStandards)}, kNoHint, &M::FoliosOffered},
        {kFolios, {Exclusive(kFolios), Available(kServices)}, kHintServices},
        {{kDesign, kPlates}, {}, kNoHint, &M::ServiceChosen},
        {Only(kPrinting), {}, kNoHint, &M::PrintingChosen},
        {kCoverColours, {Exclusive(kCoverColours)}, kNoHint, &M::CoverColoursChosen},
        {kCoverLamination, {Exclusive(kCoverLamination)}},
        {{kCoverGold, kCoverSilver}, {Available(kKeys)}, kHintKeypad, &M::MetalChosen},
        {Only(kCoverEmboss), {}}, // a plain toggle
        {Only(kCoverPartialUv),
         {Available(kKeys), Exclusive(kCoverUv)},
         kHintKeypad,
         &M::UvAreaOpened},
        {Only(kCoverFullUv), {Exclusive(kCoverUv)}},
        {Only(kCoverPaperKey), {Available(kPaperOrigins)}, kHintPaper, &M::PaperKeyChosen},
        {kInnerMultiColours,
         {Available(kKeys), Exclusive(kInnerMultiColours), Unavailable(From(kSewnGlued))},
         kHintKeypad,
         &M::InnerMultiChosen},
        {kInnerMonoColours,
         {Available(kKeys), Exclusive(kInnerMonoColours), Unavailable(From(kSewnGlued))},
         kHintKeypad,
         &M::InnerMonoChosen},
        {kPlateMakings, {Exclusive(kPlateMakings)}, kNoHint, &M::PlateMakingChosen},
        {kBindings, {Exclusive(kBindings), Available(Only(kInnerPaperKey))}, kHintInnerPaper},
        {Only(kInnerPaperKey), {Available(kPaperOrigins)}, kHintPaper, &M::PaperKeyChosen},
        {kSheetColours, {Exclusive(kSheetColours)}, kNoHint, &M::SheetColoursChosen},
        {Only(kSingleSided), {}}, // a plain toggle
        {kSheetLamination, {Exclusive(kSheetLamination), Available(Only(kSingleSided))}},
        {{kSheetGold, kSheetSilver}, {Available(kKeys)}, kHintKeypad, &M::MetalChosen},
        {Only(kSheetFolding), {}}, // a plain toggle
        {Only(kSheetPaperKey), {Available(kPaperOrigins)}, kHintPaper, &M::PaperKeyChosen},
        {kPaperOrigins,
         {Exclusive(kPaperOrigins), Available(kPaperWeights)},
         kNoHint,
         &M::PaperPartChosen},
        {kPaperWeights,
         {Exclusive(kPaperWeights), Available(kPaperTypes)},
         kNoHint,
         &M::PaperPartChosen},
        {kPaperTypes, {Unavailable(kPaperBlock)}, kNoHint, &M::PaperTypeChosen},
        {kPlateKinds, {Exclusive(kPlateKinds), Available(Only(kRunKey))}, kHintRun},
        {Only(kRunKey), {Available(kKeys)}, kHintKeypad, &M::RunOpened},
        {Only(kCalculate), {Available({kOtherItems, kQuoteSheet})}, kHintTotals, &M::Calculated},
        {Only(kOtherItems),
         {Available(kKeys), Unavailable(Only(kQuoteSheet))},
         kHintKeypad,
         &M::OtherItemsChosen},
        {Only(kTax), {}, kNoHint, &M::TaxChosen},
    };
    // i is also what each Exclusive step and special rule receive, which is how MetalChosen learns
    // which metal was pressed.
    RunTransition(kSelect, i);
}

// ---- Special rules ----------------------------------------------------------------------------

void CalculatorModel::MakeFoliosAvailable() {
    // With a single sheet every folio is offered. Otherwise the kSheetOnlyFolios block is left out
    // by offering only the folios below its first and above its last.
    if (IsSelected(kSingleSheet)) {
        m_grid.MakeAvailable(kFirstFolio, kLastFolio);
    } else {
        // For example, if the sheet-only block were folios 5..6, this offers kFirstFolio..4 and
        // the next line offers 7..kLastFolio.
        m_grid.MakeAvailable(kFirstFolio, kSheetOnlyFolios.first - 1);
        m_grid.MakeAvailable(kSheetOnlyFolios.last + 1, kLastFolio);
    }
}

void CalculatorModel::FoliosOffered(int) {
    MakeFoliosAvailable();
}

// 版式设计 or 制版: the colours of the job's form, with the finishing when it is printed.
void CalculatorModel::ServiceChosen(int) {
    // There are four cases, by single sheet and printing. Each opens the colours of its form, and
    // the finishing too when printed, then closes the tail of the grid from the paper key (or the
    // first button after the colours) onward.
    const bool single = IsSelected(kSingleSheet);
    const bool print = IsSelected(kPrinting);
    if (single && print) {
        Apply(Available(kSheetColours), 0);
        Apply(Available(kSheetFinishing), 0);
        // The sheet paper key stays closed until colours are chosen; SheetColoursChosen reopens it
        // when printing is selected.
        Apply(Unavailable(From(kSheetPaperKey)), 0);
    } else if (single) {
        Apply(Available(kSheetColours), 0);
        Apply(Unavailable(From(kSingleSided)), 0);
    } else if (print) {
        Apply(Available(kCoverChoices), 0);
        // The cover paper key waits for the colours in the same way; CoverColoursChosen reopens
        // it.
        Apply(Unavailable(From(kCoverPaperKey)), 0);
    } else {
        Apply(Available(kCoverColours), 0);
        Apply(Unavailable(From(kCoverGloss)), 0);
    }
    StartHint(single ? kHintSheetColours : kHintCoverColours);
}

// Same opening as the printed branches of ServiceChosen. On the cover side it also closes both
// paper keys and the whole paper block, so any paper key left pressed earlier no longer counts.
void CalculatorModel::PrintingChosen(int) {
    if (IsSelected(kSingleSheet)) {
        Apply(Available(kSheetColours), 0);
        Apply(Available(kSheetFinishing), 0);
        Apply(Unavailable(From(kSheetPaperKey)), 0);
        StartHint(kHintSheetColours);
    } else {
        Apply(Available(kCoverChoices), 0);
        Apply(Unavailable({kCoverPaperKey, kInnerPaperKey}), 0);
        // The paper block stays closed until a paper key row opens kPaperOrigins again.
        Apply(Unavailable(From(kFirstPaperOrigin)), 0);
        StartHint(kHintCoverColours);
    }
}

// When printed, the cover goes on to its finishing and paper key. When not printed, the cover
// needs no paper, so the inner colours come next.
void CalculatorModel::CoverColoursChosen(int) {
    if (IsSelected(kPrinting)) {
        Apply(Available(Only(kCoverPaperKey)), 0);
        StartHint(kHintCoverFinishing);
    } else {
        Apply(Available(kInnerColours), 0);
        StartHint(kHintInnerColours);
    }
}

// 烫金 and 烫银 exclude each other; the chosen one opens its area.
void CalculatorModel::MetalChosen(int metal) {
    // other is the partner of each of the four metal buttons. For example, kCoverSilver gives
    // other = kCoverGold and gold = false, so the partner is closed and the silver area is typed.
    // Only the four metal rows call this.
    const bool gold = metal == kCoverGold || metal == kSheetGold;
    const int other = metal == kCoverGold     ? kCoverSilver
                      : metal == kCoverSilver ? kCoverGold
                      : metal == kSheetGold   ? kSheetSilver
                                              : kSheetGold;
    Apply(Unavailable(Only(other)), 0);
    StartInput(gold ? InputSlot::GoldArea : InputSlot::SilverArea);
}

void CalculatorModel::UvAreaOpened(int) {
    StartInput(InputSlot::UvArea);
}

// A paper key starts its paper afresh.
void CalculatorModel::PaperKeyChosen(int key) {
    (key == kInnerPaperKey ? m_numbers.innerPaper : m_numbers.coverPaper) = {};
}

// The mono group is closed only while all its buttons are still merely available. So choosing
// multi-colour first shuts out mono, but a mono already chosen stays.
void CalculatorModel::InnerMultiChosen(int) {
    if (m_grid.AllIn(kInnerMono11, kInnerMono22, ButtonState::Available))
        Apply(Unavailable(kInnerMonoColours), 0);
    StartInput(InputSlot::PagesMulti);
}

// Mirror of InnerMultiChosen: if no multi-colour button is pressed yet, the multi-colour group
// closes.
void CalculatorModel::InnerMonoChosen(int) {
    if (m_grid.AllIn(kInnerMultiColours.first, kInnerMultiColours.last, ButtonState::Available))
        Apply(Unavailable(kInnerMultiColours), 0);
    StartInput(InputSlot::PagesMono);
}

void CalculatorModel::PlateMakingChosen(int) {
    InnerPagesFollowUp();
}

// A printed sheet needs its paper next. An unprinted one goes straight to 算价格.
void CalculatorModel::SheetColoursChosen(int) {
    if (IsSelected(kPrinting)) {
        Apply(Available(Only(kSheetPaperKey)), 0);
        StartHint(kHintSheetPaper);
    } else {
        Apply(Available(Only(kCalculate)), 0);
        StartHint(kHintCalculate);
    }
}

// The paper block: origin, then weight, then type, stored into the paper whose key is
// pressed.
void CalculatorModel::PaperPartChosen(int part) {
    // Each part is stored as its offset inside its own block. For example, kFirstPaperWeight + 7
    // stores weight 7 and kFirstPaperOrigin + 1 stores origin 1. With no paper to store into, the
    // operator is told to press a paper key, and the paper line is rebuilt either way.
    if (pricing::PaperChoice* paper = TargetPaper()) {
        if (kPaperOrigins.Contains(part))
            paper->origin = part - kFirstPaperOrigin;
        else if (kPaperWeights.Contains(part))
            paper->weight = part - kFirstPaperWeight;
        else
            paper->type = part - kFirstPaperType;
    } else {
        Tell("请点击用纸键!", MessageIcon::Information);
    }
    m_inputLine = PaperLine(m_grid, m_numbers);
}

// The type is the last paper part. A single sheet or the inner paper goes on to the plate kinds;
// the cover paper opens the inner colours. The part itself is stored afterwards by
// PaperPartChosen.
void CalculatorModel::PaperTypeChosen(int type) {
    if (IsSelected(kSingleSheet) || IsSelected(kInnerPaperKey)) {
        Apply(Available(kPlateKinds), 0);
        StartHint(kHintPlateKind);
    } else {
        // The cover paper is complete: on to the inner pages.
        Apply(Available(kInnerColours), 0);
        // Both page counts restart at zero so that the inner pages are typed afresh after a new
        // cover paper.
        m_numbers.pagesMulti = 0;
        m_numbers.pagesMono = 0;
        StartHint(kHintInnerColours);
    }
    PaperPartChosen(type);
}

void CalculatorModel::RunOpened(int) {
    StartInput(InputSlot::Run);
}

// The result is kept even when the calculation stopped. The stop then comes out as a message with
// its own icon, and the input line shows the totals.
void CalculatorModel::Calculated(int) {
    const pricing::Calculation calculation = pricing::Calculate(Job(), m_prices);
    m_result = calculation.result;
    if (calculation.Stopped())
        Tell(pricing::MessageText(calculation.stop), pricing::MessageIconOf(calculation.stop));
    m_inputLine = TotalText(true);
}

// The extra amount and the tax are zeroed before the totals are recomputed, so an earlier extra
// amount does not linger while a new one is typed. The line then shows the empty typing prompt.
void CalculatorModel::OtherItemsChosen(int) {
    StartInput(InputSlot::OtherAmount);
    m_result.OtherAmount = 0;
    m_result.Tax = 0;
    pricing::UpdateTotals(m_result, Job(), m_prices);
    m_inputLine = TypingLine(InputSlot::OtherAmount, "", Job(), m_result);
}

// 计税 pressed is what switches the tax on (Job().withTax follows the button).
void CalculatorModel::TaxChosen(int) {
    // The totals are recomputed from the current Job, whose withTax already follows this button's
    // new state.
    pricing::UpdateTotals(m_result, Job(), m_prices);
    m_inputLine = TotalText(false);
}

} // namespace varokin::calcui
