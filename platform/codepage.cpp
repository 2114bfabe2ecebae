/*
 * Converts text between UTF-8, UTF-16 and the GB18030 legacy code page, and decodes text files by
 * their byte-order mark. Two private loops, ToUtf16 and FromUtf16, serve both the lenient and
 * strict public forms: their strict flag decides whether a bad sequence ends with nullopt or
 * becomes U+FFFD. Strict UTF-8 to GB18030 checks the input with IsValidUtf8, then converts the
 * whole string through one system iconv handle.
 */
#include "platform/codepage.h"

#include "platform/utf8.h"

#include <cerrno>
#include <iconv.h>

namespace varokin::codepage {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// One iconv conversion; nullopt on an invalid or truncated sequence.
std::optional<std::string> Iconv(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool failed = false;
    while (srcLeft > 0 && !failed) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // iconv converts what fits. On E2BIG the 4096-byte buffer is full, so its bytes are
        // appended and the loop resumes where src stopped. Any other error, an invalid or
        // truncated sequence, ends the loop.
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        failed = rc == static_cast<size_t>(-1) && errno != E2BIG;
    }
    if (!failed) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
    }
    iconv_close(cd);
    if (failed)
        return std::nullopt;
    return out;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Above the BMP the code point splits into a surrogate pair: U+1F600 leaves 0xF600 here,
        // giving 0xD83D then 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

std::optional<std::u16string> ToUtf16(std::string_view utf8, bool strict) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        // The loop relies on Decode advancing i on every call, failures included; otherwise it
        // would not end.
        if (!utf8::Decode(utf8, i, cp)) {
            if (strict)
                return std::nullopt;
            cp = 0xFFFD;
        }
        AppendUtf16(out, cp);
    }
    return out;
}

std::optional<std::string> FromUtf16(std::u16string_view utf16, bool strict) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one joins: 0xD83D, 0xDE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            if (strict)
                return std::nullopt;
            cp = 0xFFFD;
        }
        utf8::Append(out, cp);
    }
    return out;
}

} // namespace

std::optional<std::string> Utf8ToLegacyStrict(std::string_view utf8) {
    // Invalid UTF-8 is rejected before any converter is opened; Iconv can still give nullopt when
    // a character does not convert.
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    return Iconv("GB18030", "UTF-8", utf8);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    // Only the strict path returns nullopt, so the lenient result always holds a value.
    return *ToUtf16(utf8, false);
}
std::string Utf16ToUtf8(std::u16string_view utf16) {
    return *FromUtf16(utf16, false);
}
std::optional<std::u16string> Utf8ToUtf16Strict(std::string_view utf8) {
    return ToUtf16(utf8, true);
}
std::optional<std::string> Utf16ToUtf8Strict(std::u16string_view utf16) {
    return FromUtf16(utf16, true);
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    char32_t cp;
    while (i < bytes.size()) {
        if (!utf8::Decode(bytes, i, cp))
            return false;
    }
    return true;
}

std::string DecodeTextFile(std::string_view bytes) {
    // Only the little-endian mark is checked. Units are built low byte first, so FF FE 41 00 gives
    // U+0041, and an odd last byte is dropped.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string units;
        units.reserve(bytes.size() / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return Utf16ToUtf8(units);
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        std::string_view rest = bytes.substr(3);
        // Valid UTF-8 is copied; otherwise the lenient UTF-16 round trip turns each bad sequence
        // into U+FFFD.
        return IsValidUtf8(rest) ? std::string(rest) : Utf16ToUtf8(Utf8ToUtf16(rest));
    }
    return LegacyToUtf8(bytes);
}

} // namespace varokin::codepage
