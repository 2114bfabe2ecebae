#include "quote/print/print_frame.h"

#include "platform/atomic_file.h"
#include "quote/pdf_text.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace varokin::print {
namespace {

int g_liveFrames = 0;

// The printer's page range as first..last, cut to the document's pages.
std::pair<int, int> PagesToPrint(const QPrinter& printer, int pageCount, bool preview) {
    int first = 1;
    int last = pageCount;
    if (!preview && printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    return {first, last};
}

// "Print to file" from the print dialog writes a PDF whose text layer Qt maps partly to radicals;
// the file is repaired in place (same length), so that its text reads as it was drawn.
void RepairPrintedPdf(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const std::filesystem::path file = printer.outputFileName().toStdString();
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (bytes && quote::RepairPdfToUnicode(*bytes) > 0)
        WriteFileAtomically(file, *bytes);
}

} // namespace

bool RunSystemPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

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
    const auto [first, last] = PagesToPrint(printer, std::max(info.pageCount, 0), info.preview);
    // A PDF printer makes no copies of its own.
    const int copies =
        info.preview || printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    int drawn = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            if (!m_frame.Owner())
                break;
            if (drawn > 0)
                printer.newPage();
            info.currentPage = page;
            painter.save();
            owner->PrintPage(painter, info);
            painter.restore();
            ++drawn;
        }
    }
    if (m_frame.Owner())
        owner->EndPrinting(painter, info);
    painter.end();
    return {JobStatus::Printed, drawn};
}

CPrintFrame::CPrintFrame() : m_view(std::make_unique<CPrintView>(*this)) {
    m_previous = QApplication::activeWindow();
    ++g_liveFrames;
}

CPrintFrame::~CPrintFrame() {
    --g_liveFrames;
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

void CPrintFrame::End() {
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
}

JobResult CPrintFrame::Print() {
    m_view->SetDirectPrint(true);
    if (!Owner()) {
        End();
        return {JobStatus::NoOwner, 0};
    }
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(Title());
    if (!m_runDialog || !m_runDialog(*m_printer, m_ownerWindow)) {
        End();
        return {JobStatus::Cancelled, 0};
    }
    const JobResult result = m_view->RunJob(*m_printer);
    if (result.status == JobStatus::Printed)
        RepairPrintedPdf(*m_printer);
    End();
    return result;
}

JobResult CPrintFrame::PrintTo(QPrinter& printer) {
    m_view->SetDirectPrint(true);
    const JobResult result = m_view->RunJob(printer);
    End();
    return result;
}

QPrintPreviewDialog* CPrintFrame::Preview() {
    m_view->SetDirectPrint(false);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(Title());
    m_preview = new QPrintPreviewDialog(m_printer.get(), m_ownerWindow);
    m_preview->setWindowTitle(Title());
    m_preview->setWindowModality(Qt::ApplicationModal);
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        // The preview's own print button prints directly from the same pages.
        const JobResult result = m_view->RunJob(*printer);
        emit PreviewPainted(result.pagesPrinted);
    });
    connect(m_preview, &QDialog::finished, this, [this] { End(); });
    m_preview->showMaximized();
    return m_preview;
}

} // namespace varokin::print
