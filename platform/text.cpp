/*
 * Implements the byte-oriented helpers declared in text.h. UTF-8 is handled only through the
 * continuation-byte test: a byte of the form 10xxxxxx never starts a character. Counting and
 * cutting at every other byte therefore keeps characters whole without decoding them, even for
 * malformed input.
 */
#include "platform/text.h"

namespace varokin::text {
namespace {

bool IsContinuationByte(char c) {
    // Keeps the top two bits; 0x80 after masking means the byte has the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view Trim(std::string_view s, std::string_view blanks) {
    const std::size_t first = s.find_first_not_of(blanks);
    // npos here means every character is a blank, or s is empty. In any other case a last
    // non-blank exists at or after first.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

std::string_view FirstCodePoints(std::string_view utf8, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuationByte(utf8[i]))
            continue;
        // The limit is tested when a new character starts, so the cut falls just before the lead
        // byte of character maxChars+1. For example, 报价单 with limit 2 stops at byte 6, which keeps
        // all three bytes of 价. A limit of 0 returns empty at the first lead byte.
        if (chars == maxChars)
            return utf8.substr(0, i);
        ++chars;
    }
    return utf8;
}

std::size_t CountCodePoints(std::string_view utf8) {
    std::size_t chars = 0;
    for (char c : utf8)
        chars += IsContinuationByte(c) ? 0 : 1;
    return chars;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string JsonQuoted(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char ch : s) {
        // The unsigned copy keeps bytes from 0x80 upward, which is UTF-8 text, from comparing as
        // negative and being escaped by the c < 0x20 test.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace varokin::text
