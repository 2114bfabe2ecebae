#include "cli/quote/sheet_render.h"

#include "platform/qt/fonts.h"
#include "quote/pdf_draft.h"
#include "quote/sheet_layout.h"
#include "quote/sheet_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace varokin::quotecli {
namespace {

// Fonts and painting need an application object. The tool never shows a window, so without
// one it starts an offscreen one for the rest of the run (never destroyed: Qt must outlive
// every font and painter, up to the process's exit).
void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "varokin-quote";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    // Qt's application object takes the user's locale for everything; numbers keep their
    // decimal point, as in the program's own main().
    std::setlocale(LC_NUMERIC, "C");
    InstallFontSubstitutions();
}

RenderResult Write(const std::filesystem::path& path, const QByteArray& bytes) {
    const WriteStatus status =
        WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
    if (status != WriteStatus::Ok)
        return {RenderStatus::CannotWrite, status};
    return {};
}

} // namespace

RenderResult WriteSheetPdf(const std::filesystem::path& path, const quote::QuoteSheetData& data,
                           UiScript script) {
    EnsureGuiApplication();
    // QPrinter writes to a file of its own, which then replaces the target in one step.
    const quote::PdfDraft draftFile(path);
    const QString draft = QString::fromStdString(draftFile.Path().string());
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(draft);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setDocName(QString::fromUtf8(ToUiScript("报价单", script)));
        printer.setCreator(QStringLiteral("Varokin"));
        QPainter painter;
        if (!painter.begin(&printer))
            return {RenderStatus::CannotDraw};
        // The window's print scale: device units across the printable width over the window's
        // client width, here the 600-pixel reference.
        const double s = quote::PrintScale(printer.width(), quote::kReferenceWidth);
        quote::PaintQuoteSheet(painter, data, quote::SheetFields::Drawn, quote::PaperPaint(s),
                               script);
        if (!painter.end())
            return {RenderStatus::CannotDraw};
    }
    const quote::PdfDraftResult published = draftFile.Publish();
    if (published.status == quote::PdfDraftStatus::Incomplete)
        return {RenderStatus::CannotDraw};
    if (published.status == quote::PdfDraftStatus::CannotWrite)
        return {RenderStatus::CannotWrite, published.write};
    return {};
}

RenderResult WriteSheetPng(const std::filesystem::path& path, const quote::QuoteSheetData& data,
                           UiScript script) {
    EnsureGuiApplication();
    QImage image(quote::kReferenceWidth, quote::kSheetHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        quote::PaintQuoteSheet(painter, data, quote::SheetFields::Drawn, quote::ScreenPaint(0),
                               script);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {RenderStatus::CannotDraw};
    return Write(path, bytes);
}

std::string DescribeRender(const RenderResult& result) {
    switch (result.status) {
    case RenderStatus::Ok:
        return {};
    case RenderStatus::NotAvailable:
        return "this varokin-quote was built without Qt's GUI modules and cannot draw sheets";
    case RenderStatus::CannotDraw:
        return "the sheet could not be drawn";
    case RenderStatus::CannotWrite:
        return std::string("cannot write: ") + DescribeWriteStatus(result.write);
    }
    return {};
}

} // namespace varokin::quotecli
