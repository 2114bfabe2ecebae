/*
 * Guards tool output. CheckedExit turns an output stream that failed into kExitOutputFailed with a
 * note on err. TerminalText and TerminalLine replace control characters and malformed UTF-8 with
 * U+FFFD so card text cannot act on a terminal.
 */
#include "cli/common/tool_output.h"

#include "platform/utf8.h"

#include <ostream>

namespace varokin::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Covers C0 except tab and LF, then DEL and the C1 range 0x80–0x9F. CR counts as control.
bool IsControl(char32_t cp) {
    return (cp < 0x20 && cp != '\t' && cp != '\n') || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

int CheckedExit(std::ostream& out, std::ostream& err, std::string_view tool, int status) {
    // The flush pushes buffered text out first, so a write failure shows in the stream state
    // before it is tested.
    out.flush();
    if (out)
        return status;
    err << tool << ": cannot write to standard output (disk full or output closed)\n";
    err.flush();
    return kExitOutputFailed;
}

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        char32_t cp = 0;
        // The loop relies on Decode moving i forward even when decoding fails; otherwise it would
        // never end.
        if (!utf8::Decode(text, i, cp) || IsControl(cp))
            out += kReplacement;
        else
            out.append(text.substr(start, i - start));
    }
    return out;
}

std::string TerminalLine(std::string_view text) {
    // Blanking CR and LF first keeps a value on one output line, while tab passes through.
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return TerminalText(line);
}

} // namespace varokin::cli
