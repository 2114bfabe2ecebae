#include "quote/print/pdf_export.h"

#include "platform/atomic_file.h"
#include "quote/pdf_text.h"
#include "quote/print/print_frame.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace varokin::print {

PdfResult WritePdf(PrintOwner& owner, const std::filesystem::path& path,
                   const QString& documentName, QWidget* ownerWindow) {
    // QPrinter writes a file of its own; its bytes then replace the target in one step, so a
    // failed export never leaves half a PDF where the operator asked for one. The draft sits
    // beside the target under our temporary name, so a killed export leaves nothing that the
    // next write into that folder does not remove.
    std::filesystem::path draftPath = TemporaryPathBeside(path);
    draftPath += ".pdf";
    const TemporaryFileRemover remover{draftPath};
    const QString draft = QString::fromStdString(draftPath.string());
    JobResult job;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(draft);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setDocName(documentName);
        printer.setCreator(QStringLiteral("Varokin"));
        auto* frame = new CPrintFrame; // ends itself
        frame->SetOwner(&owner, ownerWindow);
        job = frame->PrintTo(printer);
    }
    if (job.status == JobStatus::NoOwner)
        return {PdfStatus::NoOwner};
    if (job.status == JobStatus::CannotPrint) // the draft could not be made in the folder
        return {PdfStatus::CannotWrite, WriteStatus::CannotWrite};
    if (job.status != JobStatus::Printed)
        return {PdfStatus::CannotDraw};
    QFile file(draft);
    if (!file.open(QIODevice::ReadOnly))
        return {PdfStatus::CannotDraw};
    const QByteArray drawn = file.readAll();
    std::string bytes(drawn.constData(), static_cast<std::size_t>(drawn.size()));
    // So that the PDF's text reads "费用明细", not "费⽤明细", when searched or copied.
    quote::RepairPdfToUnicode(bytes);
    const WriteStatus status = WriteFileAtomically(path, bytes);
    if (status != WriteStatus::Ok)
        return {PdfStatus::CannotWrite, status, job.pagesPrinted};
    return {PdfStatus::Ok, WriteStatus::Ok, job.pagesPrinted};
}

} // namespace varokin::print
