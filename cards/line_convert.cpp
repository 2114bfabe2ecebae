/*
 * Converts between a file's code page and UTF-16 in fixed buffers the caller owns. EncodingOf maps
 * a code page number to GB18030 or UTF-8, and every entry point gives 0 for any other number.
 * Narrow to wide runs through UTF-8 with the platform codepage functions. Wide to narrow runs
 * through WideToBytes, which for GB18030 first turns lone surrogates into '#'. CpW2MSize runs the
 * same conversion as CpW2M and reports the buffer size that CpW2M needs.
 */
#include "cards/line_convert.h"

#include "platform/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace varokin::cards {
namespace {

enum class Encoding { Gb18030, Utf8 };

// nullopt marks an unsupported code page; each caller turns it into a 0 result.
std::optional<Encoding> EncodingOf(int codePage) {
    switch (codePage) {
    case -1:
    case 0:
    case 1:
    case 936:
    case 54936:
        return Encoding::Gb18030;
    case kUtf8CodePage:
        return Encoding::Utf8;
    default:
        return std::nullopt;
    }
}

// UTF-16 -> UTF-8 where a lone surrogate becomes "#" (it has no code page mapping).
std::string WideToUtf8Marking(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size() * 3);
    size_t start = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t u = wide[i];
        // Ordinary units stay in the pending run and are converted in one call later.
        if (u < 0xD800 || u > 0xDFFF)
            continue;
        // A high surrogate followed by a low surrogate is a valid pair and stays in the run.
        const bool pair =
            u <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
        if (pair) {
            ++i;
            continue;
        }
        // Flushes the run before the lone surrogate, so u"a\xD800b" gives "a#b".
        out += codepage::Utf16ToUtf8(wide.substr(start, i - start));
        out += '#';
        start = i + 1;
    }
    out += codepage::Utf16ToUtf8(wide.substr(start));
    return out;
}

std::optional<std::string> WideToBytes(const char16_t* text, int codePage) {
    const auto encoding = EncodingOf(codePage);
    if (!text || !encoding)
        return std::nullopt;
    const std::u16string_view wide(text);
    if (*encoding == Encoding::Utf8)
        return codepage::Utf16ToUtf8(wide);
    // The '#' passed here also marks any character the legacy converter cannot map.
    return codepage::Utf8ToLegacy(WideToUtf8Marking(wide), '#');
}

} // namespace

int CpM2W(const char* text, char16_t* out, int outUnits, int codePage) {
    if (!text || !out || outUnits < 1)
        return 0;
    // Zero-filling first means a failed call leaves out all zeros and a successful one is always
    // terminated.
    std::fill(out, out + outUnits, u'\0');
    const auto encoding = EncodingOf(codePage);
    if (!encoding)
        return 0;
    const std::string_view bytes(text);
    const std::u16string wide = codepage::Utf8ToUtf16(
        *encoding == Encoding::Utf8 ? std::string(bytes) : codepage::LegacyToUtf8(bytes));
    // Room for the terminator is required, so 3 units need outUnits of at least 4.
    if (wide.size() + 1 > static_cast<size_t>(outUnits))
        return 0;
    std::copy(wide.begin(), wide.end(), out);
    return static_cast<int>(wide.size());
}

int CpW2M(const char16_t* text, char* out, int outBytes, int codePage) {
    if (!text || !out || outBytes <= 0)
        return 0;
    std::memset(out, 0, static_cast<size_t>(outBytes));
    const auto bytes = WideToBytes(text, codePage);
    if (!bytes || bytes->size() + 1 > static_cast<size_t>(outBytes))
        return 0;
    std::memcpy(out, bytes->data(), bytes->size());
    return static_cast<int>(bytes->size());
}

int CpW2MSize(const char16_t* text, int codePage) {
    const auto bytes = WideToBytes(text, codePage);
    // Keeps the +1 below from overflowing int.
    if (!bytes || bytes->size() >= static_cast<size_t>(INT_MAX))
        return 0;
    return static_cast<int>(bytes->size() + 1);
}

} // namespace varokin::cards
