/*
 * Runs print jobs for a PrintOwner through short-lived CPrintFrame objects. A frame holds the
 * owner, prepares a QPrinter, runs the dialog or the preview and hands the job to its CPrintView.
 * RunJob drives BeginPrinting, PrintPage and EndPrinting on one QPainter. PrintJob wraps RunJob so
 * that a print to a PDF file is written through a PdfDraft before it replaces the target. Print,
 * PrintTo and the preview's finished signal each lead to End, which schedules the frame's
 * deletion. A file-wide count rises in the constructor and falls in the destructor.
 */
#include "quote/print/print_frame.h"

#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "quote/pdf_draft.h"

#include <QApplication>
#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

namespace varokin::print {
namespace {

// Frames constructed and not yet destroyed; tests read it through LiveFrames to see that each
// job's frame went away.
int g_liveFrames = 0;

// The printer's page range as first..last, cut to the document's pages.
std::pair<int, int> PagesToPrint(const QPrinter& printer, int pageCount, bool preview) {
    // The preview ignores the range and shows every page. Examples: 3 pages with range 2..3 gives
    // 2..3; 1 page with range 1..9 gives 1..1; 1 page with range 5..9 gives 5..1, an empty range,
    // so nothing is drawn. A toPage of 0 keeps the document's last page.
    int first = 1;
    int last = pageCount;
    if (!preview && printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    return {first, last};
}

// The preview draws its pages on a picture engine; its print button draws them on the printer.
bool DrawsPreviewPages(QPrinter& printer) {
    // A null engine counts as not the preview.
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

} // namespace

bool JobFailed(const JobResult& result) {
    return result.status == JobStatus::CannotPrint || result.status == JobStatus::Failed;
}

// An empty outputFile means a printer, which gets only the generic message. A file adds its path
// on the next line and, when a write reason is known, that reason on the line after.
void ReportPrintFailure(const JobResult& result, UiScript script) {
    if (!JobFailed(result))
        return;
    if (result.outputFile.empty()) {
        ShowMessage(ToUiScript(kPrintFailedMessage, script), MessageIcon::Exclamation);
        return;
    }
    std::string text =
        ToUiScript(kCannotPrintToFileMessage, script) + "\n" + result.outputFile.string();
    if (result.write != WriteStatus::Ok)
        text += "\n" + std::string(DescribeWriteStatus(result.write));
    ShowMessage(text, MessageIcon::Exclamation);
}

// Control characters and the listed characters become '_', so "a/b:c" gives "a_b_c". An empty
// name, or one starting with '.', gets "print" in front, so ".x" becomes "print.x" instead of a
// hidden name.
std::filesystem::path DefaultPrintFile(const QString& documentName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = documentName.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("print"));
    return std::filesystem::path((folder + u'/' + name + QStringLiteral(".pdf")).toStdString());
}

bool RunSystemPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

// NoOwner is returned before the painter opens. CannotPrint means the painter could not begin on
// the printer; for a PDF, that happens when its file cannot be created.
JobResult CPrintView::RunJob(QPrinter& printer) {
    PrintOwner* owner = m_frame.Owner();
    if (!owner)
        return {JobStatus::NoOwner, 0};
    QPainter painter;
    if (!painter.begin(&printer))
        return {JobStatus::CannotPrint, 0};
    PrintJobInfo info;
    info.preview = !m_directPrint;
    info.pageRect = QRect(0, 0, printer.width(), printer.height());
    info.resolution = printer.resolution();
    owner->BeginPrinting(painter, info);
    // A negative page count from the owner is taken as zero pages.
    const auto [first, last] = PagesToPrint(printer, std::max(info.pageCount, 0), info.preview);
    // A PDF printer makes no copies of its own.
    const int copies =
        info.preview || printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // Example: a PDF printer with copyCount 2 and a one-page document draws page 1 twice, so drawn
    // ends at 2 and the file has two pages. A printer that makes its own copies gets each page
    // once.
    int drawn = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            // The owner's window may close while pages are drawn; after that no page is asked for,
            // in this copy or the next.
            if (!m_frame.Owner())
                break;
            // newPage goes only between pages, because the printer already holds the first page
            // when the painter begins.
            if (drawn > 0)
                printer.newPage();
            info.currentPage = page;
            // save and restore stop one page's pen, font or transform from reaching the next.
            painter.save();
            owner->PrintPage(painter, info);
            painter.restore();
            ++drawn;
        }
    }
    // EndPrinting is skipped when the owner's window went away during the job.
    if (m_frame.Owner())
        owner->EndPrinting(painter, info);
    // The printer (or its spool file) may refuse the pages only when the job is closed.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return {JobStatus::Failed, drawn};
    return {JobStatus::Printed, drawn};
}

// Non-PDF output, or a PDF without a file name, runs directly. Otherwise the printer writes the
// draft during the job and is pointed back at the target afterwards. outputFile is set on every
// PDF result, so a report names the target even when the draft could not be opened. The draft file
// is removed when this returns.
JobResult CPrintView::PrintJob(QPrinter& printer) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return RunJob(printer);
    const std::filesystem::path outputFile = target.toStdString();
    const quote::PdfDraft draft(outputFile);
    printer.setOutputFileName(QString::fromStdString(draft.Path().string()));
    JobResult result = RunJob(printer);
    printer.setOutputFileName(target);
    result.outputFile = outputFile;
    if (result.status != JobStatus::Printed)
        return result;
    const quote::PdfDraftResult published = draft.Publish();
    // A draft without its trailer becomes Failed with CannotWrite, because the pages never reached
    // the target.
    if (published.status == quote::PdfDraftStatus::Incomplete) {
        result.status = JobStatus::Failed;
        result.write = WriteStatus::CannotWrite;
    } else if (published.status == quote::PdfDraftStatus::CannotWrite) {
        result.status = JobStatus::Failed;
        result.write = published.write;
    }
    return result;
}

// The active window is taken before the frame opens any dialog, so the destructor gives activation
// back to that window.
CPrintFrame::CPrintFrame() : m_view(std::make_unique<CPrintView>(*this)) {
    m_previous = QApplication::activeWindow();
    ++g_liveFrames;
}

CPrintFrame::~CPrintFrame() {
    --g_liveFrames;
    // m_preview is a QPointer, so it is null if the dialog was already deleted.
    if (m_preview)
        delete m_preview.data();
    // The window that was active before the frame gets the activation back.
    if (m_previous && m_previous->isVisible()) {
        m_previous->raise();
        m_previous->activateWindow();
    }
}

int CPrintFrame::LiveFrames() {
    return g_liveFrames;
}

// m_ownerWindowGiven tells a frame that never had a window from one whose window was destroyed,
// because the QPointer reads null in both cases.
void CPrintFrame::SetOwner(PrintOwner* owner, QWidget* ownerWindow) {
    m_owner = owner;
    m_ownerWindow = ownerWindow;
    m_ownerWindowGiven = ownerWindow != nullptr;
}

PrintOwner* CPrintFrame::Owner() const {
    // An owner whose window has gone draws nothing more.
    if (m_ownerWindowGiven && !m_ownerWindow)
        return nullptr;
    return m_owner;
}

QString CPrintFrame::Title() const {
    return QString::fromLatin1(m_view->DirectPrint() ? kPrintTitle : kPreviewTitle);
}

// Order of choice: the name set on the frame, then the owner window's non-empty title, then the
// frame's title.
QString CPrintFrame::DocumentName() const {
    if (!m_docName.isEmpty())
        return m_docName;
    if (m_ownerWindow && !m_ownerWindow->windowTitle().isEmpty())
        return m_ownerWindow->windowTitle();
    return Title();
}

void CPrintFrame::PreparePrinter(QPrinter& printer) const {
    const QString name = DocumentName();
    printer.setDocName(name);
    // Without a system printer the printer writes a PDF: propose where. With one, a file name
    // would turn the job into a print to file, so the dialog builds its proposal from the
    // document name alone.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(QString::fromStdString(DefaultPrintFile(name).string()));
}

void CPrintFrame::Report(const JobResult& result) const {
    if (!JobFailed(result))
        return;
    if (m_reportFailure)
        m_reportFailure(result);
    else
        ReportPrintFailure(result, MessageScript());
}

// Deletion waits for the event loop, so the caller can still read Print's result after it returns.
// The flag stops a second End from scheduling a second deletion.
void CPrintFrame::End() {
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
}

// The owner is checked before the printer and dialog exist, so an owner whose window is gone never
// sees a dialog. Every return path calls End.
JobResult CPrintFrame::Print() {
    m_view->SetDirectPrint(true);
    if (!Owner()) {
        End();
        return {JobStatus::NoOwner, 0};
    }
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreparePrinter(*m_printer);
    // A frame with no runner behaves as if the dialog was cancelled.
    if (!m_runDialog || !m_runDialog(*m_printer, m_ownerWindow)) {
        End();
        return {JobStatus::Cancelled, 0};
    }
    const JobResult result = m_view->PrintJob(*m_printer);
    Report(result);
    End();
    return result;
}

// No dialog, no draft and no report: the caller owns the printer and its file and acts on the
// result.
JobResult CPrintFrame::PrintTo(QPrinter& printer) {
    m_view->SetDirectPrint(true);
    const JobResult result = m_view->RunJob(printer);
    End();
    return result;
}

QPrintPreviewDialog* CPrintFrame::Preview() {
    m_view->SetDirectPrint(false);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreparePrinter(*m_printer);
    m_preview = new QPrintPreviewDialog(m_printer.get(), m_ownerWindow);
    m_preview->setWindowTitle(Title());
    m_preview->setWindowModality(Qt::ApplicationModal);
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        // The one signal serves both the preview's pages (a Picture engine) and the preview's
        // print button (the real printer).
        if (DrawsPreviewPages(*printer)) {
            const JobResult result = m_view->RunJob(*printer);
            emit PreviewPainted(result.pagesPrinted);
            return;
        }
        // The preview's own print button: the same pages as a real print, checked and repaired
        // the same way.
        m_view->SetDirectPrint(true);
        // Direct printing is on only for this job, so RunJob honours the page range and copies; it
        // is switched off again for the next preview repaint.
        const JobResult result = m_view->PrintJob(*printer);
        m_view->SetDirectPrint(false);
        Report(result);
        emit PreviewPrinted(result);
    });
    // However the preview closes, its finished signal ends the frame.
    connect(m_preview, &QDialog::finished, this, [this] { End(); });
    m_preview->showMaximized();
    return m_preview;
}

} // namespace varokin::print
