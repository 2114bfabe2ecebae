#include "calcui/logic/calculator_model.h"

#include "calcui/logic/click_rules.h"
#include "calcui/logic/input_texts.h"
#include "calcui/logic/job_line.h"
#include "calcui/logic/tooltips.h"
#include "calcui/logic/window_messages.h"
#include "platform/folders.h"
#include "pricing/profile.h"
#include "pricing/summary_line.h"

namespace varokin::calcui {
namespace {

// Choices that open an input slot keep the cursor blinking; every other choice stops it.
bool KeepsCursor(int i) {
    return i <= kLastKey || i == kCoverGold || i == kCoverSilver || i == kCoverPartialUv ||
           (i >= kFirstInnerMulti && i <= kInnerMono22) || i == kSheetGold || i == kSheetSilver ||
           i == kRunKey || i == kOtherItems;
}

bool RebuildsSummary(int i) {
    return i <= kLastKey || (i >= kCalculate && i <= kTax);
}

WindowRequest Request(WindowRequest::Kind kind, int button = -1) {
    return WindowRequest{kind, button, 0};
}

} // namespace

CalculatorModel::CalculatorModel(CalculatorOptions options) : m_options(std::move(options)) {
    m_prices.SetDefaults();
}

std::filesystem::path CalculatorModel::DataRootPath() const {
    return m_options.dataRoot.empty() ? DataRoot() : m_options.dataRoot;
}

pricing::PriceLoadStatus CalculatorModel::LoadPrices() {
    m_prices.SetDefaults();
    const pricing::PriceLoadStatus status =
        m_prices.LoadProfile(m_options.profileName, DataRootPath());
    // The defaults are in force; the operator must know the shop's prices were not read (and
    // a save will not overwrite the file it could not read).
    const std::string problem = pricing::PriceLoadMessage(
        status, pricing::ProfilePriceFile(DataRootPath(), m_options.profileName));
    if (!problem.empty())
        Tell(problem, MessageIcon::Exclamation);
    return status;
}

void CalculatorModel::MakeReady() {
    m_grid.MakeAvailable(kPaperback, kSingleSheet);
    m_grid.SetState(kHistory, ButtonState::Available);
    StartHint(kFirstHint);
}

MessageAnswer CalculatorModel::Tell(std::string_view text, MessageIcon icon,
                                    MessageButtons buttons) const {
    return ShowMessage(Shown(text), icon, buttons);
}

// ---- Events ---------------------------------------------------------------------------------

WindowRequest CalculatorModel::HandleMessage(int message, int param) {
    using Kind = WindowRequest::Kind;
    switch (message) {
    case kMsgSelect:
        Select(param);
        break;
    case kMsgDeselect:
        Deselect(param);
        break;
    case kMsgToggleLock:
        ToggleLock();
        break;
    case kMsgImportPrices:
        ImportPrices();
        break;
    case kMsgExportPrices:
        ExportPrices();
        break;
    case kMsgOpenPriceSettings:
        if (PriceSettingsPage(param) > 0)
            return WindowRequest{Kind::OpenPriceSettings, param, PriceSettingsPage(param)};
        break;
    case kMsgOpenQuoteSheet:
        m_grid.SetState(kQuoteSheet, ButtonState::Pressed);
        return Request(Kind::OpenQuoteSheet, kQuoteSheet);
    case kMsgCancelOtherAmount:
        if (IsSelected(kOtherItems))
            Deselect(kOtherItems);
        break;
    case kMsgOpenHistory:
        m_grid.SetState(kHistory, ButtonState::Pressed);
        return Request(Kind::OpenHistory, kHistory);
    case kMsgQuoteSheetClosed:
        QuoteSheetClosed();
        break;
    case kMsgHistoryClosed:
        HistoryClosed();
        break;
    case kMsgClearScreen:
        m_grid.SetState(kClearScreen, ButtonState::Pressed);
        ClearScreen();
        break;
    case kMsgWindowButton:
        if (param == kMinimize)
            return Request(Kind::Minimize, param);
        if (param == kClose)
            return Request(Kind::Close, param);
        if (param >= kFirstWebLink && param <= kLastWebLink)
            return Request(Kind::OpenWebPage, param);
        break;
    case kMsgOpenCardManager:
        if (m_grid.IsAvailable(kCardManager))
            m_grid.SetState(kCardManager, ButtonState::Pressed);
        return Request(Kind::OpenCardManager, kCardManager);
    case kMsgCardManagerClosed:
        CardManagerClosed();
        break;
    case kMsgOfferFirstRunTip:
        return Request(Kind::OfferFirstRunTip);
    case kMsgSetUiScript:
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
    const std::optional<GridMessage> message =
        MouseMessage(button, m_grid.State(button), m_grid.MouseEnabled(button), action);
    return message ? HandleMessage(message->message, message->param) : WindowRequest{};
}

bool CalculatorModel::KeyPress(int key) {
    const std::optional<GridMessage> message = KeyMessage(key, m_grid.State(key));
    if (!message)
        return false;
    HandleMessage(message->message, message->param);
    return true;
}

void CalculatorModel::Select(int i) {
    if (i < 0 || i > kTax)
        return;
    m_grid.SetState(i, ButtonState::Pressed);
    if (i > kLastKey)
        m_inputLine = ChoiceText(i, m_grid, Job());
    if (KeepsCursor(i)) {
        m_cursorBlinking = true;
    } else {
        m_cursorBlinking = false;
        m_grid.MakeUnavailable(0, kLastKey);
    }
    SelectTransition(i);
    Refresh(i);
}

void CalculatorModel::Deselect(int i) {
    // The keys never deselect; 99 and above are commands, not choices.
    if (i <= kLastKey || i > kTax)
        return;
    m_grid.SetState(i, ButtonState::Available);
    m_inputLine.clear();
    if (i <= kCalculate || i == kTax)
        m_grid.MakeUnavailable(0, kLastKey);
    DeselectTransition(i);
    Refresh(i);
    if (i != kOtherItems)
        m_cursorBlinking = false;
}

bool CalculatorModel::CursorTick() {
    return m_cursorBlinking && ToggleCursor(m_inputLine);
}

bool CalculatorModel::HintTick() {
    return m_hint.Tick();
}

// ---- Helpers of the transitions -------------------------------------------------------------

void CalculatorModel::StartInput(InputSlot slot) {
    m_keypad.Open(slot);
    if (std::int32_t* field = SlotField(m_numbers, slot))
        *field = 0;
}

void CalculatorModel::EndInput(InputSlot slot) {
    if (std::int32_t* field = SlotField(m_numbers, slot))
        *field = 0;
    m_keypad.Close();
}

void CalculatorModel::Refresh(int i) {
    m_jobLine = BuildJobLine(Job(), IsSelected(kRunKey));
    if (RebuildsSummary(i) && IsSelected(kCalculate))
        m_summaryLine = pricing::SummaryLine(m_result, IsSelected(kOtherItems), IsSelected(kTax));
    else
        m_summaryLine.clear();
}

std::string CalculatorModel::TotalText(bool fiveGroupsOnly) const {
    pricing::QuoteResult shown = m_result;
    if (fiveGroupsOnly)
        shown.GrandTotal = shown.DesignTotal + shown.PlateTotal + shown.PrintTotal +
                           shown.PostPressTotal + shown.MaterialTotal;
    return pricing::TotalLine(shown, Job());
}

pricing::PaperChoice* CalculatorModel::TargetPaper() {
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
    return Shown(TooltipText(button, m_grid, m_locked));
}

} // namespace varokin::calcui
