/*
 * Converts card text between UTF-8 and GB18030 through lookup tables that are built once per
 * process from iconv. BuildTables has iconv encode every BMP code point except surrogates and
 * decode every two-byte pair. It then derives the BMP four-byte decode table from the encode
 * table. Supplementary characters are never stored; they are computed from the linear four-byte
 * index. The encoder fetches the tables only at its first valid non-ASCII BMP character, so
 * pure-ASCII text never builds them, while the decoder fetches them on every call. Both directions
 * copy ASCII runs whole.
 */
#include "cards/gb18030_codec.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <vector>

namespace varokin::cards {
namespace {

// GB18030 four-byte codes count linearly; BMP characters without a two-byte code take indices
// below 39420, the supplementary planes start at index 189000.
constexpr std::uint32_t kFourByteBmpEnd = 39420;
// Index 189000 is bytes 90 30 81 30 and stands for U+10000; each later code point adds one to the
// index.
constexpr std::uint32_t kSupplementaryBase = 189000;
// Trail 0x7F is counted in this width, but its slot is never filled, so it keeps the two-byte
// table a plain rectangle.
constexpr int kTwoByteTrails = 191; // 0x40..0xFE

// Written only inside BuildTables; after GetTables returns, every caller only reads it.
struct Tables {
    // Per BMP code point: 1, 2 or 4 bytes, packed big-endian into the low bytes; 0 = none.
    std::array<std::uint32_t, 0x10000> encode{};
    // A 0 here means no GB18030 form, and the encoder then writes the replacement byte.
    std::array<std::uint8_t, 0x10000> encodeLength{};
    // Per two-byte code (lead 0x81..0xFE, trail 0x40..0xFE): the code point, 0 = invalid.
    std::vector<char16_t> decodeTwo;
    // Per four-byte linear index below kFourByteBmpEnd: the code point, 0 = invalid.
    std::vector<char16_t> decodeFour;
};

// Expects a code point below 0x110000; nothing is range-checked here. For example, 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Mixed radix 10, 126, 10 over the byte offsets: 81 30 81 30 is 0, 81 30 81 31 is 1 and 81 30 82
// 30 is 10. The caller must already have checked each byte's range.
std::uint32_t FourByteIndex(const unsigned char* b) {
    return ((static_cast<std::uint32_t>(b[0] - 0x81) * 10 + (b[1] - 0x30)) * 126 + (b[2] - 0x81)) *
               10 +
           (b[3] - 0x30);
}

// Inverse of FourByteIndex. For example, 189000 gives 0, 0, 0, 15 from the last digit up, so the
// bytes are 90 30 81 30.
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
    // One character's conversion is a few bytes, so 64 leaves ample room; any overflow makes iconv
    // fail, and the result is then empty.
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // Resets the converter's shift state, so that a previous failed call cannot affect this
    // sequence.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Unconsumed input counts as failure too, so a pair that decodes only its first byte is not
    // stored as that pair's character.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
        return {};
    return std::string(buffer, static_cast<size_t>(dst - buffer));
}

// Reads only the 1- to 3-byte sequences Convert yields here; anything longer gives 0, which the
// tables read as no entry.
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
    // With no converter, the tables stay zero: every non-ASCII BMP character encodes as the
    // replacement, and two-byte and BMP four-byte codes decode to U+FFFD.
    if (toGb == reinterpret_cast<iconv_t>(-1) || fromGb == reinterpret_cast<iconv_t>(-1))
        return t; // no converter: everything non-ASCII becomes unmappable

    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        // Surrogates are not characters; their length stays 0.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::string utf8;
        AppendUtf8(utf8, cp);
        const std::string gb = Convert(toGb, utf8);
        // A failed conversion gives an empty string and is skipped here, along with any length
        // GB18030 does not use.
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
            // Results over three UTF-8 bytes lie beyond the BMP and do not fit char16_t, so their
            // slot stays 0.
            if (utf8.empty() || utf8.size() > 3)
                continue;
            t->decodeTwo[(lead - 0x81) * kTwoByteTrails + (trail - 0x40)] =
                static_cast<char16_t>(DecodeOneUtf8(utf8));
        }
    }
    // Four-byte codes inside the BMP form one ordered mapping; take it from the encode table.
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        // Inverting the encode table gives each four-byte index in the BMP its code point without
        // a second pass through iconv.
        if (t->encodeLength[cp] != 4)
            continue;
        const std::uint32_t v = t->encode[cp];
        const unsigned char b[4] = {
            static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        const std::uint32_t index = FourByteIndex(b);
        // Indices at or above the BMP end are ignored; the decoder computes those arithmetically.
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
    // call_once makes concurrent first callers wait for a single build; the tables then live until
    // the process ends.
    std::call_once(once, [] { tables = BuildTables(); });
    return *tables;
}

// Decodes one UTF-8 character at i; false (i advanced by one) on an invalid sequence.
bool NextUtf8(std::string_view s, size_t& i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra;
    char32_t min;
    // Lead bytes 80..BF and F8..FF fall through to the invalid branch below.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        // Checks the bounds before each read, so a sequence cut short at the end is rejected
        // without reading past the input.
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and encoded surrogates. For example, C0 80
    // decodes to 0, which is below 0x80; i moves one byte, the lone 80 then fails too, and the
    // output is "##".
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += static_cast<size_t>(extra) + 1;
    return true;
}

} // namespace

std::string Utf8ToGb18030(std::string_view utf8, char replacement) {
    std::string out;
    // Only a hint: U+0080 takes two bytes in UTF-8 but four in GB18030.
    out.reserve(utf8.size());
    AppendUtf8AsGb18030(out, utf8, replacement);
    return out;
}

void AppendUtf8AsGb18030(std::string& out, std::string_view utf8, char replacement) {
    // Tables are fetched lazily, so text that is all ASCII never builds them.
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
        // NextUtf8 advances i by one byte on failure, so each bad byte gets its own replacement.
        if (!NextUtf8(utf8, i, cp)) {
            out += replacement;
            continue;
        }
        if (cp >= 0x10000) {
            // Computed without tables; U+10000 becomes 90 30 81 30.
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
        // Writes the packed value highest byte first, undoing the packing in BuildTables: length 2
        // with 0xA1A1 gives A1 A1.
        for (int k = length - 1; k >= 0; --k)
            out += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

std::string Gb18030ToUtf8(std::string_view gb) {
    const Tables& t = GetTables();
    std::string out;
    // Most non-ASCII text is two-byte codes that become three UTF-8 bytes, hence the extra half.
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
        char32_t cp = 0;
        size_t used = 1;
        // A lead byte needs at least one byte after it; a lone lead byte at the end stays cp 0.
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
        // Covers invalid, truncated and unmapped codes alike. Only one byte is consumed, so the
        // next byte is read again; an ASCII trail such as 0x41 is then emitted as "A".
        if (cp == 0) {
            // The UTF-8 form of U+FFFD.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        AppendUtf8(out, cp);
        i += used;
    }
    return out;
}

} // namespace varokin::cards
