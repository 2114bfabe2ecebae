// What the calculator's model asks of its window: the dialogs, the other windows, the browser,
// minimising and quitting. The quote sheet and the history viewer are in calc_dlg_quote.cpp; the
// card manager arrives with its own window; until then its button only takes its states.
#include "calcui/calc_dlg.h"
#include "calcui/logic/run_dialogs.h"
#include "calcui/tip/help_open.h"
#include "calcui/tip/tip_dlg.h"
#include "cards/card_backup.h"
#include "cards/card_store.h"
#include "cards/ui/card_manager_dlg.h"
#include "platform/folders.h"
#include "settings/edit_prices.h"

#include <optional>

namespace varokin {

void CCalcDlg::Perform(const calcui::WindowRequest& asked) {
    using Kind = calcui::WindowRequest::Kind;
    const calcui::WindowRequest request = calcui::RunDialogs(m_model, asked);
    switch (request.kind) {
    case Kind::OpenPriceSettings:
        OpenPriceSettings(request.settingsPage);
        break;
    case Kind::OpenWebPage:
        OpenHelpPage();
        break;
    case Kind::Minimize:
        showMinimized();
        break;
    case Kind::Close:
        RequestQuit();
        break;
    case Kind::OfferFirstRunTip:
        OfferFirstRunTip();
        break;
    case Kind::OpenQuoteSheet:
        OpenQuoteSheet();
        break;
    case Kind::OpenHistory:
        OpenHistoryViewer();
        break;
    case Kind::OpenCardManager:
        OpenCardManager();
        break;
    case Kind::ShowMessage:
    case Kind::Ask:
    case Kind::AskFileName:
    case Kind::None:
        break; // the dialogs ran above
    }
}

void CCalcDlg::OpenCardManager() {
    if (!m_cardManager) {
        const std::filesystem::path root = DataRootPath();
        const UiScript script = m_model.Script();
        m_cardManager = new cardui::CCardManagerDlg(this);
        m_cardManager->Create(
            {cards::StorePathIn(root, script), cards::BackupFolder(root, script), script},
            m_setup.programFolder);
        connect(m_cardManager, &cardui::CCardManagerDlg::Closed, this,
                [this] { Receive(calcui::WindowMessage::CardManagerClosed); });
    }
    m_cardManager->OpenAt(geometry().topLeft());
}

cardui::CCardManagerDlg* CCalcDlg::CardManager() const {
    return m_cardManager;
}

std::filesystem::path CCalcDlg::DataRootPath() const {
    return m_setup.dataRoot.empty() ? DataRoot() : m_setup.dataRoot;
}

void CCalcDlg::OpenPriceSettings(int group) {
    // The dialog edits a copy; a confirmed copy is already in the profile's price file when
    // the dialog returns, and prices the next job from now on.
    pricing::PriceTable edited = m_model.Prices();
    const auto outcome = settings::EditPricesAtGroup(this, group, edited, m_setup.profileName,
                                                     m_model.Script(), DataRootPath());
    m_model.PriceSettingsClosed(outcome ? std::optional(edited) : std::nullopt);
    RefreshTooltips();
}

void CCalcDlg::OpenHelpPage() {
    TipOptions options{DataRootPath(), m_setup.profileName, m_setup.programFolder};
    varokin::OpenHelpPage(TipSettingsFile(options), m_model.Script(), m_setup.programFolder);
}

CTipDlg* CCalcDlg::FirstRunTip() const {
    return m_tip;
}

void CCalcDlg::OfferFirstRunTip() {
    TipOptions options{DataRootPath(), m_setup.profileName, m_setup.programFolder, m_model.Script(),
                       &MessageSink()};
    m_tip = ShowFirstRunTipIfWanted(this, options);
}

} // namespace varokin
