// Small text helpers shared by the readers and writers: trimming, cutting UTF-8 to a number of
// characters, hex digits and JSON string quoting. Byte-oriented and locale-free.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varokin::text {

// The blanks most readers drop: space and tab.
inline constexpr std::string_view kBlanks = " \t";

// s without leading and trailing characters from blanks.
std::string_view Trim(std::string_view s, std::string_view blanks = kBlanks);

// The first maxChars characters (UTF-8 code points) of a text; a continuation byte never starts
// a character, so a cut never splits one.
std::string_view FirstCodePoints(std::string_view utf8, std::size_t maxChars);
// The number of characters (bytes that are not UTF-8 continuation bytes).
std::size_t CountCodePoints(std::string_view utf8);

// The value of a hexadecimal digit (0-9, A-F, a-f); -1 for any other character.
int HexDigitValue(char c);

// s as a JSON string literal with its quotes: ", \ and control characters escaped, other bytes
// (UTF-8 included) copied.
std::string JsonQuoted(std::string_view s);

} // namespace varokin::text
