// One open quote sheet or history viewer without its window: the sheet's data, the scroll
// position, the layout, the edits, saving and closing. The windows draw what it holds and show
// its boxes; every question and message goes through platform/messages.h.
#pragma once

#include "platform/script.h"
#include "pricing/quote_result.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_data.h"
#include "quote/ui/sheet_boxes.h"

#include <filesystem>
#include <optional>
#include <string>

namespace varokin::quote {

enum class SheetKind {
    QuoteSheet,    // 报价单: a fresh quote from the calculator
    HistoryViewer, // 历史记录: a saved quote read from its file
};

// The sheet's scroll position over kScrollRange with a page of the client's height.
class SheetScroll {
public:
    int Position() const { return m_position; }
    int Page() const { return m_page; }
    // The largest position: the range less a page, never below 0.
    int Maximum() const;
    // The client's height is the page; the position is clamped to the new maximum.
    void SetPage(int page);
    // Clamped to 0..Maximum(); true when the position changed.
    bool MoveTo(int position);
    bool MoveBy(int delta) { return MoveTo(m_position + delta); }

private:
    int m_position = 0;
    int m_page = 0;
};

enum class SaveStatus {
    Saved,
    Cancelled, // the operator cancelled the file dialog: nothing was written
    Failed,    // the file could not be written: said so, still unsaved
};

struct CloseDecision {
    bool close = false; // false: the window stays open
};

// Shown before and after the file name when a history file cannot be written or read.
inline constexpr std::string_view kCannotSaveMessage = "无法保存文件:";
inline constexpr std::string_view kCannotReadMessage = "无法读取历史记录文件:";
inline constexpr std::string_view kCannotExportMessage = "无法导出PDF文件:";
inline constexpr std::string_view kSaveQuestion = "保存报价单?";
inline constexpr std::string_view kNoCalculatorMessage = "指针为空!";
inline constexpr std::string_view kHistoryFilter = "历史记录(*.his)";
inline constexpr std::string_view kPdfFilter = "PDF文件(*.pdf)";

class SheetSession {
public:
    SheetSession(SheetKind kind, QuoteSheetData data, UiScript script);

    SheetKind Kind() const { return m_kind; }
    const QuoteSheetData& Data() const { return m_data; }
    UiScript Script() const { return m_script; }
    // "报价单", or "历史记录 - " and the file's path; in the interface script.
    std::string Title() const;
    // The history file shown (viewer) or last saved to.
    const std::filesystem::path& Path() const { return m_path; }
    void SetPath(std::filesystem::path path) { m_path = std::move(path); }
    // Where the quoter's data are written back when the quote sheet is saved (empty: nowhere).
    // The profile's quoter file, read into the sheet's texts already; a save writes the quoter's
    // values back to it when they differ from what the file holds.
    void SetQuoterFile(std::filesystem::path file) {
        m_quoterFile = std::move(file);
        m_quoterInFile = m_data.typed;
    }

    SheetScroll& Scroll() { return m_scroll; }
    const SheetScroll& Scroll() const { return m_scroll; }
    // The mouse wheel: a page of kScrollPage up per notch forward, down per notch backward.
    bool Wheel(int notchesForward) { return m_scroll.MoveBy(-notchesForward * kScrollPage); }

    // The boxes at the current scroll position for a client of that height.
    std::vector<BoxPlacement> Boxes(int clientHeight) const;
    // 格式1..3: the sheet goes back to its top.
    void SetLayout(int layout);
    // An edit in a box (see ApplyBoxEdit); the quote is unsaved from now on.
    void Edit(SheetBox box, std::string_view text);

    // True after opening a history file and after each save, until the next edit.
    bool Saved() const { return m_saved; }

    // 保存: asks for a .his file (overwrite question), writes it; the quote sheet also writes the
    // quoter's data back to its settings file. A failure is said with the file's name.
    SaveStatus Save();
    // 关闭: a history viewer with unsaved edits asks "保存报价单?" (Yes / No); Yes saves, and a
    // cancelled or failed save keeps the window open. The quote sheet always closes.
    CloseDecision RequestClose();

    // The quote's name for files and print queues: the business name (characters a file name
    // cannot hold become "_"; "报价单" when empty), "-" and the date.
    std::string DocumentName() const;
    // The PDF file name offered: DocumentName() and ".pdf".
    std::string ProposedPdfName() const;
    // Asks where to export the PDF; nullopt when cancelled.
    std::optional<std::filesystem::path> AskPdfFile() const;
    // Says that the PDF could not be written, naming the file.
    void ReportPdfFailure(const std::filesystem::path& file, std::string_view reason) const;

private:
    SheetKind m_kind;
    QuoteSheetData m_data;
    UiScript m_script;
    SheetScroll m_scroll;
    std::filesystem::path m_path;
    std::filesystem::path m_quoterFile;
    SheetTypedTexts m_quoterInFile; // the quoter values the file holds, as far as we know
    bool m_saved = false;
};

// What the calculator hands the quote sheet.
struct QuoteSheetInput {
    const ChoiceSource* calculator = nullptr; // the grid's choices; null is refused
    SheetJobNumbers numbers;
    pricing::QuoteResult values;
    std::filesystem::path quoterFile; // userinfo/<profile>.ini
    UiScript script = UiScript::Simplified;
};

// Opens a quote sheet: today's date, the quoter's data from the settings file, flags and texts
// from the calculator's choices (each "未选择…" message shown), the copied values, layout 1.
// A null calculator shows "指针为空!" and opens nothing.
std::optional<SheetSession> OpenQuoteSheet(const QuoteSheetInput& input);

// Opens a history file for the viewer. A file that cannot be read, or whose product form is none
// of the four words ("产品形式非法!"), is reported and opens nothing.
std::optional<SheetSession> OpenHistoryViewer(const std::filesystem::path& file, UiScript script);

// 历史报价: asks for an existing .his file; nullopt when cancelled.
std::optional<std::filesystem::path> AskHistoryFile(UiScript script);

} // namespace varokin::quote
