// The two modal sheet windows. CQuoteSheetDlg (报价单) shows a fresh quote from the calculator;
// CHistoryViewerDlg (历史记录 - path) shows a saved one. Both are a CSheetView over their
// session, print and preview through the print frame, export a PDF, save a history file, and
// emit Closed once when they close (the calculator turns it into its closed message).
#pragma once

#include "quote/print/pdf_export.h"
#include "quote/print/print_frame.h"
#include "quote/ui/sheet_print_owner.h"
#include "quote/ui/sheet_session.h"
#include "quote/ui/sheet_view.h"

#include <QDialog>
#include <memory>

class QPrintPreviewDialog;

namespace varokin::quote {

class CSheetDlg : public QDialog {
    Q_OBJECT
public:
    CSheetView& View() { return *m_view; }
    SheetSession& Session() { return m_session; }

    // 打印预览: the maximised preview window of the print frame (returned; it ends itself).
    QPrintPreviewDialog* Preview();
    // 打印: the print dialog, then one page; a print that fails is reported ("打印失败!", or
    // "无法打印到文件:" with the file and the reason).
    print::JobResult Print();
    // 导出PDF: asks for the file and writes the sheet as a PDF.
    print::PdfStatus ExportPdf();
    // 保存.
    // Saves through the session; a viewer saved under another name shows that name.
    SaveStatus Save() {
        const SaveStatus status = m_session.Save();
        setWindowTitle(QString::fromStdString(m_session.Title()));
        return status;
    }
    // Replaces the system print dialog of 打印 (tests).
    void SetPrintDialog(print::PrintDialogRunner runner) { m_printDialog = std::move(runner); }

signals:
    // The window closed (emitted once).
    void Closed();

protected:
    CSheetDlg(SheetSession session, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void OnCommand(SheetCommand command);
    // Owner, document name and failure messages in the sheet's script for a print or preview.
    void PrepareFrame(print::CPrintFrame& frame);

    SheetSession m_session;
    CSheetView* m_view = nullptr;
    SheetPrintOwner m_printOwner;
    print::PrintDialogRunner m_printDialog = print::RunSystemPrintDialog;
    bool m_closed = false;
};

class CQuoteSheetDlg : public CSheetDlg {
    Q_OBJECT
public:
    // The window over an opened quote sheet (OpenQuoteSheet).
    CQuoteSheetDlg(SheetSession session, QWidget* parent = nullptr);
};

class CHistoryViewerDlg : public CSheetDlg {
    Q_OBJECT
public:
    // The window over an opened history file (OpenHistoryViewer).
    CHistoryViewerDlg(SheetSession session, QWidget* parent = nullptr);
};

} // namespace varokin::quote
