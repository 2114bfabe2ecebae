// Conversions between wide text (UTF-16 units held as unsigned short), UTF-8 and the legacy
// 8-bit code page (GB18030, a superset of code page 936).
//
// Two layers: the buffer-filling functions keep the library's long-standing interface (the caller
// owns every output buffer and must make it large enough), and the safe helpers in namespace
// varokin::text return std::string / std::u16string / QString. Code of this program uses the
// safe helpers; the buffer-filling functions exist for callers written against that interface.
#pragma once

#include "common/cstring_compat.h"
#include "common/tavicore_export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varokin::text {

// Number of UTF-16 units before the terminating 0; 0 for null.
TAVICORE_EXPORT std::size_t WideLength(const unsigned short* wide);
// The units of a 0-terminated wide text; "" for null.
TAVICORE_EXPORT std::u16string WideView(const unsigned short* wide);

// Wide -> GB18030. Lone surrogates become U+FFFD (encoded in GB18030).
TAVICORE_EXPORT std::string WideToLegacy(std::u16string_view wide);
// GB18030 -> wide. Invalid byte sequences become U+FFFD.
TAVICORE_EXPORT std::u16string LegacyToWide(std::string_view legacy);
// Wide -> UTF-8. Lone surrogates become U+FFFD.
TAVICORE_EXPORT std::string WideToUtf8(std::u16string_view wide);
// UTF-8 -> wide. Invalid UTF-8 becomes U+FFFD.
TAVICORE_EXPORT std::u16string Utf8ToWide(std::string_view utf8);

// QString -> GB18030 bytes (same rules as WideToLegacy).
TAVICORE_EXPORT std::string QStringToLegacy(const QString& text);
// GB18030 bytes -> QString.
TAVICORE_EXPORT QString LegacyToQString(std::string_view legacy);
// QString -> UTF-8 bytes (lone surrogates become U+FFFD).
TAVICORE_EXPORT std::string QStringToUtf8(const QString& text);
// UTF-8 bytes -> QString (invalid UTF-8 becomes U+FFFD).
TAVICORE_EXPORT QString Utf8ToQString(std::string_view utf8);

// Copies units into out (n units plus a terminating 0). out must hold n + 1 units.
TAVICORE_EXPORT void CopyWide(std::u16string_view units, unsigned short* out);

} // namespace varokin::text

// Wide -> GB18030 into out, terminator included; returns out. Null wide: returns null and leaves
// out untouched. out must hold the whole result: at most 4 bytes per unit + 1.
TAVICORE_EXPORT char* W2M(const unsigned short* wide, char* out);
// GB18030 -> wide into out, terminator included; returns out. Null text: null, out untouched.
// out must hold one unit per byte + 1.
TAVICORE_EXPORT unsigned short* M2W(const char* text, unsigned short* out);
// Wide -> UTF-8 into out, terminator included; returns out. Null wide: null, out untouched.
// out must hold 3 bytes per unit + 1.
TAVICORE_EXPORT char* W2UTF(const unsigned short* wide, char* out);
// UTF-8 -> wide into out, terminator included; returns out. Null utf8: null, out untouched.
// out must hold one unit per byte + 1.
TAVICORE_EXPORT unsigned short* UTF2W(const char* utf8, unsigned short* out);

// s as GB18030 into out; out[0] = 0 first, so out is "" when nothing else is written. Returns
// out (null only for a null out). out must hold 4 bytes per character + 1.
TAVICORE_EXPORT char* CS2M(const CString& s, char* out);
// s as UTF-8 into out; out[0] = 0 first. Returns out. out must hold 3 bytes per unit + 1.
TAVICORE_EXPORT char* CS2UTF(const CString& s, char* out);
// out = text decoded from GB18030 (emptied first; stays empty for null); returns a copy of out.
TAVICORE_EXPORT CString M2CS(const char* text, CString& out);
// out = text decoded from UTF-8 (emptied first; stays empty for null); returns a copy of out.
TAVICORE_EXPORT CString UTF2CS(const char* utf8, CString& out);

// Sets n units of w to c; nothing when n <= 0 or w is null.
TAVICORE_EXPORT void W_memset(unsigned short* w, unsigned short c, int n);
