/*
 * Checks that ParseBoxNumber accepts only a complete decimal number, allowing surrounding
 * whitespace, a sign, a bare leading or trailing point and an exponent. It also checks that
 * FormatBoxNumber writes values so that they parse back to the same double.
 */
#include "settings/box_number.h"

#include <gtest/gtest.h>

namespace varokin::settings {
namespace {

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

TEST(BoxNumber, ReadsOnlyWholeDecimalNumbers) {
    // The rejected cases cover empty or blank text, trailing junk, an inner space, a lone point or
    // sign, an unfinished exponent, inf and nan, hexadecimal, an overflowing 1e999, a decimal
    // comma and a full-width digit.
    const ParseCase cases[] = {
        {"8", 8},
        {"  12.5\t", 12.5},
        {"-3", -3},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
        {"８", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        // The trace names the failing input, since every case shares one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseBoxNumber(c.text), c.expected);
    }
}

TEST(BoxNumber, ShowsValuesSoThatTheyReadBackExactly) {
    const std::pair<double, const char*> cases[] = {
        {1000, "1000"}, {0.0015, "0.0015"},   {7, "7"},        {12.5, "12.5"},
        {-0.0, "0"},    {1234567, "1234567"}, {1e20, "1e+20"}, {0.1, "0.1"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatBoxNumber(value), text);
        // Each value must survive a format-then-parse round trip, so an untouched box confirms to
        // exactly the value it opened with.
        EXPECT_EQ(ParseBoxNumber(FormatBoxNumber(value)), value == 0 ? 0.0 : value);
    }
}

} // namespace
} // namespace varokin::settings
