// A print job straight into a PDF file (A4, high resolution) whose Chinese text can be searched
// and copied: the frame's job on a PDF printer, the text layer repaired, the file replaced
// atomically.
#pragma once

#include "platform/atomic_file.h"
#include "quote/print/print_owner.h"

#include <QString>
#include <filesystem>

class QWidget;

namespace varokin::print {

enum class PdfStatus {
    Ok,
    NoOwner,    // nothing to draw
    CannotDraw, // the PDF printer could not be opened
    CannotWrite // the file could not be written (see write)
};

struct PdfResult {
    PdfStatus status = PdfStatus::Ok;
    WriteStatus write = WriteStatus::Ok;
    int pages = 0;
};

// Prints the owner's pages into path. documentName becomes the PDF's title.
PdfResult WritePdf(PrintOwner& owner, const std::filesystem::path& path,
                   const QString& documentName, QWidget* ownerWindow = nullptr);

} // namespace varokin::print
