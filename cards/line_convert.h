// Buffer-based conversions between a file's code page and UTF-16, for callers that hold wide
// text in fixed buffers (the windows' edit controls). Code pages: -1 or 0 = the system's ANSI
// code page and 1 = its OEM code page, both GB18030 here (so are 936 and 54936); 65001 = UTF-8.
// Any other code page is a failure (result 0).
#pragma once

namespace varokin::cards {

inline constexpr int kAnsiCodePage = -1;
inline constexpr int kUtf8CodePage = 65001;

// Converts the 0-terminated text into out (outUnits units, terminator included) after filling
// out with zeros. Returns the units written without the terminator; 0 when text or out is
// null, outUnits < 1, the code page is unknown or the result does not fit (out then stays all
// zeros). Invalid input sequences become U+FFFD.
int CpM2W(const char* text, char16_t* out, int outUnits, int codePage);

// Converts the 0-terminated wide text into out (outBytes bytes, terminator included) after
// filling out with zeros. A character without a mapping (a lone surrogate) becomes "#", or
// U+FFFD for UTF-8. Returns the bytes written without the terminator; 0 unless outBytes > 0 and
// both pointers are given, and 0 when the code page is unknown or the result does not fit.
int CpW2M(const char16_t* text, char* out, int outBytes, int codePage);

// The bytes (terminator included) that CpW2M needs for text; 0 for a null text or an unknown
// code page.
int CpW2MSize(const char16_t* text, int codePage);

} // namespace varokin::cards
