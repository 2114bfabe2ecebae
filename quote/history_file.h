// History files (".his"): one quote as an ini document in GB18030 with CRLF line ends and no
// byte-order mark. The writer emits the sections and keys in one fixed order and skips the keys
// that do not apply to the job; the reader reads all 59 keys whatever the job, so a skipped key
// simply reads back empty.
#pragma once

#include "platform/atomic_file.h"
#include "platform/script.h"
#include "quote/post_press.h"
#include "quote/quote_record.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varokin::quote {

// The conditions under which the writer emits a key. A default value writes only the header,
// product, cover, inner-page and totals keys of a book.
struct HistoryPresence {
    int productFormIndex = -1;   // 3 (single sheet) drops every inner-page key; -1 counts as a book
    bool design = false;         // [DisignPrice]
    bool plates = false;         // [PlatePrice]
    bool printing = false;       // [PrintPrice], [PastWorkPrice], [MaterialPrice]
    bool psPlates = false;       // PSPlate when true, else CTPPlate (with printing)
    PostPressPresence postPress; // post-press keys, with printing

    // A single sheet has no inner pages: no [Insider] section and no Insider keys.
    bool IsSingleSheet() const { return productFormIndex == 3; }
};

// The key of a post-press item: PastGlue .. Cut; the foil is Gol when gold, else Sil.
HistorySlot PostPressSlot(PostPressItem item, bool goldFoil);

// Shown (through ToUiScript) when a file's product form is none of the four words.
inline constexpr std::string_view kInvalidProductFormMessage = "产品形式非法!";
// The reader keeps at most this many characters of a value (a 300-character buffer).
inline constexpr std::size_t kHistoryValueLimit = 299;
// History files are a few kilobytes; a larger file is not a history file and is not read.
inline constexpr std::size_t kHistoryFileLimit = std::size_t{1} << 20;

// The whole file as bytes: every value passed through ToUiScript(script); a value with a line
// break is written on one line (the breaks become blanks). The key order is the writer's.
std::string SerializeHistoryFile(const QuoteRecord& record, const HistoryPresence& presence,
                                 UiScript script);
// Replaces the file at path with SerializeHistoryFile atomically, creating missing folders; an
// earlier file's content is gone afterwards. On failure the old file stays as it was.
WriteStatus WriteHistoryFile(const std::filesystem::path& path, const QuoteRecord& record,
                             const HistoryPresence& presence, UiScript script);

// Reads all 59 keys (missing file, section or key: ""), each cut to kHistoryValueLimit
// characters, then derives the product form index and the work flags by comparing with the
// words in ToUiScript(script). The record is marked loaded even for a missing file (or one
// larger than kHistoryFileLimit, read as empty). Shows nothing: a caller shows
// kInvalidProductFormMessage when productFormIndex is -1.
QuoteRecord ReadHistoryFile(const std::filesystem::path& path, UiScript script);
// The same over a file's bytes.
QuoteRecord ParseHistoryFile(std::string_view bytes, UiScript script);

// The numeric value of a text: the longest leading decimal number by C atof's rules
// ("1234.5元" -> 1234.5, "+5元" -> 5, "" -> 0); a number too large for a double ("1e999元") is
// unreadable and gives 0.
double HistoryNumber(std::string_view text);

} // namespace varokin::quote
