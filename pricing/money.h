// Truncation of money for display, quote sheets and history files. Amounts are kept in 元 as
// doubles and never rounded; what is shown is cut toward zero, either to whole 元 or to three
// decimals. Every place that shows an amount goes through these helpers so that the screen, the
// printed sheet and the saved file always agree.
#pragma once

#include <cstdint>
#include <string>

namespace varokin::pricing {

// Relative slack used by both truncations: an amount that lies within this fraction of itself
// below the next whole 元 (or the next thousandth) is taken to be that value, so that 549.186
// computed as 549.18599999999998 still shows 549.186. It is thousands of times the rounding
// error the formulas accumulate, and the slack never exceeds a thousandth of the unit cut to, so
// a genuine 0.9995 of a unit is never pushed up.
inline constexpr double kTruncationTolerance = 1e-12;

// Whole 元 toward zero in 64 bits: 42276.846 -> 42276, -30.5 -> -30. NaN gives 0; values beyond
// the int64 range saturate.
std::int64_t TruncateToYuan(double amount);

// Three decimals toward zero: 1234.5678 -> 1234.567, -0.0019 -> -0.001. NaN gives 0; infinities
// come back unchanged.
double TruncateTo3Decimals(double amount);

// "%d" of TruncateToYuan (the whole amount of the display and the quote sheet), e.g. "42276".
std::string FormatWholeYuan(double amount);
// "%.14g" of TruncateTo3Decimals (the detailed amount of the quote sheet), e.g. "549.186".
std::string FormatAmount(double amount);

} // namespace varokin::pricing
