/*
 * Converts text between 0-terminated unsigned short arrays, std::u16string, UTF-8, the legacy
 * 8-bit form and QString, sending every legacy conversion through UTF-8 in the codepage layer. The
 * namespace helpers return owned strings. The global functions below copy those results into
 * caller buffers through CopyBytes or CopyUnits, which write the terminator and never check the
 * buffer's size.
 */
#include "common/text_conversions.h"

#include "platform/codepage.h"

#include <cstring>

namespace varokin::text {

// Counts units up to the first 0; a null pointer counts as empty, so WideView and the global
// functions may pass null through.
std::size_t WideLength(const unsigned short* wide) {
    if (wide == nullptr)
        return 0;
    std::size_t n = 0;
    while (wide[n] != 0)
        ++n;
    return n;
}

std::u16string WideView(const unsigned short* wide) {
    // Copied unit by unit: unsigned short and char16_t may not alias each other.
    const std::size_t n = WideLength(wide);
    // Sized first so the loop can assign by index; for a null or empty input n is 0, giving an
    // empty string.
    std::u16string units(n, u'\0');
    for (std::size_t i = 0; i < n; ++i)
        units[i] = static_cast<char16_t>(wide[i]);
    return units;
}

// Two passes, UTF-16 to UTF-8 and then UTF-8 to the legacy form; LegacyToWide runs the same route
// backwards.
std::string WideToLegacy(std::u16string_view wide) {
    return codepage::Utf8ToLegacy(codepage::Utf16ToUtf8(wide));
}

std::u16string LegacyToWide(std::string_view legacy) {
    return codepage::Utf8ToUtf16(codepage::LegacyToUtf8(legacy));
}

std::string WideToUtf8(std::u16string_view wide) {
    return codepage::Utf16ToUtf8(wide);
}

std::u16string Utf8ToWide(std::string_view utf8) {
    return codepage::Utf8ToUtf16(utf8);
}

std::string QStringToLegacy(const QString& text) {
    return WideToLegacy(text.toStdU16String());
}

QString LegacyToQString(std::string_view legacy) {
    return QString::fromStdU16String(LegacyToWide(legacy));
}

std::string QStringToUtf8(const QString& text) {
    return WideToUtf8(text.toStdU16String());
}

QString Utf8ToQString(std::string_view utf8) {
    return QString::fromStdU16String(Utf8ToWide(utf8));
}

void CopyWide(std::u16string_view units, unsigned short* out) {
    for (std::size_t i = 0; i < units.size(); ++i)
        out[i] = static_cast<unsigned short>(units[i]);
    // Writes units.size() + 1 elements, so out needs room for the terminator; an empty view writes
    // only the 0.
    out[units.size()] = 0;
}

} // namespace varokin::text

namespace {

char* CopyBytes(const std::string& bytes, char* out) {
    if (out == nullptr)
        return nullptr;
    // Copies size() + 1 bytes so the string's terminating 0 comes along; an embedded 0 in bytes is
    // copied too, but C readers of out stop there.
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return out;
}

unsigned short* CopyUnits(const std::u16string& units, unsigned short* out) {
    if (out == nullptr)
        return nullptr;
    varokin::text::CopyWide(units, out);
    return out;
}

} // namespace

using namespace varokin;

char* W2M(const unsigned short* wide, char* out) {
    if (wide == nullptr)
        return nullptr;
    // A null wide returns null before CopyBytes runs, so out is left untouched.
    return CopyBytes(text::WideToLegacy(text::WideView(wide)), out);
}

unsigned short* M2W(const char* in, unsigned short* out) {
    if (in == nullptr)
        return nullptr;
    return CopyUnits(text::LegacyToWide(in), out);
}

char* W2UTF(const unsigned short* wide, char* out) {
    if (wide == nullptr)
        return nullptr;
    return CopyBytes(text::WideToUtf8(text::WideView(wide)), out);
}

unsigned short* UTF2W(const char* utf8, unsigned short* out) {
    if (utf8 == nullptr)
        return nullptr;
    return CopyUnits(text::Utf8ToWide(utf8), out);
}

char* CS2M(const CString& s, char* out) {
    if (out == nullptr)
        return nullptr;
    out[0] = 0;
    return CopyBytes(text::QStringToLegacy(s), out);
}

char* CS2UTF(const CString& s, char* out) {
    if (out == nullptr)
        return nullptr;
    out[0] = 0;
    return CopyBytes(text::QStringToUtf8(s), out);
}

CString M2CS(const char* in, CString& out) {
    // Cleared first so a null in leaves out empty; the result is a copy of out, not a reference to
    // it.
    out.clear();
    if (in != nullptr)
        out = text::LegacyToQString(in);
    return out;
}

CString UTF2CS(const char* utf8, CString& out) {
    out.clear();
    if (utf8 != nullptr)
        out = text::Utf8ToQString(utf8);
    return out;
}

void W_memset(unsigned short* w, unsigned short c, int n) {
    if (w == nullptr)
        return;
    // A zero or negative n skips the loop, so nothing is written.
    for (int i = 0; i < n; ++i)
        w[i] = c;
}
