// Table-driven GB18030 <-> UTF-8 for whole card files. The tables are filled once per process
// from the system's converter, so the bytes are the same as those of platform/codepage.h; they
// only make multi-megabyte stores fast to encode and decode.
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

// UTF-8 -> GB18030. Every Unicode character has a GB18030 form; an invalid UTF-8 sequence
// (which cannot name a character) becomes unmappable and is written as replacement, one per
// bad byte.
std::string Utf8ToGb18030(std::string_view utf8, char replacement = '#');
// Utf8ToGb18030 appended to out.
void AppendUtf8AsGb18030(std::string& out, std::string_view utf8, char replacement = '#');

// GB18030 -> UTF-8. An invalid or truncated sequence becomes U+FFFD and decoding resumes at the
// next byte.
std::string Gb18030ToUtf8(std::string_view gb18030);

} // namespace varokin::cards
