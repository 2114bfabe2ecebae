#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace cp = varokin::codepage;

namespace {

TEST(Codepage, Gb18030RoundTripsEveryKindOfCharacter) {
    struct Case {
        const char* utf8;
        const char* gb18030;
    };
    const Case cases[] = {
        {"报价单", "\xB1\xA8\xBC\xDB\xB5\xA5"}, // identical to code page 936
        {"abc 1.5", "abc 1.5"},
        {"䶮", "\xFE\x9F"},        // outside 936
        {"😀", "\x94\x39\xFC\x36"}, // outside the BMP: four bytes
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp::Utf8ToLegacy(c.utf8), c.gb18030);
        EXPECT_EQ(cp::LegacyToUtf8(c.gb18030), c.utf8);
        EXPECT_EQ(*cp::Utf8ToLegacyStrict(c.utf8), c.gb18030);
    }
}

TEST(Codepage, InvalidInputIsReplacedLenientlyAndRefusedStrictly) {
    EXPECT_EQ(cp::LegacyToUtf8("a\xFF"
                               "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(cp::LegacyToUtf8("ab\x81"), "ab\xEF\xBF\xBD"); // truncated double-byte
    EXPECT_FALSE(cp::LegacyToUtf8Strict("a\xFF").has_value());
    EXPECT_FALSE(cp::Utf8ToLegacyStrict("\xC0\xAF").has_value()); // overlong
    // A character GB18030 (as the system converter has it) cannot hold: one replacement.
    EXPECT_EQ(cp::Utf8ToLegacy("a\xEE\xA1\x95"
                               "b"),
              "a?b"); // U+E855, private use
    EXPECT_EQ(cp::Utf8ToLegacy("x\xC0y"), "x?y");
}

// Files written on Windows in code page 936 store "€" as the single byte 0x80.
TEST(Codepage, TheWindowsEuroByteReadsAsTheEuroSignAndIsWrittenAsGb18030) {
    struct Case {
        std::string_view legacy;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x80", "€"},
        {"12\x80 \xB1\xA8\xBC\xDB", "12€ 报价"},
        {"\x80\x80", "€€"},
        {"\x81\x80", "亐"}, // 0x80 as the second byte of a pair is part of that character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp::LegacyToUtf8(c.legacy), c.utf8);
        EXPECT_EQ(cp::LegacyToUtf8Strict(c.legacy).value_or("(refused)"), c.utf8);
    }
    EXPECT_EQ(cp::Utf8ToLegacy("€"), "\xA2\xE3");
    EXPECT_EQ(cp::DecodeTextFile("[S]\r\nK=5\x80\r\n"), "[S]\r\nK=5€\r\n");
}

TEST(Codepage, Utf16) {
    EXPECT_EQ(cp::Utf8ToUtf16("中😀"), (std::u16string{0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(cp::Utf16ToUtf8(std::u16string{0x4E2D}), "\xE4\xB8\xAD");
    EXPECT_EQ(cp::Utf16ToUtf8(std::u16string{0xD800, 'a'}), "\xEF\xBF\xBD"
                                                            "a");
    EXPECT_FALSE(cp::Utf16ToUtf8Strict(std::u16string{0xDC00}).has_value());
    EXPECT_FALSE(cp::Utf8ToUtf16Strict("\xED\xA0\x80").has_value()); // encoded surrogate
    EXPECT_FALSE(cp::IsValidUtf8("\xF4\x90\x80\x80"));               // above U+10FFFF
    EXPECT_TRUE(cp::IsValidUtf8("报价单"));
}

TEST(Codepage, DecodeTextFileHonoursByteOrderMarks) {
    EXPECT_EQ(cp::DecodeTextFile(std::string("\xFF\xFE\x2D\x4E", 4)), "中");
    EXPECT_EQ(cp::DecodeTextFile("\xEF\xBB\xBF中"), "中");
    EXPECT_EQ(cp::DecodeTextFile("\xD6\xD0"), "中");
    EXPECT_EQ(cp::DecodeTextFile(std::string("\xFF\xFE\x2D", 3)), ""); // odd trailing byte dropped
}

} // namespace
