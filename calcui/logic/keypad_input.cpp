// The keys of the input panel: digits and backspace edit the number, 确定 checks it against the
// job's rules, stores it and moves the guide on.
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/input_texts.h"
#include "pricing/calculate.h"
#include "pricing/job_checks.h"

namespace varokin::calcui {
namespace {

using pricing::JobCheck;

// Maps a slot to its pricing check, which reads the value already stored in the job. The extra
// amount and None are always accepted.
JobCheck RuleOf(InputSlot slot, const pricing::JobSpec& job) {
    switch (slot) {
    case InputSlot::PagesMulti:
        return pricing::CheckPagesMulti(job);
    case InputSlot::PagesMono:
        return pricing::CheckPagesMono(job);
    case InputSlot::Run:
        return pricing::CheckRun(job);
    case InputSlot::GoldArea:
        return pricing::CheckArea(job, pricing::AreaKind::Gold);
    case InputSlot::SilverArea:
        return pricing::CheckArea(job, pricing::AreaKind::Silver);
    case InputSlot::UvArea:
        return pricing::CheckArea(job, pricing::AreaKind::Uv);
    case InputSlot::OtherAmount:
    case InputSlot::None:
        break;
    }
    return JobCheck::Accepted;
}

} // namespace

void CalculatorModel::KeyTransition(int key) {
    // Keys pressed with no slot open get a message, and all the digit keys are disabled again.
    if (!m_keypad.IsOpen()) {
        Tell("m_iInputSeat非法!", MessageIcon::Information);
        m_grid.MakeUnavailable(kFirstDigit, kLastKey);
        return;
    }
    if (key == kConfirmKey) {
        ConfirmNumber();
        return;
    }
    // Every key other than the one pressed is set back to Available; the pressed key's state is
    // left as it is.
    for (int other = 0; other <= kLastKey; ++other)
        if (other != key)
            m_grid.SetState(other, ButtonState::Available);
    if (key == kBackspaceKey)
        m_keypad.Backspace();
    else
        m_keypad.TypeDigit(key);
    // The line is rebuilt from scratch after every edit, so it shows the current digits followed
    // by the cursor blank.
    m_inputLine = TypingLine(m_keypad.ActiveSlot(), m_keypad.Digits(), Job(), m_result);
}

void CalculatorModel::ConfirmNumber() {
    const InputSlot slot = m_keypad.ActiveSlot();
    std::int32_t& field = *SlotField(m_numbers, slot);
    const std::int32_t value = m_keypad.Value();
    // The value is stored before Job() is built, so the checks below see the new number.
    field = value;

    const pricing::JobSpec job = Job();
    JobCheck check = JobCheck::Accepted;
    if (!job.sizeStandard)
        check = JobCheck::NoSizeStandard;
    else if (!job.folio)
        check = JobCheck::NoFolio;
    if (check != JobCheck::Accepted) {
        // Without a size and folio no number can be judged: the entry is discarded and the
        // operator may type again once they are chosen.
        field = 0;
        m_grid.MakeAvailable(kFirstDigit, kLastKey);
        m_keypad.ClearDigits();
        Tell(pricing::MessageText(check), pricing::MessageIconOf(check));
        // The slot stays open with an empty buffer, so the line shows only the prefix and the
        // cursor.
        m_inputLine = TypingLine(slot, "", Job(), m_result);
        return;
    }

    check = RuleOf(slot, job);
    if (check != JobCheck::Accepted) {
        m_grid.MakeAvailable(kFirstDigit, kLastKey);
        Tell(pricing::MessageText(check), pricing::MessageIconOf(check));
        // On a rule failure the slot also stays open. The line becomes the prompt, and the keypad
        // hint blinks to ask for another number.
        m_inputLine = SlotPrompt(slot, job);
        field = 0;
        m_keypad.ClearDigits();
        StartHint(kHintKeypad);
        return;
    }

    // The follow-up must run before the done text. For the extra amount, SetOtherAmount updates
    // m_result, which TotalLine then shows.
    SlotFollowUp(slot, value);
    m_inputLine = SlotDoneText(slot, value, m_grid, Job(), m_result);
    m_keypad.Close();
    m_grid.MakeUnavailable(kFirstDigit, kLastKey);
    m_cursorBlinking = false;
}

// After the inner pages: the binding (or the inner paper of a saddle-stitched booklet), or the
// calculation when nothing is printed.
void CalculatorModel::InnerPagesFollowUp() {
    // A saddle-stitched printed booklet goes straight to its inner paper. Other printed jobs
    // choose a binding, and jobs with no printing go straight to the calculation.
    if (IsSelected(kPrinting) && IsSelected(kSaddleStitched)) {
        Apply(Available(Only(kInnerPaperKey)), 0);
        StartHint(kHintInnerPaper);
    } else if (IsSelected(kPrinting)) {
        Apply(Available(kBindings), 0);
        StartHint(kHintBinding);
    } else {
        Apply(Available(Only(kCalculate)), 0);
        StartHint(kHintCalculate);
    }
}

void CalculatorModel::SlotFollowUp(InputSlot slot, std::int32_t value) {
    switch (slot) {
    case InputSlot::PagesMulti:
        InnerPagesFollowUp();
        // When every mono colour button is unavailable after the multi pages are entered, they are
        // offered again so that mono pages can be added too.
        if (m_grid.AllIn(kInnerMono11, kInnerMono22, ButtonState::Unavailable))
            Apply(Available(kInnerMonoColours), 0);
        break;
    case InputSlot::PagesMono:
        // Mono 1+1 pages with plate making pressed must first choose image-and-text or text-only
        // plates. This matches the question that SlotDoneText shows.
        if (IsSelected(kInnerMono11) && IsSelected(kPlates)) {
            Apply(Available(kPlateMakings), 0);
            StartHint(kHintPlateMaking);
        } else {
            InnerPagesFollowUp();
        }
        if (m_grid.AllIn(kInnerMultiColours.first, kInnerMultiColours.last,
                         ButtonState::Unavailable))
            Apply(Available(kInnerMultiColours), 0);
        break;
    case InputSlot::Run:
        Apply(Available(Only(kCalculate)), 0);
        StartHint(kHintCalculate);
        break;
    case InputSlot::GoldArea:
    case InputSlot::SilverArea:
        // After a stamping area, a single sheet goes on to its paper and a book to the remaining
        // cover finishing.
        StartHint(IsSelected(kSingleSheet) ? kHintSheetPaper : kHintCoverFinishing);
        break;
    case InputSlot::UvArea:
        StartHint(kHintCoverFinishing);
        break;
    case InputSlot::OtherAmount:
        // The extra amount is added to the existing result without a full recalculation, and after
        // that only the quote sheet can be opened.
        pricing::SetOtherAmount(m_result, Job(), m_prices, value);
        Apply(Available(Only(kQuoteSheet)), 0);
        StartHint(kHintTotals);
        break;
    case InputSlot::None:
        break;
    }
}

} // namespace varokin::calcui
