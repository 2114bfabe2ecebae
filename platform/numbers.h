// Numbers in files and on screen, never dependent on the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varokin {

// C atof's grammar: leading blanks, optional sign, digits with an optional "." point, an optional
// exponent; stops at the first character that does not fit. No nan, inf or hex: those read as 0,
// as does text with no digits. Out-of-range values saturate to +-HUGE_VAL like strtod.
double ParseNumber(std::string_view text);
// ParseNumber for values that must be amounts: a number too large for a double (which
// ParseNumber gives as infinity) is unreadable and reads as 0.
double ParseFiniteNumber(std::string_view text);
// C atoi's grammar: blanks, optional sign, decimal digits; 0 when none. Saturates at the int range.
int ParseInt(std::string_view text);

// printf "%g" (6 significant digits), "%.14g" and "%d", always with "." as the point.
std::string FormatG(double value);
std::string FormatG14(double value);
std::string FormatInt(std::int64_t value);
// printf "%.<precision>g".
std::string FormatGeneral(double value, int precision);

} // namespace varokin
