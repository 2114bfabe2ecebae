// The window's commands around the calculation: clearing the screen, the price lock, price
// files, the settings dialog's result and the interface script.
#include "calcui/logic/calculator_model.h"
#include "platform/atomic_file.h"

namespace varokin::calcui {
namespace {

FileDialogRequest PriceFileDialog(const CalculatorModel& model, bool save) {
    FileDialogRequest request;
    request.save = save;
    request.filter = model.Shown("单价文件") + " (*.ini)";
    request.defaultExtension = "ini";
    request.confirmOverwrite = true;
    return request;
}

} // namespace

int PriceSettingsPage(int button) {
    switch (button) {
    case 102:
        return 1;
    case 103:
        return 2;
    case 104:
        return 5;
    case 105:
        return 7;
    case 106:
        return 15;
    case 107:
        return 14;
    case 108:
        return 17;
    default:
        return 0;
    }
}

void CalculatorModel::ClearScreen() {
    if (Tell("清除屏幕显示内容!", MessageIcon::Exclamation, MessageButtons::OkCancel) !=
        MessageAnswer::Ok) {
        m_grid.SetState(kClearScreen, ButtonState::Available);
        return;
    }
    m_grid.MakeUnavailable(0, kLastKey);
    m_grid.MakeAvailable(kPaperback, kSingleSheet);
    m_grid.MakeUnavailable(kFirstSizeStandard, 99);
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

void CalculatorModel::ImportPrices() {
    const auto path = AskFileName(PriceFileDialog(*this, false));
    if (!path)
        return;
    pricing::PriceTable imported = m_prices;
    const pricing::PriceLoadStatus status = imported.LoadFrom(*path);
    if (status == pricing::PriceLoadStatus::NotFound) {
        Tell("无法读取单价文件!", MessageIcon::Exclamation);
        return;
    }
    if (status != pricing::PriceLoadStatus::Loaded) {
        Tell(pricing::PriceLoadMessage(status, *path), MessageIcon::Exclamation);
        return;
    }
    m_prices = imported;
}

void CalculatorModel::ExportPrices() {
    const auto path = AskFileName(PriceFileDialog(*this, true));
    if (!path)
        return;
    const WriteStatus status = m_prices.SaveTo(*path);
    if (status != WriteStatus::Ok)
        Tell(std::string("单价文件保存失败!") + DescribeWriteFailure(status, *path),
             MessageIcon::Exclamation);
}

void CalculatorModel::PriceSettingsClosed(const std::optional<pricing::PriceTable>& confirmed) {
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
    if (script == m_script)
        return false;
    m_script = script;
    SetMessageScript(script);
    return true;
}

} // namespace varokin::calcui
