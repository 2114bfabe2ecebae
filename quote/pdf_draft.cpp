#include "quote/pdf_draft.h"

#include "quote/pdf_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace varokin::quote {
namespace {

std::filesystem::path DraftBeside(const std::filesystem::path& target) {
    std::filesystem::path draft = TemporaryPathBeside(target);
    draft += ".pdf";
    return draft;
}

// A PDF that the printer finished ends with its trailer; a short write (a full disk) does not.
bool IsCompletePdf(const std::string& bytes) {
    const std::size_t tail = std::min<std::size_t>(bytes.size(), 64);
    return bytes.starts_with("%PDF-") &&
           std::string_view(bytes).substr(bytes.size() - tail).find("%%EOF") !=
               std::string_view::npos;
}

} // namespace

PdfDraft::PdfDraft(const std::filesystem::path& target)
    : m_target(target), m_draft(DraftBeside(target)) {}

PdfDraft::~PdfDraft() {
    std::error_code ignored;
    std::filesystem::remove(m_draft, ignored);
}

PdfDraftResult PdfDraft::Publish() const {
    std::optional<std::string> bytes = ReadWholeFile(m_draft);
    if (!bytes || !IsCompletePdf(*bytes))
        return {PdfDraftStatus::Incomplete};
    // So that the PDF's text reads "费用明细", not "费⽤明细", when searched or copied.
    RepairPdfToUnicode(*bytes);
    const WriteStatus write = WriteFileAtomically(m_target, *bytes);
    if (write != WriteStatus::Ok)
        return {PdfDraftStatus::CannotWrite, write};
    return {};
}

} // namespace varokin::quote
