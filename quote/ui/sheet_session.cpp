/*
 * Holds the state of one open sheet apart from its window and does the file work around it.
 * SheetScroll keeps a position between 0 and the scroll range less one page. SheetSession keeps
 * the sheet data, the saved flag, the file path, and the quoter file together with the quoter
 * values it is believed to hold. Edits clear the saved flag, Save sets it and writes changed
 * quoter values back, and RequestClose consults the flag before a viewer closes. OpenQuoteSheet
 * and OpenHistoryViewer build sessions, report each failure in a message box and return nullopt in
 * its place.
 */
#include "quote/ui/sheet_session.h"

#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "quote/history_file.h"
#include "quote/sheet_record.h"
#include "quote/ui/quoter_info.h"

#include <algorithm>
#include <new>

namespace varokin::quote {
namespace {

// Paths are UTF-8 on this platform.
std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

void Complain(std::string_view message, const std::filesystem::path& file, std::string_view reason,
              UiScript script) {
    // The message, then the path on its own line, then the reason on a third line only when one is
    // given.
    std::string text = ToUiScript(message, script) + "\n" + PathText(file);
    if (!reason.empty())
        text += "\n" + std::string(reason);
    ShowMessage(text, MessageIcon::Exclamation);
}

// The save variant proposes the bare name ".his" and asks before overwriting; the open variant
// starts with no name and never asks.
FileDialogRequest HistoryDialog(bool save, UiScript script) {
    FileDialogRequest request;
    request.save = save;
    request.filter = ToUiScript(kHistoryFilter, script);
    request.defaultExtension = "his";
    request.initialName = save ? ".his" : "";
    request.confirmOverwrite = save;
    return request;
}

} // namespace

int SheetScroll::Maximum() const {
    // A page taller than kScrollRange gives 0, so the sheet then cannot scroll at all.
    return std::max(0, kScrollRange - m_page);
}

void SheetScroll::SetPage(int page) {
    // A negative page counts as 0; the position is clamped again because a taller page lowers the
    // maximum, and a position at the old maximum would otherwise lie past the end.
    m_page = std::max(0, page);
    m_position = std::clamp(m_position, 0, Maximum());
}

bool SheetScroll::MoveTo(int position) {
    const int clamped = std::clamp(position, 0, Maximum());
    // Returning false lets callers skip a refresh when nothing moved, such as a wheel turn at
    // either end.
    if (clamped == m_position)
        return false;
    m_position = clamped;
    return true;
}

SheetSession::SheetSession(SheetKind kind, QuoteSheetData data, UiScript script)
    : m_kind(kind), m_data(std::move(data)), m_script(script),
      m_saved(kind == SheetKind::HistoryViewer) {}

std::string SheetSession::Title() const {
    if (m_kind == SheetKind::QuoteSheet)
        return ToUiScript("报价单", m_script);
    return ToUiScript("历史记录 - ", m_script) + PathText(m_path);
}

std::vector<BoxPlacement> SheetSession::Boxes(int clientHeight) const {
    return PlaceBoxes(m_data, m_scroll.Position(), clientHeight);
}

void SheetSession::SetLayout(int layout) {
    m_data.layout = layout;
    // MoveTo(0) is always within range, so the new layout is shown from its top.
    m_scroll.MoveTo(0);
}

void SheetSession::Edit(SheetBox box, std::string_view text) {
    ApplyBoxEdit(m_data, box, text);
    // Any edit marks the sheet unsaved, even one that puts back the earlier text.
    m_saved = false;
}

SaveStatus SheetSession::Save() {
    const auto file = AskFileName(HistoryDialog(true, m_script));
    // A cancelled dialog leaves the path and the saved flag untouched.
    if (!file)
        return SaveStatus::Cancelled;
    const WriteStatus status =
        WriteHistoryFile(*file, QuoteRecordOf(m_data), HistoryPresenceOf(m_data), m_script);
    // A failed write also leaves the path and flag as they were, so a viewer with edits still asks
    // on close.
    if (status != WriteStatus::Ok) {
        Complain(kCannotSaveMessage, *file, DescribeWriteStatus(status), m_script);
        return SaveStatus::Failed;
    }
    // The path changes only after a successful write, so Title names the new file from then on.
    m_path = *file;
    m_saved = true;
    // The quoter's data typed on this sheet are there again on the next one. They are written
    // when they changed, and a failure is told once for each change: with a data root that
    // takes no files (the operator was told at start) every save would otherwise end in the
    // same complaint.
    if (m_kind == SheetKind::QuoteSheet && !m_quoterFile.empty() &&
        !SameQuoterInfo(m_data.typed, m_quoterInFile)) {
        const QuoterWriteResult written = WriteQuoterInfo(m_quoterFile, m_data.typed);
        m_quoterInFile = m_data.typed;
        // Unreadable means the quoter file was left as it was; any other failure is described by
        // its write status.
        if (written.status != QuoterWriteStatus::Written)
            Complain(kCannotSaveMessage, m_quoterFile,
                     written.status == QuoterWriteStatus::Unreadable
                         ? ToUiScript("文件无法读取，未改动", m_script)
                         : std::string(DescribeWriteStatus(written.write)),
                     m_script);
    }
    return SaveStatus::Saved;
}

CloseDecision SheetSession::RequestClose() {
    if (m_kind == SheetKind::QuoteSheet || m_saved)
        return {true};
    const MessageAnswer answer = ShowMessage(ToUiScript(kSaveQuestion, m_script),
                                             MessageIcon::Exclamation, MessageButtons::YesNo);
    // Any answer other than Yes closes the window and drops the edits.
    if (answer != MessageAnswer::Yes)
        return {true};
    return {Save() == SaveStatus::Saved};
}

std::string SheetSession::DocumentName() const {
    // Bytes are compared unsigned, so the bytes of multi-byte UTF-8 characters (0x80 and above)
    // pass through unchanged. Example: "  A/B Co. " becomes "A_B Co" after the slash is replaced,
    // the leading spaces are dropped and the trailing space and dot are cut.
    std::string name = m_data.typed.businessName;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    if (name.empty())
        name = ToUiScript("报价单", m_script);
    // The date has only the reserved file-name characters replaced; an empty date falls back to
    // today's text.
    std::string date = m_data.typed.date.empty() ? TodayText() : m_data.typed.date;
    for (char& c : date)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return name + "-" + date;
}

std::string SheetSession::ProposedPdfName() const {
    return DocumentName() + ".pdf";
}

std::optional<std::filesystem::path> SheetSession::AskPdfFile() const {
    FileDialogRequest request;
    request.save = true;
    request.filter = ToUiScript(kPdfFilter, m_script);
    request.defaultExtension = "pdf";
    request.initialName = ProposedPdfName();
    request.confirmOverwrite = true;
    return AskFileName(request);
}

void SheetSession::ReportPdfFailure(const std::filesystem::path& file,
                                    std::string_view reason) const {
    Complain(kCannotExportMessage, file, reason, m_script);
}

std::optional<SheetSession> OpenQuoteSheet(const QuoteSheetInput& input) {
    // A null calculator is refused before any file is read.
    if (!input.calculator) {
        ShowMessage(ToUiScript(kNoCalculatorMessage, input.script), MessageIcon::Information);
        return std::nullopt;
    }
    SheetTypedTexts typed;
    typed.date = TodayText();
    // Without a quoter file the typed texts hold only today's date.
    if (!input.quoterFile.empty())
        ReadQuoterInfo(input.quoterFile, typed);
    SheetMessages messages;
    QuoteSheetData data = BuildQuoteSheet(*input.calculator, input.numbers, input.values, typed,
                                          kFirstLayout, messages);
    // The build messages are shown before the session is returned, so before any window over it
    // exists.
    ShowSheetMessages(messages, input.script);
    SheetSession session(SheetKind::QuoteSheet, std::move(data), input.script);
    // This also takes the built texts as the file's contents, so an unchanged quoter does not
    // rewrite the file on the first save.
    session.SetQuoterFile(input.quoterFile);
    return session;
}

namespace {

std::optional<SheetSession> ReadHistoryViewer(const std::filesystem::path& file, UiScript script) {
    // Only a regular file: a pipe would hold the window until something wrote to it, a device
    // would be read up to the limit.
    std::error_code ec;
    // The error_code overload reports false instead of throwing, so a missing or inaccessible file
    // goes the Unreadable way.
    const FileRead read = std::filesystem::is_regular_file(file, ec)
                              ? ReadFile(file, kHistoryFileLimit)
                              : FileRead{ReadStatus::Unreadable, {}};
    // A file over the limit gets the invalid product form message, not the read failure message.
    if (read.status == ReadStatus::TooLarge) {
        ShowMessage(ToUiScript(kInvalidProductFormMessage, script), MessageIcon::Information);
        return std::nullopt;
    }
    if (read.status != ReadStatus::Ok) {
        Complain(kCannotReadMessage, file, {}, script);
        return std::nullopt;
    }
    const QuoteRecord record = ParseHistoryFile(read.bytes, script);
    if (record.productFormIndex == kNoProductForm) {
        ShowMessage(ToUiScript(kInvalidProductFormMessage, script), MessageIcon::Information);
        return std::nullopt;
    }
    // A viewer always opens in the first layout.
    SheetSession session(SheetKind::HistoryViewer, QuoteSheetOf(record, kFirstLayout), script);
    session.SetPath(file);
    return session;
}

} // namespace

std::optional<SheetSession> OpenHistoryViewer(const std::filesystem::path& file, UiScript script) {
    // Only allocation failure is caught here; the message names the file by its path.
    try {
        return ReadHistoryViewer(file, script);
    } catch (const std::bad_alloc&) {
        ShowMessage(ToUiScript("内存不足，无法打开报价单文件 ", script) + file.string(),
                    MessageIcon::Exclamation);
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> AskHistoryFile(UiScript script) {
    return AskFileName(HistoryDialog(false, script));
}

} // namespace varokin::quote
