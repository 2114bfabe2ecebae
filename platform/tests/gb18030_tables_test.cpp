/*
 * Compares the built-in GB18030 tables with the strict converter over every BMP character outside
 * the surrogate range, plus three supplementary characters. It then checks how invalid UTF-8 and
 * invalid GB18030 bytes are replaced in each direction.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <vector>

namespace varokin::codepage {
namespace {

// Position of the first difference, so that a failure does not print a megabyte.
size_t FirstDifference(const std::string& a, const std::string& b) {
    // Stops at the first unequal byte or at the end of the shorter string, and returns npos only
    // when both strings are identical.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i == a.size() && i == b.size() ? std::string::npos : i;
}

TEST(Gb18030Tables, SameBytesAsTheSystemConverterBothWays) {
    // Every character, split into those the tables map and those they call unmappable.
    std::u16string mapped;
    std::vector<std::string> unmapped;
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const std::string utf8 = Utf16ToUtf8(std::u16string(1, char16_t(cp)));
        // A character counts as unmappable when the lenient encoder turns it into the single '#'
        // replacement. '#' itself is excluded because it encodes to itself.
        if (cp != '#' && Utf8ToLegacy(utf8, '#') == "#")
            unmapped.push_back(utf8);
        else
            mapped += char16_t(cp);
    }
    // These characters need four-byte sequences, which the loop over 16-bit values cannot reach.
    mapped += u"😀𠀀\U0010FFFD";
    const std::string text = Utf16ToUtf8(mapped);
    const std::string bytes = Utf8ToLegacy(text, '#');
    // The tables and the strict converter must produce identical bytes, and decoding those bytes
    // must rebuild the original text.
    EXPECT_EQ(FirstDifference(bytes, Utf8ToLegacyStrict(text).value_or("")), std::string::npos);
    EXPECT_EQ(FirstDifference(LegacyToUtf8(bytes), text), std::string::npos);

    // Only a handful of private-use characters, which the system cannot map either.
    EXPECT_LT(unmapped.size(), 100u);
    for (const auto& utf8 : unmapped)
        EXPECT_FALSE(Utf8ToLegacyStrict(utf8).has_value());
}

TEST(Gb18030Tables, InvalidInput) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // When encoding, each byte of an invalid UTF-8 sequence becomes its own replacement, so a
    // three-byte encoded surrogate gives "###".
    const Case encode[] = {
        {"stray continuation", "a\x80z", "a#z"},
        {"overlong", "\xC0\xAF", "##"},
        {"surrogate", "\xED\xA0\x80", "###"},
        {"truncated", "\xE4\xB8", "##"},
    };
    for (const auto& c : encode) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToLegacy(c.in, '#'), c.out);
    }
    // A bad trail byte is not swallowed, and decoding resumes at it. In the four-byte case each
    // 0xFE becomes a replacement while each 0x39 survives as the ASCII digit.
    const Case decode[] = {
        {"lone lead byte at the end", "ab\x81", "ab\xEF\xBF\xBD"},
        {"0xFF",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"bad trail resumes at the trail", "\x81\x20x", "\xEF\xBF\xBD x"},
        {"four-byte code past the last plane", "\xFE\x39\xFE\x39",
         "\xEF\xBF\xBD"
         "9\xEF\xBF\xBD"
         "9"},
    };
    for (const auto& c : decode) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LegacyToUtf8(c.in), c.out);
    }
}

} // namespace
} // namespace varokin::codepage
