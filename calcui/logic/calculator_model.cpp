/*
 * Implements the model's events and helpers. HandleMessage dispatches each window message to
 * Select, Deselect, a command or a direct request; Mouse and KeyPress first turn input into a
 * message by the click rules, then take the same path. Select and Deselect set the button's state,
 * the input line and the cursor, run the transition, and then Refresh rebuilds the job and summary
 * lines. Messages wait in m_request through Tell and leave through TakeRequest, which empties it,
 * so each event returns at most one request.
 */
#include "calcui/logic/calculator_model.h"

#include "calcui/logic/click_rules.h"
#include "calcui/logic/input_texts.h"
#include "calcui/logic/job_line.h"
#include "calcui/logic/tooltips.h"
#include "calcui/logic/window_messages.h"
#include "platform/folders.h"
#include "pricing/profile.h"
#include "pricing/summary_line.h"

#include <new>
#include <utility>

namespace varokin::calcui {
namespace {

// Choices that open an input slot keep the cursor blinking; every other choice stops it.
bool KeepsCursor(int i) {
    // The keys and the choices that open an input slot keep the cursor; Select makes the keypad
    // unavailable for every other choice.
    return i <= kLastKey || i == kCoverGold || i == kCoverSilver || i == kCoverPartialUv ||
           (i >= kFirstInnerMulti && i <= kInnerMono22) || i == kSheetGold || i == kSheetSilver ||
           i == kRunKey || i == kOtherItems;
}

bool RebuildsSummary(int i) {
    // Refresh rebuilds the summary only after a key or a choice from kCalculate to kTax while
    // kCalculate is pressed; any other button empties it.
    return i <= kLastKey || (i >= kCalculate && i <= kTax);
}

// The button defaults to -1 for requests that concern no button; the third field is always 0 here.
WindowRequest Request(WindowRequest::Kind kind, int button = -1) {
    return WindowRequest{kind, button, 0};
}

} // namespace

CalculatorModel::CalculatorModel(CalculatorOptions options) : m_options(std::move(options)) {
    m_prices.SetDefaults();
}

std::filesystem::path CalculatorModel::DataRootPath() const {
    // An empty dataRoot in the options falls back to DataRoot().
    return m_options.dataRoot.empty() ? DataRoot() : m_options.dataRoot;
}

WindowRequest CalculatorModel::LoadPrices() {
    // Starting from the defaults leaves nothing of earlier prices in force whatever the load does.
    m_prices.SetDefaults();
    pricing::PriceLoadStatus status = pricing::PriceLoadStatus::NotFound;
    try {
        status = m_prices.LoadProfile(m_options.profileName, DataRootPath());
    } catch (const std::bad_alloc&) {
        // Half-read prices are never used: the defaults stay in force, and the save reads the
        // file again before it writes, so nothing of it is lost.
        m_prices.SetDefaults();
        Tell("内存不足，无法读取单价文件 " +
                 pricing::ProfilePriceFile(DataRootPath(), m_options.profileName).string(),
             MessageIcon::Exclamation);
        // Tell stored the message in m_request; TakeRequest hands it back and empties it.
        return TakeRequest();
    }
    // The defaults are in force; the operator must know the shop's prices were not read (and
    // a save will not overwrite the file it could not read).
    const std::string problem = pricing::PriceLoadMessage(
        status, pricing::ProfilePriceFile(DataRootPath(), m_options.profileName));
    // An empty message means the load had nothing to report.
    if (!problem.empty())
        Tell(problem, MessageIcon::Exclamation);
    return TakeRequest();
}

void CalculatorModel::MakeReady() {
    // Every button from kPaperback through kSingleSheet becomes available, then 历史报价, then the
    // first hint starts blinking.
    m_grid.MakeAvailable(kPaperback, kSingleSheet);
    m_grid.SetState(kHistory, ButtonState::Available);
    StartHint(kFirstHint);
}

void CalculatorModel::Tell(std::string_view text, MessageIcon icon) {
    // One event never has two things to say; should it ever, the first one is what counts.
    if (m_request.kind != WindowRequest::Kind::None)
        return;
    m_request.kind = WindowRequest::Kind::ShowMessage;
    m_request.text = Shown(text);
    m_request.icon = icon;
}

WindowRequest CalculatorModel::TakeRequest() {
    // std::exchange returns the stored request and leaves a default one (Kind::None), so the next
    // event starts empty.
    return std::exchange(m_request, WindowRequest{});
}

// ---- Events ---------------------------------------------------------------------------------

WindowRequest CalculatorModel::HandleMessage(WindowMessage message, int param) {
    using Kind = WindowRequest::Kind;
    // Cases that break fall through to the empty request at the end, meaning the window has
    // nothing to do.
    switch (message) {
    case WindowMessage::Select:
        return Select(param);
    case WindowMessage::Deselect:
        return Deselect(param);
    case WindowMessage::ToggleLock:
        ToggleLock();
        break;
    case WindowMessage::ImportPrices:
        return ImportPrices();
    case WindowMessage::ExportPrices:
        return ExportPrices();
    case WindowMessage::OpenPriceSettings:
        // Page 0 means the button has no settings page and nothing is asked; for 104 the request
        // carries button 104 and page 5.
        if (PriceSettingsPage(param) > 0)
            return WindowRequest{Kind::OpenPriceSettings, param, PriceSettingsPage(param)};
        break;
    case WindowMessage::OpenQuoteSheet:
        // The model presses the button itself before asking, so the grid is complete even when the
        // window applied no click rule.
        m_grid.SetState(kQuoteSheet, ButtonState::Pressed);
        return Request(Kind::OpenQuoteSheet, kQuoteSheet);
    case WindowMessage::CancelOtherAmount:
        // Only a pressed other-items choice is deselected; otherwise the message does nothing.
        if (IsSelected(kOtherItems))
            return Deselect(kOtherItems);
        break;
    case WindowMessage::OpenHistory:
        m_grid.SetState(kHistory, ButtonState::Pressed);
        return Request(Kind::OpenHistory, kHistory);
    case WindowMessage::QuoteSheetClosed:
        QuoteSheetClosed();
        break;
    case WindowMessage::HistoryClosed:
        HistoryClosed();
        break;
    case WindowMessage::ClearScreen:
        // The button stays pressed while the confirmation runs; the click rules then ignore
        // further presses on it.
        m_grid.SetState(kClearScreen, ButtonState::Pressed);
        return ClearScreen();
    case WindowMessage::WindowButton:
        if (param == kMinimize)
            return Request(Kind::Minimize, param);
        if (param == kClose)
            return Request(Kind::Close, param);
        if (param >= kFirstWebLink && param <= kLastWebLink)
            return Request(Kind::OpenWebPage, param);
        break;
    case WindowMessage::OpenCardManager:
        // The button is pressed only when available, but the window is asked to open the card
        // manager in either case.
        if (m_grid.IsAvailable(kCardManager))
            m_grid.SetState(kCardManager, ButtonState::Pressed);
        return Request(Kind::OpenCardManager, kCardManager);
    case WindowMessage::CardManagerClosed:
        CardManagerClosed();
        break;
    case WindowMessage::OfferFirstRunTip:
        return Request(Kind::OfferFirstRunTip);
    case WindowMessage::SetUiScript:
        // Values other than the two scripts are ignored; SetScript's result is not used here.
        if (param == static_cast<int>(UiScript::Simplified) ||
            param == static_cast<int>(UiScript::Traditional))
            SetScript(static_cast<UiScript>(param));
        break;
    default:
        break;
    }
    return {};
}

WindowRequest CalculatorModel::Mouse(int button, MouseAction action) {
    // The click rules decide from the button's current state and mouse flag; no message gives an
    // empty request.
    const std::optional<GridMessage> message =
        MouseMessage(button, m_grid.State(button), m_grid.MouseEnabled(button), action);
    return message ? HandleMessage(message->message, message->param) : WindowRequest{};
}

std::optional<WindowRequest> CalculatorModel::KeyPress(int key) {
    const std::optional<GridMessage> message = KeyMessage(key, m_grid.State(key));
    // nullopt tells the caller the key was ignored, unlike a handled key that asks nothing of the
    // window.
    if (!message)
        return std::nullopt;
    return HandleMessage(message->message, message->param);
}

WindowRequest CalculatorModel::Select(int i) {
    // Only 0..kTax take part in the state machine; other indexes change nothing.
    if (i < 0 || i > kTax)
        return {};
    m_grid.SetState(i, ButtonState::Pressed);
    // Keys leave the input line to the transition; a choice replaces it with its own text.
    if (i > kLastKey)
        m_inputLine = ChoiceText(i, m_grid, Job());
    if (KeepsCursor(i)) {
        m_cursorBlinking = true;
    } else {
        m_cursorBlinking = false;
        // A choice that opens no input closes the keypad by making every key unavailable.
        m_grid.MakeUnavailable(kFirstDigit, kLastKey);
    }
    // The transition runs after the state and cursor are set, and Refresh after the transition, so
    // the lines show the grid's final state.
    SelectTransition(i);
    Refresh(i);
    return TakeRequest();
}

WindowRequest CalculatorModel::Deselect(int i) {
    // The keys never deselect; 99 and above are commands, not choices.
    if (i <= kLastKey || i > kTax)
        return {};
    m_grid.SetState(i, ButtonState::Available);
    m_inputLine.clear();
    // Only choices up to kCalculate and kTax disable the keypad on release; the others leave the
    // keys as they are.
    if (i <= kCalculate || i == kTax)
        m_grid.MakeUnavailable(kFirstDigit, kLastKey);
    DeselectTransition(i);
    Refresh(i);
    // Releasing other items leaves the cursor as it was; every other release stops it.
    if (i != kOtherItems)
        m_cursorBlinking = false;
    return TakeRequest();
}

bool CalculatorModel::CursorTick() {
    // While the cursor is stopped ToggleCursor is not called, so the input line never changes.
    return m_cursorBlinking && ToggleCursor(m_inputLine);
}

bool CalculatorModel::HintTick() {
    return m_hint.Tick();
}

// ---- Helpers of the transitions -------------------------------------------------------------

void CalculatorModel::StartInput(InputSlot slot) {
    m_keypad.Open(slot);
    // SlotField gives null for a slot without a number field; then only the keypad opens.
    if (std::int32_t* field = SlotField(m_numbers, slot))
        *field = 0;
}

void CalculatorModel::EndInput(InputSlot slot) {
    // The slot's number is cleared before the keypad closes, the same as when it opened.
    if (std::int32_t* field = SlotField(m_numbers, slot))
        *field = 0;
    m_keypad.Close();
}

void CalculatorModel::Refresh(int i) {
    // The job line is rebuilt on every refresh; the summary only as RebuildsSummary and kCalculate
    // allow.
    m_jobLine = BuildJobLine(Job(), IsSelected(kRunKey));
    if (RebuildsSummary(i) && IsSelected(kCalculate))
        m_summaryLine = pricing::SummaryLine(m_result, IsSelected(kOtherItems), IsSelected(kTax));
    else
        m_summaryLine.clear();
}

std::string CalculatorModel::TotalText(bool fiveGroupsOnly) const {
    const pricing::QuoteResult& r = m_result;
    // With fiveGroupsOnly the shown amount is the sum of the design, plate, print, post-press and
    // material totals; otherwise it is GrandTotal.
    const double shown = fiveGroupsOnly ? r.DesignTotal + r.PlateTotal + r.PrintTotal +
                                              r.PostPressTotal + r.MaterialTotal
                                        : r.GrandTotal;
    return pricing::TotalLine(r, Job(), shown);
}

pricing::PaperChoice* CalculatorModel::TargetPaper() {
    // A single sheet takes its paper only while the sheet paper key is pressed, and stores it in
    // coverPaper. Otherwise the inner paper key is checked before the cover key, so the inner
    // paper wins when both are pressed.
    if (IsSelected(kSingleSheet))
        return IsSelected(kSheetPaperKey) ? &m_numbers.coverPaper : nullptr;
    if (IsSelected(kInnerPaperKey))
        return &m_numbers.innerPaper;
    if (IsSelected(kCoverPaperKey))
        return &m_numbers.coverPaper;
    return nullptr;
}

// ---- Views ----------------------------------------------------------------------------------

std::vector<std::string> CalculatorModel::JobRows() const {
    return WrapJobLine(JobLine());
}

std::string CalculatorModel::LockLabel() const {
    return Shown(m_locked ? "双击解锁" : "双击锁定");
}

std::vector<std::string> CalculatorModel::ColumnCaptions() const {
    return {Shown("单张"), Shown("封面"), Shown("内页")};
}

std::string CalculatorModel::Tooltip(int button) const {
    // The tooltip depends on the grid and the lock, so it is current whenever it is asked for.
    return Shown(TooltipText(button, m_grid, m_locked));
}

} // namespace varokin::calcui
