// How a price box shows its number and how its text is read back. Reading is strict: the whole
// text (blanks around it aside) must be one finite decimal number, so "12abc" or "" is refused
// instead of silently becoming 12 or 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varokin::settings {

// The text a box shows for a value: up to 15 significant digits, so every value that came from
// a price file ("%g", 6 digits) is shown exactly ("7", "0.0015", "1e+20").
std::string FormatBoxNumber(double value);

// The number in a box's text: optional blanks, optional sign, digits with an optional "." point
// (at least one digit), an optional exponent, optional blanks. nullopt for anything else,
// including an empty text, "inf", "nan", hex and values beyond the double range.
std::optional<double> ParseBoxNumber(std::string_view text);

// True when the text holds nothing but blanks.
bool IsBlankText(std::string_view text);

} // namespace varokin::settings
