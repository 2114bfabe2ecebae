// The operator profile: a short name chosen at start-up that selects the profile's price file
// ("userpar") and its settings file ("userinfo") under the data root. Whatever the name holds,
// the files stay inside those folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varokin::pricing {

// Used when no usable login name is found, or a name has no safe character left.
inline constexpr std::string_view kDefaultProfileName = "default";

// The user name of this process: the account database entry of the effective user, then $USER,
// then $LOGNAME; "" when there is none. The window and the command-line tool both start here,
// so they always read the same profile.
std::string CurrentLoginName();

// CurrentLoginName reduced to characters safe in a file name; kDefaultProfileName when none is
// left.
std::string DefaultProfileName();

// The name as it appears in file names: SafeFileStem of the name, or kDefaultProfileName.
// "../x" gives "x", ".." and "" give "default".
std::string ProfileFileStem(std::string_view profileName);

// dataRoot/userpar/<stem>.ini: the profile's price file.
std::filesystem::path ProfilePriceFile(const std::filesystem::path& dataRoot,
                                       std::string_view profileName);
// dataRoot/userinfo/<stem>.ini: the profile's settings (first-run tip, quoter data).
std::filesystem::path ProfileInfoFile(const std::filesystem::path& dataRoot,
                                      std::string_view profileName);

} // namespace varokin::pricing
