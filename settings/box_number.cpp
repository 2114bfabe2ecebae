/*
 * Converts price-box numbers to text and back. Parsing trims the blanks, checks the whole text
 * against a strict decimal grammar before handing it to ParseNumber, and refuses non-finite
 * results. Formatting turns negative zero into zero and prints up to 15 significant digits.
 */
#include "settings/box_number.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <cmath>

namespace varokin::settings {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

using text::Trim;

// True when text is exactly [sign] (digits [. digits] | . digits) [e [sign] digits].
bool IsDecimalNumber(std::string_view text) {
    // The digits lambda advances the shared index i and returns how many digits it passed. For
    // "-.5e3", the sign is skipped, no digits come before the point, one comes after it and one
    // follows the e, so i reaches the length and the text is accepted.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // A lone "." or a bare sign has no mantissa digits and is refused; "1e" is refused at the
    // exponent check.
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

std::string FormatBoxNumber(double value) {
    // -0 would show as "-0" after a percentage conversion of 0.
    if (value == 0)
        value = 0;
    return FormatGeneral(value, 15);
}

std::optional<double> ParseBoxNumber(std::string_view text) {
    text = Trim(text);
    if (!IsDecimalNumber(text))
        return std::nullopt;
    const double value = ParseNumber(text);
    // The grammar accepts an exponent of any size, such as 1e999; if that parses to infinity, it
    // is refused here.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsBlankText(std::string_view text) {
    return Trim(text).empty();
}

} // namespace varokin::settings
