/*
 * Checks ComposeBirthday and SplitBirthday. Composing puts 年, 月 and 日 after the three parts
 * exactly as typed. Splitting takes the year before the first 年, then the month before 月, then the
 * day before 日, and stops at the first marker it cannot find. Splitting a composed birthday gives
 * back its parts.
 */
#include "cards/birthday.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

TEST(Birthday, ComposeKeepsInputsAsTyped) {
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* text;
    };
    const Case cases[] = {
        {"1975", "3", "8", "1975年3月8日"},
        {"", "", "", "年月日"},
        {"75", "03", "", "75年03月日"},
        {" ", "x", "8", " 年x月8日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ComposeBirthday(c.year, c.month, c.day), c.text);
    }
}

// The year is everything before the first 年, which is why a leading 月 stays in it. A missing 日 (as
// with 号) clears only the day. A missing 年 clears all three parts.
TEST(Birthday, SplitFollowsThePatternAsFarAsItGoes) {
    struct Case {
        const char* text;
        BirthdayParts parts;
    };
    const Case cases[] = {
        {"1975年3月8日", {"1975", "3", "8"}},
        {"年月日", {"", "", ""}},
        {"3月8日", {"", "", ""}},               // no 年: nothing at all
        {"1975年3月", {"1975", "3", ""}},       // no 日
        {"1975年", {"1975", "", ""}},           // no 月 after the 年
        {"1975年3日", {"1975", "", ""}},        // 日 without 月
        {"1975年3月8日晚", {"1975", "3", "8"}}, // the rest is ignored
        {"月1975年3月8日", {"月1975", "3", "8"}},
        {"1975年3月8号", {"1975", "3", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitBirthday(c.text), c.parts);
    }
}

// Splitting a composed birthday returns the same parts, including all-empty parts and an empty
// day.
TEST(Birthday, SplitUndoesCompose) {
    const BirthdayParts parts[] = {{"1975", "3", "8"}, {"", "", ""}, {"2000", "12", ""}};
    for (const auto& p : parts)
        EXPECT_EQ(SplitBirthday(ComposeBirthday(p.year, p.month, p.day)), p);
}

} // namespace
} // namespace varokin::cards
