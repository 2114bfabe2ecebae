/*
 * Tests the money helpers that cut amounts toward zero, to whole 元 or to three decimals, and
 * format the results. The cases check that values landing a hair below the intended number through
 * binary arithmetic are not cut one unit short.
 */
#include "pricing/money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace varokin::pricing {
namespace {

// Results are 64-bit, so 2147483648.5 keeps its value past the 32-bit range. NaN gives 0, and
// values beyond the range, including infinity, clamp to the int64 limits. 4.35 * 100 lands just
// under 435 yet yields 435, but 12345.9995 stays 12345, so the tolerance is far smaller than
// 0.0005.
TEST(MoneyTest, TruncateToYuanCutsTowardZeroIn64Bits) {
    struct Case {
        double amount;
        std::int64_t yuan;
    };
    const Case cases[] = {
        {42276.846, 42276},
        {0.999, 0},
        {-30.5, -30},
        {-0.4, 0},
        {2147483647.9, 2147483647},
        {2147483648.5, 2147483648LL}, // a 32-bit "%d" would wrap this negative
        {141999985800.4, 141999985800LL},
        {0.1 * 3 * 10, 3},   // 3.0000000000000004
        {4.35 * 100, 435},   // 434.99999999999994 is 435 by the formula
        {12345.9995, 12345}, // a genuine fraction near the next 元 stays below it
        {std::nan(""), 0},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToYuan(c.amount), c.yuan) << c.amount;
}

TEST(MoneyTest, TruncateTo3DecimalsIsNotFooledByBinaryRepresentation) {
    struct Case {
        double amount;
        double expected;
    };
    const Case cases[] = {
        {549.18599999999998, 549.186},
        {std::nextafter(549.186, 0.0), 549.186}, // one step below what the formula means
        {1.005, 1.005},                          // stored as 1.00499999999999989...
        {2.675, 2.675},
        {-1.005, -1.005},
        {750 * 1.1 / 2 * 1.06 * 157 * 8000 / 1000000, 549.186}, // the cover paper of the paperback
        {6441.846, 6441.846},
        {1234.5678, 1234.567},
        {42276.846 / 3000, 14.092},
        {20801.666666666668 / 20000, 1.04},
        {400.0 / 3, 133.333},
        {0.0019, 0.001},
        {-0.0019, -0.001},
        {-30, -30},
        {0.9999999, 0.999},
        {14.9999999999999, 15},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TruncateTo3Decimals(c.amount), c.expected) << c.amount;
    // A small negative amount truncates to positive zero, so no minus sign appears.
    EXPECT_FALSE(std::signbit(TruncateTo3Decimals(-0.0001)));
}

// Whole amounts such as 1500 format without a decimal part.
TEST(MoneyTest, FormattedAmountsUseTheTruncatedValues) {
    EXPECT_EQ(FormatWholeYuan(42276.846), "42276");
    EXPECT_EQ(FormatWholeYuan(9876543210.9), "9876543210");
    EXPECT_EQ(FormatAmount(549.18599999999998), "549.186");
    EXPECT_EQ(FormatAmount(std::nextafter(549.186, 0.0)), "549.186");
    EXPECT_EQ(FormatAmount(1234.5678), "1234.567");
    EXPECT_EQ(FormatAmount(1500), "1500");
    EXPECT_EQ(FormatAmount(400.0 / 3), "133.333");
}

} // namespace
} // namespace varokin::pricing
