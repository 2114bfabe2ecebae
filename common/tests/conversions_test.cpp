/*
 * Exercises the text layer's conversions between zero-terminated 16-bit units, GB18030 bytes,
 * UTF-8 and QString. It also covers number parsing from wide text, a unit-wise memset, the Int2Str
 * formatter and the message boxes. Buffer-filling functions are expected to return their output
 * buffer, or to return null and leave the buffer untouched when the input is null. Bad input
 * becomes U+FFFD rather than being dropped. The message boxes are checked through a recorder that
 * queues answers and keeps each box shown.
 */
#include "common/message_box.h"
#include "common/text_conversions.h"
#include "common/text_numbers.h"
#include "platform/messages.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Copies the literal into unsigned short units with a closing zero, the form the conversion
// functions take.
std::vector<unsigned short> Wide(const char16_t* text) {
    std::vector<unsigned short> units;
    for (; *text != 0; ++text)
        units.push_back(static_cast<unsigned short>(*text));
    units.push_back(0);
    return units;
}

TEST(ConversionsTest, Utf8RoundTripOfOneCharacter) {
    const auto wide = Wide(u"中");
    char out[8];
    // Filling with 'x' first shows that the terminator after the three UTF-8 bytes was really
    // written.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(W2UTF(wide.data(), out), out);
    EXPECT_EQ(std::string(out, 4), std::string("\xE4\xB8\xAD\0", 4));
    unsigned short back[4] = {9, 9, 9, 9};
    EXPECT_EQ(UTF2W(out, back), back);
    EXPECT_EQ(back[0], 0x4E2D);
    EXPECT_EQ(back[1], 0);
}

TEST(ConversionsTest, LegacyCodePageIsGb18030) {
    struct Case {
        const char16_t* wide;
        std::string legacy;
    };
    const Case cases[] = {
        {u"报价单", "\xB1\xA8\xBC\xDB\xB5\xA5"},
        {u"䶮", ""}, // bytes differ between GB18030
                     // editions; only the round trip
                     // counts
        {u"\U0001F600", "\x94\x39\xFC\x36"},
        {u"abc", "abc"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        const auto wide = Wide(c.wide);
        char out[32];
        ASSERT_EQ(W2M(wide.data(), out), out);
        // The second case has no fixed bytes, so its output is not compared; every case, that one
        // included, is still round-tripped.
        if (!c.legacy.empty() || c.wide[0] == 0) {
            EXPECT_EQ(std::string(out), c.legacy);
        }
        unsigned short back[16];
        ASSERT_EQ(M2W(out, back), back);
        // The comparison covers wide.size() units, so the closing zero is checked too.
        EXPECT_EQ(std::vector<unsigned short>(back, back + wide.size()), wide);
    }
}

TEST(ConversionsTest, NullInputsGiveNullAndLeaveTheBuffer) {
    char out[4] = "abc";
    unsigned short wide[2] = {7, 7};
    EXPECT_EQ(W2M(nullptr, out), nullptr);
    EXPECT_EQ(W2UTF(nullptr, out), nullptr);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(M2W(nullptr, wide), nullptr);
    EXPECT_EQ(UTF2W(nullptr, wide), nullptr);
    EXPECT_EQ(wide[0], 7);
}

TEST(ConversionsTest, InvalidInputBecomesReplacementCharacters) {
    unsigned short wide[8];
    M2W("\xFF", wide);
    EXPECT_EQ(wide[0], 0xFFFD);
    UTF2W("a\xC3", wide);
    EXPECT_EQ(wide[0], 'a');
    EXPECT_EQ(wide[1], 0xFFFD);
    // A high surrogate with no low one after it is written as the three-byte UTF-8 form of U+FFFD,
    // followed by the x.
    const unsigned short lone[] = {0xD800, 'x', 0};
    char out[16];
    W2UTF(lone, out);
    EXPECT_STREQ(out, "\xEF\xBF\xBDx");
}

TEST(ConversionsTest, QStringConversions) {
    char out[32] = "junk";
    EXPECT_EQ(CS2UTF(QString(), out), out);
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(CS2UTF(QStringLiteral("名片"), out), "\xE5\x90\x8D\xE7\x89\x87");
    EXPECT_STREQ(CS2M(QStringLiteral("名片"), out), "\xC3\xFB\xC6\xAC");
    EXPECT_EQ(CS2M(QStringLiteral("x"), nullptr), nullptr);

    CString s = QStringLiteral("old");
    // M2CS both returns the converted string and stores it in its second argument; a null input
    // stores an empty string there.
    EXPECT_EQ(M2CS("\xC3\xFB\xC6\xAC", s), QStringLiteral("名片"));
    EXPECT_EQ(s, QStringLiteral("名片"));
    EXPECT_EQ(UTF2CS("\xE5\x90\x8D", s), QStringLiteral("名"));
    EXPECT_EQ(M2CS(nullptr, s), QString());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(UTF2CS(nullptr, s), QString());
}

TEST(ConversionsTest, SafeHelpersKeepEveryCharacter) {
    const std::u16string text = u"报价单 䶮 \U0001F600";
    EXPECT_EQ(varokin::text::LegacyToWide(varokin::text::WideToLegacy(text)), text);
    EXPECT_EQ(varokin::text::Utf8ToWide(varokin::text::WideToUtf8(text)), text);
    const QString q = QString::fromStdU16String(text);
    EXPECT_EQ(varokin::text::LegacyToQString(varokin::text::QStringToLegacy(q)), q);
    EXPECT_EQ(varokin::text::Utf8ToQString(varokin::text::QStringToUtf8(q)), q);
    EXPECT_EQ(varokin::text::WideLength(nullptr), 0u);
}

TEST(ConversionsTest, NumbersFromWideText) {
    struct Case {
        const char16_t* text;
        int asInt;
        double asDouble;
    };
    // Parsing stops at the first character that does not fit. "2.5" gives 2 as an int, the
    // exponent in " -1e3x" counts only for the double, "1,5" stops at the comma and "nan" gives 0.
    // An overflowing int is clamped to INT_MAX.
    const Case cases[] = {
        {u"12ab", 12, 12},
        {u"2.5", 2, 2.5},
        {u" -1e3x", -1, -1000},
        {u"1,5", 1, 1},
        {u"abc", 0, 0},
        {u"nan", 0, 0},
        {u"", 0, 0},
        {u"99999999999", INT_MAX, 99999999999.0},
    };
    for (const auto& c : cases) {
        const auto wide = Wide(c.text);
        EXPECT_EQ(atoiW(wide.data()), c.asInt);
        EXPECT_DOUBLE_EQ(atofW(wide.data()), c.asDouble);
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(atoiCS(s), c.asInt);
        EXPECT_DOUBLE_EQ(atofCS(s), c.asDouble);
    }
    EXPECT_EQ(atoiW(nullptr), 0);
    // Only the first 511 bytes are read: the 512-byte buffer holds no more.
    const QString longNumber = QString(599, QChar('0')) + "1";
    // 510 spaces plus "4" fill the 511 bytes read, so the 2 is cut off and the result is 4. In
    // longNumber the 1 lies past byte 511, which leaves only zeros.
    EXPECT_DOUBLE_EQ(atofCS(QString(510, QChar(' ')) + "42"), 4);
    EXPECT_EQ(atofCS(longNumber), 0.0);
}

TEST(ConversionsTest, WMemsetSetsUnits) {
    unsigned short w[4] = {1, 1, 1, 1};
    // Three units are set and the fourth keeps its value. A zero count, a negative count or a null
    // pointer changes nothing.
    W_memset(w, 7, 3);
    EXPECT_EQ(w[2], 7);
    EXPECT_EQ(w[3], 1);
    W_memset(w, 9, 0);
    W_memset(w, 9, -5);
    W_memset(nullptr, 9, 5);
    EXPECT_EQ(w[0], 7);
}

TEST(ConversionsTest, Int2StrUsesOneSharedBuffer) {
    struct Case {
        int n;
        const char* format;
        const char* expected;
    };
    // Formats with one integer conversion are expected to work. A string conversion, two
    // conversions, a length modifier, a star width, a literal percent or a null format all give an
    // empty string.
    const Case cases[] = {
        {42, "%d", "42"},
        {7, "%05d", "00007"},
        {255, "%x", "ff"},
        {INT_MIN, "%d", "-2147483648"},
        {12, "合计:%d元", "合计:12元"},
        {123456, "value is %d!!", "value is 123456"},
        {1, "%s", ""},
        {1, "%d%d", ""},
        {1, "%ld", ""},
        {1, "%*d", ""},
        {1, "100%%", ""},
        {1, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Int2Str(c.n, c.format), c.expected) << (c.format ? c.format : "null");
    // Both calls return the same pointer, so the second call overwrites the text of the first; a
    // caller must copy the result before calling again.
    char* first = Int2Str(1, "%d");
    char* second = Int2Str(2, "%d");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "2");
}

TEST(ConversionsTest, MessageBoxesGoThroughTheMessageLayer) {
    varokin::MessageRecorder recorder;
    // The first two boxes use the queued answers in order. Once the queue is empty the boxes
    // answer IDOK, the OK/Cancel box included.
    recorder.QueueAnswer(varokin::MessageAnswer::Cancel);
    recorder.QueueAnswer(varokin::MessageAnswer::No);
    EXPECT_EQ(W_MessageBox("\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC!", "caption",
                           MB_OKCANCEL | MB_ICONEXCLAMATION),
              IDCANCEL);
    EXPECT_EQ(W_MessageBox(QStringLiteral("保存?"), nullptr, MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(
        W_MessageBox(static_cast<HWND>(nullptr), static_cast<const char*>(nullptr), "c", MB_OK),
        IDOK);
    EXPECT_EQ(W_MessageBox(static_cast<HWND>(nullptr), QStringLiteral("删除?"), "c",
                           MB_OKCANCEL | MB_ICONHAND),
              IDOK);
    EXPECT_EQ(W_AfxMessageBox("ok", MB_ICONINFORMATION), IDOK);

    const auto& messages = recorder.Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].text, "导入失败!");
    EXPECT_EQ(messages[0].icon, varokin::MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].buttons, varokin::MessageButtons::OkCancel);
    EXPECT_EQ(messages[0].title, "系统提示");
    EXPECT_EQ(messages[1].text, "保存?");
    EXPECT_EQ(messages[1].buttons, varokin::MessageButtons::YesNo);
    EXPECT_EQ(messages[2].text, "");
    EXPECT_EQ(messages[2].icon, varokin::MessageIcon::Information);
    // MB_ICONHAND is recorded as the warning icon, and a box with no icon flag as information.
    EXPECT_EQ(messages[3].icon, varokin::MessageIcon::Warning);
    EXPECT_EQ(messages[4].text, "ok");
    EXPECT_EQ(messages[4].buttons, varokin::MessageButtons::Ok);
}

} // namespace
