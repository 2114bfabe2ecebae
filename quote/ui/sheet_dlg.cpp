#include "quote/ui/sheet_dlg.h"

#include "platform/atomic_file.h"
#include "quote/print/pdf_export.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrintPreviewDialog>

namespace varokin::quote {

CSheetDlg::CSheetDlg(SheetSession session, QWidget* parent)
    : QDialog(parent), m_session(std::move(session)),
      m_printOwner(m_session, [this] { return m_view ? m_view->width() : kSheetClientWidth; }) {
    setModal(true);
    setWindowTitle(QString::fromStdString(m_session.Title()));
    // The window's own colour while it is open; the calculator stays white.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kSheetDialogColor);
    setPalette(palette);
    m_view = new CSheetView(m_session, this);
    resize(kSheetClientWidth, kSheetClientHeight);
    m_view->resize(size());
    connect(m_view, &CSheetView::Command, this, &CSheetDlg::OnCommand);
    m_view->LoadBoxes();
}

void CSheetDlg::OnCommand(SheetCommand command) {
    switch (command) {
    case SheetCommand::Preview:
        Preview();
        break;
    case SheetCommand::Print:
        Print();
        break;
    case SheetCommand::ExportPdf:
        ExportPdf();
        break;
    case SheetCommand::Save:
        Save();
        break;
    case SheetCommand::Close:
        close();
        break;
    }
}

void CSheetDlg::PrepareFrame(print::CPrintFrame& frame) {
    frame.SetOwner(&m_printOwner, this);
    // The print queue and a print to file carry the name 导出PDF proposes, not the window's title
    // (the viewer's title holds a path).
    frame.SetDocumentName(QString::fromStdString(m_session.DocumentName()));
    const UiScript script = m_session.Script();
    frame.SetFailureReporter(
        [script](const print::JobResult& result) { print::ReportPrintFailure(result, script); });
}

QPrintPreviewDialog* CSheetDlg::Preview() {
    auto* frame = new print::CPrintFrame; // ends itself with the preview
    PrepareFrame(*frame);
    return frame->Preview();
}

print::JobResult CSheetDlg::Print() {
    auto* frame = new print::CPrintFrame; // ends itself with the job
    PrepareFrame(*frame);
    frame->SetPrintDialog(m_printDialog);
    return frame->Print();
}

print::PdfStatus CSheetDlg::ExportPdf() {
    const auto file = m_session.AskPdfFile();
    if (!file)
        return print::PdfStatus::Ok;
    const print::PdfResult result = print::WritePdf(m_printOwner, *file, windowTitle(), this);
    if (result.status == print::PdfStatus::CannotWrite)
        m_session.ReportPdfFailure(*file, DescribeWriteStatus(result.write));
    else if (result.status != print::PdfStatus::Ok)
        m_session.ReportPdfFailure(*file, {});
    return result.status;
}

void CSheetDlg::closeEvent(QCloseEvent* event) {
    if (!m_closed && !m_session.RequestClose().close) {
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        emit Closed();
    }
    event->accept();
    // Ends the modal loop; QDialog's own close handling would go round through reject().
    done(QDialog::Accepted);
}

void CSheetDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_view->resize(size()); // the view is the whole client area
}

void CSheetDlg::reject() {
    // Escape and the close box take the same way as 关闭.
    close();
}

void CSheetDlg::keyPressEvent(QKeyEvent* event) {
    // Enter neither closes the window nor moves the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

CQuoteSheetDlg::CQuoteSheetDlg(SheetSession session, QWidget* parent)
    : CSheetDlg(std::move(session), parent) {}

CHistoryViewerDlg::CHistoryViewerDlg(SheetSession session, QWidget* parent)
    : CSheetDlg(std::move(session), parent) {}

} // namespace varokin::quote
