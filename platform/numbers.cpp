/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which do not consult the
 * locale. ParseNumber scans the atof-style prefix itself, copying sign, digits, point and exponent
 * into a string from_chars can read, and settles out-of-range results from an estimate of the
 * decimal magnitude. ParseInt accumulates digits in a long long clamped just past INT_MAX, and the
 * Format functions wrap to_chars in general or integer form.
 */
#include "platform/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace varokin {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double ParseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string number;
    // A '+' is dropped because from_chars does not accept a leading plus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    size_t digits = 0;
    // Counts integer digits from the first non-zero one, so "000123" gives 3; only the
    // out-of-range branch uses it.
    long long leadingExponent = 0; // decimal magnitude of the integer part, for overflow
    bool seenNonZero = false;
    while (i < text.size() && IsDigit(text[i])) {
        seenNonZero = seenNonZero || text[i] != '0';
        if (seenNonZero)
            ++leadingExponent;
        number += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        size_t j = i + 1;
        std::string fraction;
        while (j < text.size() && IsDigit(text[j]))
            fraction += text[j++];
        // A lone "." is not a number: ".5" and "5." are kept, while "." leaves digits at 0 and
        // reads as 0.
        if (digits > 0 || !fraction.empty()) {
            number += '.';
            number += fraction;
            digits += fraction.size();
            i = j;
        }
    }
    if (digits == 0)
        return 0.0;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negative = text[j] == '-';
            ++j;
        }
        // An 'e' without digits after it and its sign is left unread, so "2e" and "2e+" read as 2.
        if (j < text.size() && IsDigit(text[j])) {
            std::string e = negative ? "e-" : "e";
            while (j < text.size() && IsDigit(text[j])) {
                // The exponent stops growing once it reaches 100000, far past any double's range,
                // so long digit runs cannot overflow it; every digit still goes into the string.
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - '0');
                e += text[j++];
            }
            if (negative)
                exponent = -exponent;
            number += e;
        }
    }
    double value = 0.0;
    const char* first = number.data();
    auto [ptr, ec] = std::from_chars(first, first + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        // "1e400" gives 1 + 400 > 0 and saturates to HUGE_VAL; "0.001e-400" gives 0 - 400 and
        // underflows to 0.
        const bool tooLarge = leadingExponent + exponent > 0;
        value = tooLarge ? HUGE_VAL : 0.0;
        return negative ? -value : value;
    }
    if (ec != std::errc())
        return 0.0;
    return value;
}

double ParseFiniteNumber(std::string_view text) {
    const double value = ParseNumber(text);
    return std::isfinite(value) ? value : 0.0;
}

int ParseInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        // Clamping at INT_MAX + 1 keeps the accumulator from overflowing and still lets a negative
        // number of that magnitude give exactly INT_MIN; "99999999999" clamps and returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string FormatGeneral(double value, int precision) {
    char buffer[64];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // Any to_chars failure, such as a buffer too small for a very large precision, gives "0".
    if (ec != std::errc())
        return "0";
    return std::string(buffer, ptr);
}

std::string FormatG(double value) {
    return FormatGeneral(value, 6);
}
std::string FormatG14(double value) {
    return FormatGeneral(value, 14);
}

std::string FormatInt(std::int64_t value) {
    char buffer[24];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

} // namespace varokin
