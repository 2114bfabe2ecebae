// The lenient GB18030 conversions, table-driven: whole card stores and history files convert
// without a call into the system converter per character. The tables are filled once per
// process from that converter, so the bytes are the same as its own.
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <vector>

namespace varokin::codepage {
namespace {

// GB18030 four-byte codes count linearly; BMP characters without a two-byte code take indices
// below 39420, the supplementary planes start at index 189000.
constexpr std::uint32_t kFourByteBmpEnd = 39420;
constexpr std::uint32_t kSupplementaryBase = 189000;
constexpr int kTwoByteTrails = 191; // 0x40..0xFE

struct Tables {
    // Per BMP code point: 1, 2 or 4 bytes, packed big-endian into the low bytes; 0 = none.
    std::array<std::uint32_t, 0x10000> encode{};
    std::array<std::uint8_t, 0x10000> encodeLength{};
    // Per two-byte code (lead 0x81..0xFE, trail 0x40..0xFE): the code point, 0 = invalid.
    std::vector<char16_t> decodeTwo;
    // Per four-byte linear index below kFourByteBmpEnd: the code point, 0 = invalid.
    std::vector<char16_t> decodeFour;
};

std::uint32_t FourByteIndex(const unsigned char* b) {
    return ((static_cast<std::uint32_t>(b[0] - 0x81) * 10 + (b[1] - 0x30)) * 126 + (b[2] - 0x81)) *
               10 +
           (b[3] - 0x30);
}

void AppendFourByte(std::string& out, std::uint32_t index) {
    char bytes[4];
    bytes[3] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    bytes[2] = static_cast<char>(0x81 + index % 126);
    index /= 126;
    bytes[1] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    bytes[0] = static_cast<char>(0x81 + index);
    out.append(bytes, 4);
}

// Converts one short sequence with an open handle; empty on failure.
std::string Convert(iconv_t cd, std::string_view in) {
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
        return {};
    return std::string(buffer, static_cast<size_t>(dst - buffer));
}

char32_t DecodeOneUtf8(std::string_view s) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (s.size() == 1)
        return b(0);
    if (s.size() == 2)
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (s.size() == 3)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

std::unique_ptr<Tables> BuildTables() {
    auto t = std::make_unique<Tables>();
    t->decodeTwo.assign(126 * kTwoByteTrails, 0);
    t->decodeFour.assign(kFourByteBmpEnd, 0);

    iconv_t toGb = iconv_open("GB18030", "UTF-8");
    iconv_t fromGb = iconv_open("UTF-8", "GB18030");
    if (toGb == reinterpret_cast<iconv_t>(-1) || fromGb == reinterpret_cast<iconv_t>(-1))
        return t; // no converter: everything non-ASCII becomes unmappable

    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::string utf8;
        utf8::Append(utf8, cp);
        const std::string gb = Convert(toGb, utf8);
        if (gb.size() != 1 && gb.size() != 2 && gb.size() != 4)
            continue;
        std::uint32_t packed = 0;
        for (unsigned char c : gb)
            packed = (packed << 8) | c;
        t->encode[cp] = packed;
        t->encodeLength[cp] = static_cast<std::uint8_t>(gb.size());
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = Convert(fromGb, std::string_view(pair, 2));
            if (utf8.empty() || utf8.size() > 3)
                continue;
            t->decodeTwo[(lead - 0x81) * kTwoByteTrails + (trail - 0x40)] =
                static_cast<char16_t>(DecodeOneUtf8(utf8));
        }
    }
    // Four-byte codes inside the BMP form one ordered mapping; take it from the encode table.
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (t->encodeLength[cp] != 4)
            continue;
        const std::uint32_t v = t->encode[cp];
        const unsigned char b[4] = {
            static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        const std::uint32_t index = FourByteIndex(b);
        if (index < kFourByteBmpEnd)
            t->decodeFour[index] = static_cast<char16_t>(cp);
    }
    iconv_close(toGb);
    iconv_close(fromGb);
    return t;
}

const Tables& GetTables() {
    static std::once_flag once;
    static std::unique_ptr<Tables> tables;
    std::call_once(once, [] { tables = BuildTables(); });
    return *tables;
}

} // namespace

std::string Utf8ToLegacy(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    AppendUtf8AsLegacy(out, utf8, replacement);
    return out;
}

void AppendUtf8AsLegacy(std::string& out, std::string_view utf8, char replacement) {
    const Tables* t = nullptr; // most values are ASCII and never need the tables
    size_t i = 0;
    while (i < utf8.size()) {
        // ASCII runs (tags, digits, mail addresses) are most of a card file: copy them whole.
        size_t run = i;
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80)
            ++run;
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run;
            continue;
        }
        char32_t cp;
        if (!utf8::Decode(utf8, i, cp)) {
            out += replacement;
            continue;
        }
        if (cp >= 0x10000) {
            AppendFourByte(out, kSupplementaryBase + (cp - 0x10000));
            continue;
        }
        if (!t)
            t = &GetTables();
        const std::uint8_t length = t->encodeLength[cp];
        if (length == 0) {
            out += replacement;
            continue;
        }
        const std::uint32_t v = t->encode[cp];
        for (int k = length - 1; k >= 0; --k)
            out += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

namespace {

// Code page 936 as Windows writes it stores "€" as the single byte 0x80, which GB18030 leaves
// undefined; files from those machines must not lose it.
constexpr unsigned char kEuroByte = 0x80;
constexpr char32_t kEuroSign = 0x20AC;

// GB18030 (with the 936 euro byte) -> UTF-8. Strict: nullopt at the first invalid sequence;
// lenient: each invalid byte becomes U+FFFD.
std::optional<std::string> DecodeLegacy(std::string_view gb, bool strict) {
    // Price files and most ini files are pure ASCII: they never pay for building the tables.
    const Tables* tables = nullptr;
    std::string out;
    out.reserve(gb.size() + gb.size() / 2);
    const auto* b = reinterpret_cast<const unsigned char*>(gb.data());
    const size_t n = gb.size();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && b[run] < 0x80)
            ++run;
        if (run > i) {
            out.append(gb.data() + i, run - i);
            i = run;
            continue;
        }
        if (!tables)
            tables = &GetTables();
        const Tables& t = *tables;
        char32_t cp = b[i] == kEuroByte ? kEuroSign : 0;
        size_t used = 1;
        if (b[i] >= 0x81 && b[i] <= 0xFE && i + 1 < n) {
            const unsigned char second = b[i + 1];
            if (second >= 0x40 && second <= 0xFE && second != 0x7F) {
                cp = t.decodeTwo[(b[i] - 0x81) * kTwoByteTrails + (second - 0x40)];
                used = 2;
            } else if (second >= 0x30 && second <= 0x39 && i + 3 < n && b[i + 2] >= 0x81 &&
                       b[i + 2] <= 0xFE && b[i + 3] >= 0x30 && b[i + 3] <= 0x39) {
                const std::uint32_t index = FourByteIndex(b + i);
                if (index < kFourByteBmpEnd)
                    cp = t.decodeFour[index];
                else if (index >= kSupplementaryBase && index < kSupplementaryBase + 0x100000)
                    cp = 0x10000 + (index - kSupplementaryBase);
                used = 4;
            }
        }
        if (cp == 0) {
            if (strict)
                return std::nullopt;
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        utf8::Append(out, cp);
        i += used;
    }
    return out;
}

} // namespace

std::string LegacyToUtf8(std::string_view gb) {
    return *DecodeLegacy(gb, false);
}

std::optional<std::string> LegacyToUtf8Strict(std::string_view gb) {
    return DecodeLegacy(gb, true);
}

} // namespace varokin::codepage
