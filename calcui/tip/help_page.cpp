/*
 * Works out which address the help buttons open: a [Help] Address value from the profile's
 * settings file when it passes a scheme check, otherwise a file: URL for the page installed under
 * the program folder. HelpPageUrl drives the flow. It reads the value through IniFile and tests it
 * with IsAcceptedHelpAddress, which relies on the anonymous helpers for case-free scheme matching,
 * control-character rejection and host detection. FileUrl percent-encodes the fallback path.
 * Nothing here writes files or keeps state between calls.
 */
#include "calcui/tip/help_page.h"

#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>

namespace varokin {

namespace {

// Folds ASCII case byte by byte, going through unsigned char so that bytes of 0x80 and up stay in
// tolower's defined range. The size check comes first, which keeps std::equal from reading past
// the end of text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Flags the C0 controls (below 0x20) and DEL. Bytes of 0x80 and up pass, so a UTF-8 host name such
// as the Chinese one in the tests is accepted.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// "//" followed by a host (the authority ends at the first "/", "?" or "#").
bool HasAuthority(std::string_view afterScheme) {
    // Without the double slash, as in "https:shop.example", there is no authority and the address
    // is refused.
    if (afterScheme.substr(0, 2) != "//")
        return false;
    const std::string_view rest = afterScheme.substr(2);
    // When none of "/?#" follows, find gives npos and substr takes the whole rest:
    // "//shop.example" gives the authority "shop.example".
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // "user@" alone names no host.
    const std::size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty();
}

} // namespace

std::filesystem::path InstalledHelpPage(const std::filesystem::path& programFolder) {
    return programFolder / "help" / "index.html";
}

std::string FileUrl(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw. If the absolute form cannot be formed, the path is
    // used as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    // lexically_normal folds "." and ".." before encoding, so "/opt/./varokin/../v/help" becomes
    // "/opt/v/help". The generic form always uses "/" separators.
    const std::u8string generic8 = absolute.lexically_normal().generic_u8string();
    const std::string generic(generic8.begin(), generic8.end());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // A Windows path ("C:/x") has no leading slash of its own.
    if (generic.empty() || generic.front() != '/')
        url += '/';
    for (const char c : generic) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // Unreserved characters plus '/' and ':' pass through. Every other byte, including each
        // byte of a multi-byte UTF-8 sequence, becomes %XX in upper-case hex: a space gives %20
        // and '#' gives %23.
        if (plain || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0f];
        }
    }
    return url;
}

bool IsAcceptedHelpAddress(std::string_view address) {
    if (address.empty() || HasControlCharacter(address))
        return false;
    // The remainder starts after the scheme: 5 bytes for "http:", 6 for "https:". An "https:"
    // address fails the http test because index 4 holds 's', not ':'.
    if (StartsWithNoCase(address, "http:"))
        return HasAuthority(address.substr(5));
    if (StartsWithNoCase(address, "https:"))
        return HasAuthority(address.substr(6));
    if (StartsWithNoCase(address, "file:")) {
        const std::string_view rest = address.substr(5);
        return rest.find_first_not_of('/') != std::string_view::npos;
    }
    // Every other scheme lands here, and so does a bare path or "C:\..." text, since none of them
    // starts with an accepted scheme.
    return false;
}

std::string HelpPageUrl(const std::filesystem::path& profileSettingsFile,
                        const std::filesystem::path& programFolder) {
    // Read through IniFile, not the fixed-size profile call: a long address cut short would
    // send the browser somewhere else.
    const std::optional<std::string> address =
        IniFile::Load(profileSettingsFile).Value(kHelpSection, kHelpAddressKey);
    // An absent key and an empty or refused value all fall back to the installed page.
    if (address && IsAcceptedHelpAddress(*address))
        return *address;
    return FileUrl(InstalledHelpPage(programFolder));
}

} // namespace varokin
