// The address of the calculator's help page. The program installs its own page beside itself
// (help/index.html); a shop may point the web buttons at its own site with [Help] "Address" in
// the profile's settings file. Only web and file addresses are taken from there, so a setting
// can never make the browser call run anything else.
#pragma once

#include "platform/folders.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varokin {

// [Help] "Address" in the profile's settings file (userinfo/<profile>.ini).
inline constexpr std::string_view kHelpSection = "Help";
inline constexpr std::string_view kHelpAddressKey = "Address";

// programFolder/help/index.html: where the build installs the page.
std::filesystem::path InstalledHelpPage(const std::filesystem::path& programFolder);

// The file: URL of a path: made absolute, "/" separators, every byte outside
// [A-Za-z0-9-._~/:] percent-encoded ("/opt/my app" -> "file:///opt/my%20app").
std::string FileUrl(const std::filesystem::path& path);

// True for an http:, https: or file: URL (scheme in any case). http and https need "//" and a
// non-empty host; file: needs a path after the scheme. Control characters reject the address.
bool IsAcceptedHelpAddress(std::string_view address);

// [Help] "Address" of the settings file when it is set and accepted; otherwise (no file, no key,
// empty or refused value) the file: URL of the installed page below programFolder.
std::string HelpPageUrl(const std::filesystem::path& profileSettingsFile,
                        const std::filesystem::path& programFolder = ProgramFolder());

} // namespace varokin
