// Conversions between the program's text forms: UTF-8 (inside the program), UTF-16 (the wide
// text of the legacy interfaces) and the legacy 8-bit code page, GB18030 — a superset of code
// page 936 that gives the same bytes for every character 936 has and loses none of the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varokin::codepage {

// Decoding reads GB18030 plus the single byte 0x80 that code page 936 files written on Windows
// use for "€" (U+20AC); encoding always writes GB18030 ("€" as A2 E3).
// Strict conversions: nullopt when the input is not valid in its encoding.
std::optional<std::string> LegacyToUtf8Strict(std::string_view legacy);
std::optional<std::string> Utf8ToLegacyStrict(std::string_view utf8);

// Lenient conversions for whole files, table-driven (the tables are filled once per process
// from the system's converter, so the bytes are the same; building them takes a few ms).
// GB18030 -> UTF-8: an invalid or truncated sequence becomes U+FFFD and decoding resumes at the
// next byte.
std::string LegacyToUtf8(std::string_view legacy);
// UTF-8 -> GB18030: every Unicode character has a GB18030 form; each byte of an invalid UTF-8
// sequence, and each of the few private-use characters the system cannot map, becomes
// replacement.
std::string Utf8ToLegacy(std::string_view utf8, char replacement = '?');
// Utf8ToLegacy appended to out (for writers that build one large buffer).
void AppendUtf8AsLegacy(std::string& out, std::string_view utf8, char replacement = '?');

// UTF-16 <-> UTF-8. Lone surrogates and invalid UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Strict forms: nullopt on lone surrogates / invalid UTF-8.
std::optional<std::u16string> Utf8ToUtf16Strict(std::string_view utf8);
std::optional<std::string> Utf16ToUtf8Strict(std::u16string_view utf16);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Decodes a text file's bytes: UTF-16LE or UTF-8 when they start with a byte-order mark
// (the mark is dropped), otherwise GB18030.
std::string DecodeTextFile(std::string_view bytes);

} // namespace varokin::codepage
