// The calculator's two quote windows: 报价单 (99) over the job just priced, 历史报价 (101) over a
// history file the operator picks. Both are modal; when one closes it tells the calculator on
// the message path (1135 / 1136), which returns its button to normal.
#include "calcui/calc_dlg.h"
#include "quote/sheet_builder.h"
#include "quote/ui/quoter_info.h"
#include "quote/ui/sheet_dlg.h"
#include "quote/ui/sheet_session.h"

namespace varokin {
namespace {

// The grid's pressed buttons as the quote sheet asks for them.
class GridChoices : public quote::ChoiceSource {
public:
    explicit GridChoices(const calcui::CalculatorModel& model) : m_model(model) {}
    bool IsSelected(int id) const override { return m_model.IsSelected(id); }
    int FindSelected(int first, int last) const override {
        return m_model.FindSelected(first, last);
    }

private:
    const calcui::CalculatorModel& m_model;
};

} // namespace

void CCalcDlg::OpenQuoteSheet() {
    const GridChoices choices(m_model);
    quote::QuoteSheetInput input;
    input.calculator = &choices;
    input.numbers = quote::JobNumbersOf(m_model.Job());
    input.values = m_model.Result();
    input.quoterFile = quote::QuoterInfoFile(DataRootPath(), m_setup.profileName);
    input.script = m_model.Script();
    std::optional<quote::SheetSession> session = quote::OpenQuoteSheet(input);
    if (!session) {
        Receive(calcui::WindowMessage::QuoteSheetClosed);
        return;
    }
    quote::CQuoteSheetDlg sheet(std::move(*session), this);
    connect(&sheet, &quote::CSheetDlg::Closed, this,
            [this] { Receive(calcui::WindowMessage::QuoteSheetClosed); });
    sheet.exec();
}

void CCalcDlg::OpenHistoryViewer() {
    const UiScript script = m_model.Script();
    std::optional<quote::SheetSession> session;
    // Cancelling the file question opens nothing; a file that is no quote says why.
    if (const auto file = quote::AskHistoryFile(script))
        session = quote::OpenHistoryViewer(*file, script);
    if (!session) {
        Receive(calcui::WindowMessage::HistoryClosed);
        return;
    }
    quote::CHistoryViewerDlg viewer(std::move(*session), this);
    connect(&viewer, &quote::CSheetDlg::Closed, this,
            [this] { Receive(calcui::WindowMessage::HistoryClosed); });
    viewer.exec();
}

} // namespace varokin
