// The card XML's answer to values holding "<", ">" or "&": the writer turns exactly these three
// characters into "&lt;", "&gt;" and "&amp;" and the reader turns exactly these three entities
// back, so every value survives a write and a read; a value without them is written unchanged.
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

// "<" -> "&lt;", ">" -> "&gt;", "&" -> "&amp;"; everything else unchanged.
std::string EscapeCardValue(std::string_view value);

// "&lt;", "&gt;", "&amp;" -> "<", ">", "&" in one left-to-right pass ("&amp;lt;" gives "&lt;");
// any other "&" sequence is kept as written.
std::string UnescapeCardValue(std::string_view value);

} // namespace varokin::cards
