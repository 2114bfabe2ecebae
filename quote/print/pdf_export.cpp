#include "quote/print/pdf_export.h"

#include "quote/pdf_draft.h"
#include "quote/print/print_frame.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace varokin::print {

PdfResult WritePdf(PrintOwner& owner, const std::filesystem::path& path,
                   const QString& documentName, QWidget* ownerWindow) {
    // QPrinter writes a file of its own, which then replaces the target in one step, so a
    // failed export never leaves half a PDF where the operator asked for one.
    const quote::PdfDraft draftFile(path);
    const QString draft = QString::fromStdString(draftFile.Path().string());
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
    const quote::PdfDraftResult published = draftFile.Publish();
    if (published.status == quote::PdfDraftStatus::Incomplete)
        return {PdfStatus::CannotDraw};
    if (published.status == quote::PdfDraftStatus::CannotWrite)
        return {PdfStatus::CannotWrite, published.write, job.pagesPrinted};
    return {PdfStatus::Ok, WriteStatus::Ok, job.pagesPrinted};
}

} // namespace varokin::print
