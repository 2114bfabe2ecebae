/*
 * Checks CheckedExit with a stream that rejects every write and with one that accepts them. It
 * also checks the control-character replacement of TerminalText and TerminalLine on sample inputs.
 */
#include "cli/common/tool_output.h"

#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace varokin::cli {
namespace {

// A stream buffer that accepts nothing, like standard output on a full disk.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A write failure turns status 0 into kExitOutputFailed with one note on err. A good stream
// returns the given status (3) unchanged and leaves err empty.
TEST(ToolOutputTest, AnUnwritableOutputTurnsSuccessIntoExit1) {
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    out << "合计:42276元\n";
    EXPECT_EQ(CheckedExit(out, err, "varokin-quote", 0), kExitOutputFailed);
    EXPECT_EQ(err.str(), "varokin-quote: cannot write to standard output (disk full or output "
                         "closed)\n");

    std::ostringstream good, quiet;
    good << "ok\n";
    EXPECT_EQ(CheckedExit(good, quiet, "varokin-cards", 3), 3);
    EXPECT_EQ(quiet.str(), "");
}

// Both functions keep tab. TerminalText also keeps newline but replaces CR, while TerminalLine
// first turns CR and LF into blanks. Each control code point and each undecodable byte becomes
// U+FFFD, so three bad bytes give three replacements.
TEST(ToolOutputTest, ControlCharactersAreShownNotObeyed) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        std::string in;
        std::string text; // TerminalText
        std::string line; // TerminalLine
    } cases[] = {
        {"\x1B]0;pwned\x07\x1B[2J张三", r + "]0;pwned" + r + r + "[2J张三",
         r + "]0;pwned" + r + r + "[2J张三"},
        {"a\tb\nc\rd", "a\tb\nc" + r + "d", "a\tb c d"},
        {"\x7F\xC2\x9B"
         "1m",
         r + r + "1m", r + r + "1m"},           // DEL and the C1 CSI
        {"\xFF\xE4\xB8", r + r + r, r + r + r}, // not UTF-8
        {"北京印刷厂 ©", "北京印刷厂 ©", "北京印刷厂 ©"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.in), c.text);
        EXPECT_EQ(TerminalLine(c.in), c.line);
    }
}

} // namespace
} // namespace varokin::cli
