// The file a printer writes a PDF into before the PDF replaces its target: beside the target
// under our temporary name (so a killed run leaves nothing that the next write into that folder
// does not remove), then checked, its text layer repaired and put in place in one step.
#pragma once

#include "platform/atomic_file.h"

#include <filesystem>

namespace varokin::quote {

enum class PdfDraftStatus {
    Published,   // the target holds the repaired PDF
    Incomplete,  // the draft is missing, unreadable or lacks its trailer (a short write)
    CannotWrite, // the target could not be replaced (see PdfDraftResult::write)
};
struct PdfDraftResult {
    PdfDraftStatus status = PdfDraftStatus::Published;
    WriteStatus write = WriteStatus::Ok;
};

// One draft for target; the draft file is removed when this goes, however the drawing ended.
class PdfDraft {
public:
    explicit PdfDraft(const std::filesystem::path& target);
    PdfDraft(const PdfDraft&) = delete;
    PdfDraft& operator=(const PdfDraft&) = delete;
    ~PdfDraft();

    // Where the printer writes.
    const std::filesystem::path& Path() const { return m_draft; }
    // Reads the finished draft, repairs its text layer (RepairPdfToUnicode) and replaces the
    // target with it atomically.
    PdfDraftResult Publish() const;

private:
    std::filesystem::path m_target;
    std::filesystem::path m_draft;
};

} // namespace varokin::quote
