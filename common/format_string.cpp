/*
 * Keeps one heap copy of a format string and uses it in both directions. Out and OutN format with
 * the C library, while Scan and Check run the private Walk scanner over input text. The
 * constructors, Format and both assignments all go through CopyText, so each object owns its own
 * buffer, which the destructor frees. Scan hands Walk the caller's argument list to store into;
 * Check passes null pointers so nothing is stored, and reads back how far Walk got.
 */
#include "common/format_string.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns a new[] copy including the terminator, which the caller frees with delete[]; a null text
// gives null, which the other methods treat as "no format".
char* CopyText(const char* text) {
    if (text == nullptr)
        return nullptr;
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// The six C-locale white-space characters, fixed regardless of the current locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Formats in two passes. vsnprintf with a null buffer returns the needed length, and the measuring
// pass gets its own va_list copy because a va_list can be consumed only once. For "%d" with 42 the
// length is 2, the buffer gets 3 bytes and is cut back to 2; an encoding error returns -1.
int FormatInto(std::string& text, const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        return -1;
    text.assign(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
#pragma GCC diagnostic pop
    text.resize(static_cast<size_t>(length));
    return length;
}

} // namespace

CFormatString::CFormatString() = default;

CFormatString::CFormatString(const char* format) : m_format(CopyText(format)) {}

CFormatString::CFormatString(const CFormatString& other) : m_format(CopyText(other.m_format)) {}

CFormatString::~CFormatString() {
    delete[] m_format;
}

void CFormatString::Format(const char* format) {
    // The copy is made before the delete, so passing the object's own stored format stays valid.
    char* copy = CopyText(format);
    delete[] m_format;
    m_format = copy;
}

CFormatString& CFormatString::operator=(const char* format) {
    Format(format);
    return *this;
}

CFormatString& CFormatString::operator=(const CFormatString& other) {
    if (this != &other)
        Format(other.m_format);
    return *this;
}

int CFormatString::Out(ZdcString& out, const char* format, ...) {
    out = "";
    if (m_format == nullptr || format == nullptr)
        return 0;
    // An empty but non-null format selects the stored one; the variadic arguments then feed
    // whichever format is used.
    const char* used = *format == 0 ? m_format : format;
    std::string text;
    va_list args;
    va_start(args, format);
    const int length = FormatInto(text, used, args);
    va_end(args);
    if (length < 0)
        return 0;
    if (text.size() > static_cast<size_t>(kMaxOutput))
        text.resize(static_cast<size_t>(kMaxOutput));
    // The extra byte is the 0 that c_str() guarantees after the text.
    out.Assign(text.c_str(), static_cast<int>(text.size()) + 1);
    return static_cast<int>(text.size());
}

int CFormatString::Out(char* dst, ...) {
    if (m_format == nullptr || dst == nullptr)
        return 0;
    va_list args;
    va_start(args, dst);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int result = std::vsprintf(dst, m_format, args);
#pragma GCC diagnostic pop
    va_end(args);
    return result;
}

// vsnprintf returns the untruncated length, so a result of capacity or more means the output was
// cut; capacity 0 returns 0 without writing.
int CFormatString::OutN(char* dst, size_t capacity, ...) {
    if (m_format == nullptr || dst == nullptr || capacity == 0)
        return 0;
    va_list args;
    va_start(args, capacity);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int result = std::vsnprintf(dst, capacity, m_format, args);
#pragma GCC diagnostic pop
    va_end(args);
    return result;
}

int CFormatString::Walk(const char* input, va_list* args, int* consumed, bool* formatDone) const {
    const char* f = m_format;
    const char* s = input;
    int count = 0;
    const auto nextText = [&]() -> char* {
        return args != nullptr ? va_arg(*args, char*) : nullptr;
    };
    const auto nextInt = [&]() -> int* { return args != nullptr ? va_arg(*args, int*) : nullptr; };
    const auto inSet = [](const char* setBegin, const char* setEnd, char c) {
        return std::find(setBegin, setEnd, c) != setEnd;
    };
    // True at the start and after each conversion, false after a literal run, so "[" acts as a set
    // test only in those places.
    bool afterConversion = true;
    while (*f != 0 && *s != 0) {
        if (*f == '[' && afterConversion) {
            // A set outside a conversion: the next input character must belong to it.
            const char* close = std::strchr(f + 1, ']');
            if (close == nullptr || !inSet(f + 1, close, *s))
                break;
            ++s;
            f = close + 1;
            continue;
        }
        if (*f != '%') {
            while (*f != 0 && *f != '%' && *s != 0 && *f == *s) {
                ++f;
                ++s;
            }
            // Scanning ends on a mismatch, at the end of either string, or on a "[" that follows
            // literals, since only "%" lets a literal run continue.
            if (*f != '%')
                break;
            afterConversion = false;
            continue;
        }
        ++f;
        int width = 0;
        bool hasWidth = false;
        while (*f >= '0' && *f <= '9') {
            // Width is clamped so that the multiplication cannot overflow.
            width = std::min(width * 10 + (*f - '0'), INT_MAX / 10);
            hasWidth = true;
            ++f;
        }
        if (*f == 'd') {
            ++f;
            // Skipped blanks use up the width: "%3d" over "  45" skips 2 blanks, reads only "4"
            // and leaves "5".
            int left = hasWidth ? width : 12;
            while (left > 0 && IsSpace(*s)) {
                ++s;
                --left;
            }
            long long value = 0;
            int digits = 0;
            while (left > 0 && *s >= '0' && *s <= '9') {
                // Digits saturate at INT_MAX, so "99999999999" stores INT_MAX.
                value = std::min<long long>(value * 10 + (*s - '0'), INT_MAX);
                ++s;
                --left;
                ++digits;
            }
            if (digits == 0)
                break;
            if (int* target = nextInt())
                *target = static_cast<int>(value);
            ++count;
        } else if (*f == 's') {
            ++f;
            char* target = nextText();
            if (hasWidth && width > 0) {
                int taken = 0;
                while (taken < width && *s != 0) {
                    if (target != nullptr)
                        target[taken] = *s;
                    ++taken;
                    ++s;
                }
                if (target != nullptr)
                    target[taken] = 0;
                ++count;
            } else if (*f == 0 || *f == '%') {
                const size_t rest = std::strlen(s);
                if (target != nullptr) {
                    std::memcpy(target, s, rest);
                    target[rest] = 0;
                }
                s += rest;
                ++count;
            } else if (*f == '[') {
                const char* close = std::strchr(f + 1, ']');
                if (close == nullptr)
                    break;
                size_t taken = 0;
                while (s[taken] != 0 && !inSet(f + 1, close, s[taken]))
                    ++taken;
                if (target != nullptr) {
                    std::memcpy(target, s, taken);
                    target[taken] = 0;
                }
                s += taken;
                ++count;
                f = close + 1;
                char* delimiter = nextText();
                if (*s == 0)
                    break;
                if (delimiter != nullptr) {
                    delimiter[0] = *s;
                    delimiter[1] = 0;
                }
                ++s;
                ++count;
            } else {
                // Literal text up to the next "%" is the delimiter.
                const char* literalEnd = std::strchr(f, '%');
                const size_t delimiterLength =
                    literalEnd != nullptr ? static_cast<size_t>(literalEnd - f) : std::strlen(f);
                const char* hit = std::strstr(s, std::string(f, delimiterLength).c_str());
                const size_t taken = hit != nullptr ? static_cast<size_t>(hit - s) : std::strlen(s);
                if (target != nullptr) {
                    std::memcpy(target, s, taken);
                    target[taken] = 0;
                }
                s += taken;
                ++count;
                if (hit == nullptr)
                    break;
                // Skips the delimiter in both strings, so the next pass starts at the "%" that
                // follows it.
                s += delimiterLength;
                f += delimiterLength;
            }
        } else {
            break;
        }
        afterConversion = true;
    }
    if (consumed != nullptr)
        *consumed = static_cast<int>(std::min<size_t>(static_cast<size_t>(s - input), INT_MAX));
    if (formatDone != nullptr)
        *formatDone = *f == 0;
    return count;
}

int CFormatString::Scan(const char* input, ...) {
    if (m_format == nullptr || input == nullptr)
        return 0;
    va_list args;
    va_start(args, input);
    const int count = Walk(input, &args, nullptr, nullptr);
    va_end(args);
    return count;
}

int CFormatString::Check(const char* input, int length) {
    if (m_format == nullptr || input == nullptr)
        return 0;
    int consumed = 0;
    bool formatDone = false;
    const int count = Walk(input, nullptr, &consumed, &formatDone);
    // A result of 1 therefore does not tell a full match from a partial one that matched exactly
    // one value.
    if (formatDone || consumed == length)
        return 1;
    return count;
}
