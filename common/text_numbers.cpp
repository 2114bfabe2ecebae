#include "common/text_numbers.h"

#include "common/text_conversions.h"
#include "platform/numbers.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Numbers are read through a 512-byte buffer: longer texts are cut to 511 bytes.
constexpr std::size_t kNumberBufferBytes = 512;

std::string NumberText(std::u16string_view wide) {
    std::string legacy = varokin::text::WideToLegacy(wide);
    if (legacy.size() >= kNumberBufferBytes)
        legacy.resize(kNumberBufferBytes - 1);
    return legacy;
}

// True when format holds exactly one conversion that takes an int (flags, width and precision
// allowed, no "*", no length modifier) and otherwise only literal text and "%%".
bool TakesOneInt(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p != 0; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != 0 && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == 0 || std::strchr("diouxXc", *p) == nullptr)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

} // namespace

int atoiW(const unsigned short* wide) {
    return varokin::ParseInt(NumberText(varokin::text::WideView(wide)));
}

double atofW(const unsigned short* wide) {
    return varokin::ParseNumber(NumberText(varokin::text::WideView(wide)));
}

int atoiCS(const CString& s) {
    return varokin::ParseInt(NumberText(s.toStdU16String()));
}

double atofCS(const CString& s) {
    return varokin::ParseNumber(NumberText(s.toStdU16String()));
}

char* Int2Str(int n, const char* format) {
    // Shared by every caller: the library is used from the user-interface thread only.
    static char buffer[16];
    buffer[0] = 0;
    if (format == nullptr || !TakesOneInt(format))
        return buffer;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, format, n);
#pragma GCC diagnostic pop
    return buffer;
}
