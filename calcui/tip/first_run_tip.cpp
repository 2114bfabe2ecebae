#include "calcui/tip/first_run_tip.h"

#include "platform/ini_file.h"

namespace varokin {

bool IsFirstRunTipWanted(const std::filesystem::path& profileSettingsFile) {
    const ProfileRead flag =
        GetPrivateProfileString(kTipSection, kTipKey, "", kTipValueCapacity, profileSettingsFile);
    return flag.value != kTipNeverAgain;
}

WriteStatus StoreFirstRunTipChoice(const std::filesystem::path& profileSettingsFile,
                                   bool neverAgain) {
    // An unticked box leaves the file alone, so the tip comes again at the next start.
    if (!neverAgain)
        return WriteStatus::Ok;
    return WritePrivateProfileString(kTipSection, kTipKey, kTipNeverAgain, profileSettingsFile);
}

} // namespace varokin
