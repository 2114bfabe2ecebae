// The window's commands around the calculation: clearing the screen, the price lock, price
// files, the settings dialog's result and the interface script.
#include "calcui/logic/calculator_model.h"
#include "platform/atomic_file.h"

#include <new>

namespace varokin::calcui {
namespace {

// Import and export share this request; only export opens a save dialog. The question travels with
// the request so that FileChosen can later route the chosen path to ImportPricesFrom or
// ExportPricesTo.
WindowRequest PriceFileRequest(const CalculatorModel& model, Question question) {
    WindowRequest request;
    request.kind = WindowRequest::Kind::AskFileName;
    request.button = question == Question::ImportPrices ? kImportPrices : kExportPrices;
    request.question = question;
    request.fileDialog.save = question == Question::ExportPrices;
    request.fileDialog.filter = model.Shown("单价文件") + " (*.ini)";
    request.fileDialog.defaultExtension = "ini";
    request.fileDialog.confirmOverwrite = true;
    return request;
}

} // namespace

// Maps a price button to the dialog group it opens on. For example, 装订单价 (105) opens on group 7,
// the first binding price. Any other button, import and export included, gives 0.
int PriceSettingsPage(int button) {
    // The groups of the price settings dialog (1..17) the price buttons open it on.
    constexpr int kDesignGroup = 1;          // 设计单价
    constexpr int kColourPlatesGroup = 2;    // 彩色制版单价
    constexpr int kFourColourPrintGroup = 5; // 四色印工单价
    constexpr int kFoldingGroup = 7;         // 折页单价, the first of the binding prices
    constexpr int kPsPlateGroup = 14;        // PS版单价
    constexpr int kImportedPaperGroup = 15;  // 进口纸单价
    constexpr int kTaxGroup = 17;            // 税率
    switch (button) {
    case kDesignPrices:
        return kDesignGroup;
    case kPlatePrices:
        return kColourPlatesGroup;
    case kPrintPrices:
        return kFourColourPrintGroup;
    case kBindingPrices:
        return kFoldingGroup;
    case kPaperPrices:
        return kImportedPaperGroup;
    case kPlateMaterialPrices:
        return kPsPlateGroup;
    case kTaxRate:
        return kTaxGroup;
    default:
        return 0;
    }
}

// The screen is only asked about here; nothing changes until the answer comes back through Answer
// to ClearScreenAnswered.
WindowRequest CalculatorModel::ClearScreen() {
    WindowRequest request;
    request.kind = WindowRequest::Kind::Ask;
    request.button = kClearScreen;
    request.text = Shown("清除屏幕显示内容!");
    request.icon = MessageIcon::Exclamation;
    request.buttons = MessageButtons::OkCancel;
    request.question = Question::ClearScreen;
    return request;
}

void CalculatorModel::ClearScreenAnswered(bool ok) {
    // On cancel, the 全部清除 button is made available again, so it can be clicked once more.
    if (!ok) {
        m_grid.SetState(kClearScreen, ButtonState::Available);
        return;
    }
    // The guide restarts at the product form: keys 0-11 closed, forms 12-15 open, everything from
    // 16 to 报价单 (99) closed. History is opened, and 全部清除 closes itself until something is chosen
    // again.
    m_grid.MakeUnavailable(kFirstDigit, kLastKey);
    m_grid.MakeAvailable(kPaperback, kSingleSheet);
    m_grid.MakeUnavailable(kFirstSizeStandard, kQuoteSheet);
    m_grid.SetState(kHistory, ButtonState::Available);
    m_grid.SetState(kClearScreen, ButtonState::Unavailable);
    m_jobLine.clear();
    m_inputLine.clear();
    m_summaryLine.clear();
    // Nothing is left to type into.
    m_keypad.Close();
    m_cursorBlinking = false;
    StartHint(kFirstHint);
}

void CalculatorModel::SetPricesLocked(bool locked) {
    // Locking puts the price buttons 102..110 and the lock 111 into one state. Only 102..110 also
    // lose their mouse flag; 111 keeps its flag, so a double-click can still unlock it.
    m_locked = locked;
    const ButtonState state = locked ? ButtonState::Unavailable : ButtonState::Available;
    for (int i = kFirstPriceButton; i <= kExportPrices; ++i) {
        m_grid.SetState(i, state);
        m_grid.SetMouseEnabled(i, !locked);
    }
    m_grid.SetState(kPriceLock, state);
}

void CalculatorModel::ToggleLock() {
    SetPricesLocked(!m_locked);
}

WindowRequest CalculatorModel::ImportPrices() {
    return PriceFileRequest(*this, Question::ImportPrices);
}

WindowRequest CalculatorModel::ExportPrices() {
    return PriceFileRequest(*this, Question::ExportPrices);
}

WindowRequest CalculatorModel::ImportPricesFrom(const std::filesystem::path& file) {
    // The file is loaded into a copy, so a failed or partial load never changes m_prices. The copy
    // replaces the table only when the status is Loaded.
    pricing::PriceTable imported = m_prices;
    pricing::PriceLoadStatus status = pricing::PriceLoadStatus::NotFound;
    try {
        status = imported.LoadFrom(file);
    } catch (const std::bad_alloc&) {
        // The copy being filled goes; the table in use was never touched.
        Tell("内存不足，无法导入单价文件 " + file.string(), MessageIcon::Exclamation);
        return TakeRequest();
    }
    // A missing file gets a fixed message; every other failed status gets the text
    // PriceLoadMessage builds for it and the file.
    if (status == pricing::PriceLoadStatus::NotFound) {
        Tell("无法读取单价文件!", MessageIcon::Exclamation);
        return TakeRequest();
    }
    if (status != pricing::PriceLoadStatus::Loaded) {
        Tell(pricing::PriceLoadMessage(status, file), MessageIcon::Exclamation);
        return TakeRequest();
    }
    m_prices = imported;
    return {};
}

WindowRequest CalculatorModel::ExportPricesTo(const std::filesystem::path& file) {
    // Unlike import, export writes the table in use directly and returns TakeRequest on success as
    // well.
    const WriteStatus status = m_prices.SaveTo(file);
    if (status != WriteStatus::Ok)
        Tell(std::string("单价文件保存失败!") + DescribeWriteFailure(status, file),
             MessageIcon::Exclamation);
    return TakeRequest();
}

WindowRequest CalculatorModel::Answer(Question question, MessageAnswer answer) {
    // Only the clear-screen question is handled here; any answer other than Ok counts as cancel.
    if (question == Question::ClearScreen)
        ClearScreenAnswered(answer == MessageAnswer::Ok);
    return {};
}

WindowRequest CalculatorModel::FileChosen(Question question,
                                          const std::optional<std::filesystem::path>& file) {
    // A dialog closed without a file leaves everything unchanged.
    if (!file)
        return {};
    switch (question) {
    case Question::ImportPrices:
        return ImportPricesFrom(*file);
    case Question::ExportPrices:
        return ExportPricesTo(*file);
    case Question::ClearScreen:
    case Question::None:
        break;
    }
    return {};
}

void CalculatorModel::PriceSettingsClosed(const std::optional<pricing::PriceTable>& confirmed) {
    // The lock is put back whether the dialog was confirmed or cancelled.
    if (confirmed)
        m_prices = *confirmed;
    SetPricesLocked(true);
}

void CalculatorModel::QuoteSheetClosed() {
    m_grid.SetState(kQuoteSheet, ButtonState::Available);
}

void CalculatorModel::HistoryClosed() {
    m_grid.SetState(kHistory, ButtonState::Available);
}

void CalculatorModel::CardManagerClosed() {
    m_grid.SetState(kCardManager, ButtonState::Available);
}

bool CalculatorModel::SetScript(UiScript script) {
    // Returns true only when the script actually changes, so the caller can skip a redraw when it
    // is the same.
    if (script == m_script)
        return false;
    m_script = script;
    return true;
}

} // namespace varokin::calcui
