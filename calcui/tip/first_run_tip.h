// The first-run tip's flag: whether the tip is still wanted for a profile, and storing the
// operator's "do not show again" choice. Plain functions over the profile's settings file, so
// the decision is tested without a window; CTipDlg (tip_dlg.h) shows the tip itself.
#pragma once

#include "platform/atomic_file.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace varokin {

// [UserClew] "UserClew" in the profile's settings file; "1" means "do not show the tip again".
inline constexpr std::string_view kTipSection = "UserClew";
inline constexpr std::string_view kTipKey = "UserClew";
inline constexpr std::string_view kTipNeverAgain = "1";
// Room for 9 characters: a longer value is cut to its first 9 before it is compared.
inline constexpr std::size_t kTipValueCapacity = 10;

// True unless the flag reads exactly "1" (after the profile API's trimming and unquoting);
// a missing file, section or key means the tip is wanted. Reads only, creates nothing.
bool IsFirstRunTipWanted(const std::filesystem::path& profileSettingsFile);

// Stores the choice made when the tip closes: ticked writes "1" (creating the folder and the
// file, keeping every other section of the file); unticked writes nothing and returns Ok. A file
// that exists but cannot be read is left alone (TargetUnreadable).
WriteStatus StoreFirstRunTipChoice(const std::filesystem::path& profileSettingsFile,
                                   bool neverAgain);

} // namespace varokin
