// The card XML's answer to values holding "<", ">" or "&": the writer turns exactly these three
// characters into "&lt;", "&gt;" and "&amp;", so every value survives a write and a read; a
// value without them is written unchanged. The card store also writes CR and LF as the
// character references "&#13;" and "&#10;": the reader joins a file's lines and would drop a
// line break written as such, and a memo or a pasted name must come back as it was typed.
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

// How a value's CR and LF are written: as they are (card files for other programs, where a
// line break stays a line break) or as character references (the store and backups).
enum class LineBreaks { AsTyped, AsReferences };

// "<" -> "&lt;", ">" -> "&gt;", "&" -> "&amp;"; with LineBreaks::AsReferences also CR ->
// "&#13;" and LF -> "&#10;"; everything else unchanged.
std::string EscapeCardValue(std::string_view value, LineBreaks lineBreaks = LineBreaks::AsTyped);

// True when EscapeCardValue would change value.
bool NeedsCardEscape(std::string_view value, LineBreaks lineBreaks);

// One left-to-right pass ("&amp;lt;" gives "&lt;"): "&lt;", "&gt;", "&amp;", "&quot;",
// "&apos;" and character references "&#N;" / "&#xH;" of a Unicode scalar value other than 0
// become their character (UTF-8); any other "&" sequence is kept as written.
std::string UnescapeCardValue(std::string_view value);

// True for a byte that may stand in an element name of a card file: ASCII letters, digits,
// "_", "-", ":", "." and every byte of a multi-byte character (names are read byte-wise).
inline bool IsXmlNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '-' || u == ':' || u == '.' || u >= 0x80;
}

} // namespace varokin::cards
