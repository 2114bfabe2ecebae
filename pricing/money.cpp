#include "pricing/money.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varokin::pricing {

namespace {

// Absolute slack for an amount cut to a multiple of unit: relative to its size (never below the
// slack of 1 元, so tiny amounts are treated alike) and at most a thousandth of the unit.
double Slack(double amount, double unit) {
    return std::min(kTruncationTolerance * std::max(std::fabs(amount), 1.0), 1e-3 * unit);
}

} // namespace

std::int64_t TruncateToYuan(double amount) {
    if (std::isnan(amount))
        return 0;
    const double cut = std::trunc(amount + std::copysign(Slack(amount, 1.0), amount));
    // 2^63 is exactly representable; anything at or beyond it would overflow the conversion.
    constexpr double kLimit = 9223372036854775808.0;
    if (cut >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (cut < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(cut);
}

double TruncateTo3Decimals(double amount) {
    if (std::isnan(amount))
        return 0.0;
    if (std::isinf(amount))
        return amount;
    // The whole part is split off first so that large amounts keep their thousandths exact.
    const double whole = std::trunc(amount);
    const double thousandths = (amount - whole) * 1000.0;
    const double slack = Slack(amount, 0.001) * 1000.0;
    const double cut = std::trunc(thousandths + std::copysign(slack, thousandths));
    const double result = whole + cut / 1000.0;
    return result == 0.0 ? 0.0 : result; // never "-0"
}

std::string FormatWholeYuan(double amount) {
    return FormatInt(TruncateToYuan(amount));
}

std::string FormatAmount(double amount) {
    return FormatG14(TruncateTo3Decimals(amount));
}

} // namespace varokin::pricing
