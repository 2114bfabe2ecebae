/*
 * Checks that number parsing follows the atof and atoi grammar, and that formatting matches
 * printf's %g and a 14-digit %g in the C locale. Both must hold whatever numeric locale the
 * process has set.
 */
#include "platform/numbers.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Numbers, ParseFollowsTheAtofGrammar) {
    struct Case {
        const char* text;
        double expected;
    };
    // Leading whitespace and a sign are accepted, and parsing stops at the first character that
    // does not fit. Hexadecimal, nan and inf give 0, a comma ends the number, a bare exponent
    // marker is ignored, and out-of-range magnitudes give HUGE_VAL or 0.
    const Case cases[] = {
        {"abc", 0},
        {"0.17abc", 0.17},
        {" -1e3x", -1000},
        {"nan", 0},
        {"inf", 0},
        {"0x10", 0},
        {"1,5", 1},
        {"", 0},
        {"+.5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1e", 1},
        {"1e+", 1},
        {"2E-2", 0.02},
        {"\t\n 7", 7},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0},
        {"0.07", 0.07},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(varokin::ParseNumber(c.text), c.expected);
    }
}

TEST(Numbers, ParseIntFollowsTheAtoiGrammar) {
    EXPECT_EQ(varokin::ParseInt("12ab"), 12);
    EXPECT_EQ(varokin::ParseInt("  -7"), -7);
    EXPECT_EQ(varokin::ParseInt("x1"), 0);
    // Values beyond the 32-bit range clamp to the int limits instead of wrapping.
    EXPECT_EQ(varokin::ParseInt("99999999999"), 2147483647);
    EXPECT_EQ(varokin::ParseInt("-99999999999"), -2147483647 - 1);
}

TEST(Numbers, FormatLikePrintfInTheCLocale) {
    struct Case {
        double value;
        const char* g;
        const char* g14;
    };
    // 1234567 has seven significant digits, so %g with its default of six switches to exponent
    // form, 1.23457e+06, while the 14-digit form prints it whole.
    const Case cases[] = {
        {1000, "1000", "1000"},
        {0.0015, "0.0015", "0.0015"},
        {1234567, "1.23457e+06", "1234567"},
        {0.07, "0.07", "0.07"},
        {549.186, "549.186", "549.186"},
        {-30, "-30", "-30"},
        {0, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(varokin::FormatG(c.value), c.g);
        EXPECT_EQ(varokin::FormatG14(c.value), c.g14);
    }
    EXPECT_EQ(varokin::FormatInt(4294967296LL), "4294967296");
}

TEST(Numbers, ACommaLocaleChangesNothing) {
    // The locale name is copied before switching, because a later setlocale call may overwrite the
    // buffer it returned.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // bootstrap.sh generates the locale, so CI always runs this test.
        if (std::getenv("CI"))
            FAIL() << "de_DE.UTF-8 is missing: bootstrap.sh should have generated it";
        GTEST_SKIP() << "no comma locale installed (bootstrap.sh generates de_DE.UTF-8)";
    }
    // In a comma locale, printf and atof would use ','. Getting "2.5" both ways shows the
    // functions ignore the locale; the saved locale is restored afterwards.
    EXPECT_EQ(varokin::FormatG(2.5), "2.5");
    EXPECT_EQ(varokin::ParseNumber("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
