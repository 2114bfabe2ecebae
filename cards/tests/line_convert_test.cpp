/*
 * Tests for the code page converters: CpM2W from bytes to UTF-16, and CpW2M with CpW2MSize back to
 * bytes, for the ANSI, 936 and UTF-8 code pages. Each case checks the returned count and the
 * buffer contents, including too-small buffers, unknown code pages, invalid input and null
 * pointers.
 */
#include "cards/line_convert.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace varokin::cards {
namespace {

TEST(LineConvert, MultiByteToWide) {
    struct Case {
        const char* name;
        const char* text;
        int units;
        int codePage;
        int result;
        std::u16string out;
    };
    // The count is the characters written, without the terminator, but the buffer must also fit
    // the terminator. "ab" fits in 3 units and returns 2, while "abc" in 3 units returns 0 and
    // leaves an empty string. Code page 1252 is refused, and an invalid byte becomes U+FFFD.
    const Case cases[] = {
        {"ansi",
         "\xD6\xD0\xCE\xC4"
         "a",
         8, kAnsiCodePage, 3, u"中文a"},
        {"code page 936", "\xD6\xD0", 8, 936, 1, u"中"},
        {"utf-8", "中文", 8, kUtf8CodePage, 2, u"中文"},
        {"exact fit", "ab", 3, kAnsiCodePage, 2, u"ab"},
        {"too small", "abc", 3, kAnsiCodePage, 0, u""},
        {"empty", "", 4, kAnsiCodePage, 0, u""},
        {"unknown code page", "a", 4, 1252, 0, u""},
        {"invalid bytes", "\xFF", 4, kAnsiCodePage, 1, u"\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<char16_t, 8> out;
        // Filling the buffer with '?' first makes the zero fill visible.
        out.fill(u'?');
        EXPECT_EQ(CpM2W(c.text, out.data(), c.units, c.codePage), c.result);
        EXPECT_EQ(std::u16string(out.data()), c.out);
        // Every unit after the text, up to the given capacity, is zeroed, even when the call
        // fails.
        for (int i = static_cast<int>(c.out.size()); i < c.units; ++i)
            EXPECT_EQ(out[i], u'\0') << i; // zero-filled
    }
    std::array<char16_t, 4> out{};
    EXPECT_EQ(CpM2W(nullptr, out.data(), 4, kAnsiCodePage), 0);
    EXPECT_EQ(CpM2W("a", nullptr, 4, kAnsiCodePage), 0);
}

TEST(LineConvert, WideToMultiByte) {
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    struct Case {
        const char* name;
        const char16_t* text;
        int bytes;
        int codePage;
        int result;
        std::string out;
        int size; // CpW2MSize
    };
    // CpW2M returns the bytes it wrote, without the terminator, and CpW2MSize returns the size
    // with it: in ANSI, "中文a" writes 5 bytes and has size 6. A too-small buffer returns 0 even
    // though the size is known. A lone surrogate becomes '#' in ANSI and the three bytes of U+FFFD
    // in UTF-8.
    const Case cases[] = {
        {"ansi", u"中文a", 8, kAnsiCodePage, 5,
         "\xD6\xD0\xCE\xC4"
         "a",
         6},
        {"utf-8", u"中", 8, kUtf8CodePage, 3, "中", 4},
        {"lone surrogate in ansi", lone, 8, kAnsiCodePage, 3, "a#b", 4},
        {"lone surrogate in utf-8", lone, 8, kUtf8CodePage, 5,
         "a\xEF\xBF\xBD"
         "b",
         6},
        {"outside the BMP", u"😀", 8, kAnsiCodePage, 4, "\x94\x39\xFC\x36", 5},
        {"too small", u"abc", 3, kAnsiCodePage, 0, "", 4},
        {"unknown code page", u"a", 8, 1252, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<char, 8> out;
        out.fill('?');
        EXPECT_EQ(CpW2M(c.text, out.data(), c.bytes, c.codePage), c.result);
        EXPECT_EQ(std::string(out.data()), c.out);
        EXPECT_EQ(CpW2MSize(c.text, c.codePage), c.size);
    }
    std::array<char, 4> untouched;
    untouched.fill('?');
    // A capacity of zero writes nothing, not even a terminator.
    EXPECT_EQ(CpW2M(u"a", untouched.data(), 0, kAnsiCodePage), 0);
    EXPECT_EQ(untouched[0], '?');
    EXPECT_EQ(CpW2M(nullptr, untouched.data(), 4, kAnsiCodePage), 0);
    EXPECT_EQ(CpW2MSize(nullptr, kAnsiCodePage), 0);
}

} // namespace
} // namespace varokin::cards
