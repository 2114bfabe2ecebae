/*
 * Escapes and unescapes card field values for the card XML. EscapeCardValue rewrites the three
 * markup characters, and on request CR and LF, as entity text. UnescapeCardValue reverses that in
 * a single left-to-right scan. Both first check whether any work is needed and return a plain copy
 * otherwise. Unescaping tries the five named entities from a fixed table, then numeric character
 * references, and copies any ampersand it cannot match through as a literal byte.
 */
#include "cards/xml_escape.h"

#include "platform/utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace varokin::cards {
namespace {

struct NamedEntity {
    std::string_view text;
    char character;
};

constexpr std::array<NamedEntity, 5> kNamedEntities = {{
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&amp;", '&'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

// Long enough for "&#x10FFFF;" and "&#1114111;" with a few leading zeros.
constexpr std::size_t kLongestReference = 16;

struct Reference {
    char32_t character = 0;
    std::size_t length = 0; // bytes from "&" to ";" inclusive
};

// "&#N;" or "&#xH;" at the start of text naming a Unicode scalar value other than 0.
std::optional<Reference> CharacterReference(std::string_view text) {
    if (!text.starts_with("&#"))
        return std::nullopt;
    // The semicolon is only searched for within the first kLongestReference bytes, so a stray "&#"
    // in a long value does not scan to its end; e.g. "&#00000000000000065;" (21 bytes) is not
    // recognised and stays as written.
    const std::size_t end = text.substr(0, kLongestReference).find(';');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view digits = text.substr(2, end - 2);
    const bool hex = digits.starts_with('x') || digits.starts_with('X');
    if (hex)
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (char d : digits) {
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Checking after each digit keeps the 32-bit value from overflowing: below 0x10FFFF, one
        // more hex digit gives at most 0x10FFFFF, far under 2^32. Leading zeros keep the value at
        // 0 and are accepted.
        if (value > 0x10FFFF)
            return std::nullopt;
    }
    // Zero and UTF-16 surrogate code points are rejected, so the result is always a Unicode scalar
    // value for utf8::Append; e.g. "&#xD800;" is left unchanged in the output.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    // The length counts from "&" through ";": "&#x41;" has its ";" at index 5 and gives 'A' with
    // length 6, so the caller skips exactly the reference.
    return Reference{static_cast<char32_t>(value), end + 1};
}

// Shared by NeedsCardEscape and so by EscapeCardValue's fast path; it has to agree with the switch
// in EscapeCardValue, or a value needing escapes would be returned unchanged.
bool Escaped(char c, LineBreaks lineBreaks) {
    if (c == '<' || c == '>' || c == '&')
        return true;
    return lineBreaks == LineBreaks::AsReferences && (c == '\r' || c == '\n');
}

} // namespace

bool NeedsCardEscape(std::string_view value, LineBreaks lineBreaks) {
    for (char c : value) {
        if (Escaped(c, lineBreaks))
            return true;
    }
    return false;
}

std::string EscapeCardValue(std::string_view value, LineBreaks lineBreaks) {
    if (!NeedsCardEscape(value, lineBreaks))
        return std::string(value);
    std::string out;
    // The 16 spare bytes cover a few entity expansions without reallocating; longer results simply
    // grow the string.
    out.reserve(value.size() + 16);
    for (char c : value) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\r':
            out += lineBreaks == LineBreaks::AsReferences ? "&#13;" : "\r";
            break;
        case '\n':
            out += lineBreaks == LineBreaks::AsReferences ? "&#10;" : "\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UnescapeCardValue(std::string_view value) {
    if (value.find('&') == std::string_view::npos)
        return std::string(value);
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] != '&') {
            out += value[i++];
            continue;
        }
        const std::string_view rest = value.substr(i);
        bool named = false;
        // Matching is case-sensitive and needs the trailing semicolon, so "&AMP;" or "&lt" fall
        // through to the reference check, fail it, and are kept as written.
        for (const NamedEntity& entity : kNamedEntities) {
            if (rest.starts_with(entity.text)) {
                out += entity.character;
                i += entity.text.size();
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (const auto reference = CharacterReference(rest)) {
            utf8::Append(out, reference->character);
            i += reference->length;
            continue;
        }
        // An ampersand that starts no recognised entity is copied as one byte and scanning resumes
        // right after it, so text such as "a & b" comes back unchanged.
        out += value[i++];
    }
    return out;
}

} // namespace varokin::cards
