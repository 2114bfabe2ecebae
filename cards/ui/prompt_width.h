// The input limit of the card manager's edit fields: a limit L counts full-width characters,
// so a field takes L Chinese characters or 2L Latin letters and digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varokin::cardui {

// Width of a UTF-8 text: one per character plus one per double-byte character, so a Chinese
// character counts 2 and an ASCII one 1. Every character beyond ASCII is double-byte in the
// GB18030 code page (two bytes, or four of which two have the high bit set).
int TextWidth(std::string_view utf8);

// The limit rule run after every change of a field with limit L: nullopt when the text keeps
// (at most L characters, or no cut point found); otherwise the text cut to its first i
// characters for the first i from L up to 2L (and below its length) whose width reaches 2L.
// Characters are whole code points: a character outside the BMP is never split.
std::optional<std::string> CutToLimit(std::string_view utf8, int limit);

} // namespace varokin::cardui
