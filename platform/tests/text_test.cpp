/*
 * Pins down the byte-level text helpers. It covers which characters Trim removes, that
 * FirstCodePoints cuts only at character boundaries, which ranges HexDigitValue accepts, and which
 * escapes JsonQuoted writes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace varokin::text {
namespace {

TEST(Text, TrimDropsOnlyTheGivenBlanksAtBothEnds) {
    EXPECT_EQ(Trim(" \t a b \t"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\r\na\r"), "\r\na\r"); // CR and LF are not blanks by default
    EXPECT_EQ(Trim("\r\va\f", " \r\v\f"), "a");
}

TEST(Text, FirstCodePointsNeverSplitsACharacter) {
    struct Case {
        std::string_view text;
        std::size_t maxChars;
        std::string_view cut;
    };
    const Case cases[] = {
        {"报价单", 2, "报价"}, {"报价单", 3, "报价单"}, {"报价单", 9, "报价单"},
        {"a😀b", 2, "a😀"},      {"abc", 0, ""},          {"", 4, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCodePoints(c.text, c.maxChars), c.cut) << c.text << " " << c.maxChars;
        // Whatever the limit, the cut holds exactly min(characters in text, maxChars) characters.
        EXPECT_EQ(CountCodePoints(c.cut), std::min(CountCodePoints(c.text), c.maxChars));
    }
}

TEST(Text, HexDigitValues) {
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // '/' and ':' lie just around '0'-'9', and '@' and '`' just before 'A' and 'a', so an
    // off-by-one range check would fail here.
    for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0'})
        EXPECT_EQ(HexDigitValue(c), -1) << static_cast<int>(c);
}

TEST(Text, JsonQuotedEscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonQuoted("名\"a\\b\""), "\"名\\\"a\\\\b\\\"\"");
    EXPECT_EQ(JsonQuoted("\n\r\t"), "\"\\n\\r\\t\"");
    EXPECT_EQ(JsonQuoted(std::string_view("\x1b]0;x\x07\0", 7)), "\"\\u001b]0;x\\u0007\\u0000\"");
    EXPECT_EQ(JsonQuoted(""), "\"\"");
}

} // namespace
} // namespace varokin::text
