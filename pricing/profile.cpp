/*
 * Finds the login name of the running process and turns profile names into file paths under the
 * data root. Every name passes through ProfileFileStem, which calls SafeFileStem with
 * kDefaultProfileName as the fallback. As a result, the price file and the info file of the same
 * name share one stem and differ only in their folder.
 */
#include "pricing/profile.h"

#include "platform/folders.h"

#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace varokin::pricing {

namespace {} // namespace

// The effective user's passwd entry comes first. Environment variables are consulted only when
// there is no entry or its name is empty.
std::string CurrentLoginName() {
    // The account of the files we create, not a variable a shell may have carried over (su).
#if defined(__unix__) || defined(__APPLE__)
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
#endif
    // USER is tried before LOGNAME, and empty values are skipped. If neither is set, the empty
    // result reaches ProfileFileStem through DefaultProfileName.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

std::string DefaultProfileName() {
    return ProfileFileStem(CurrentLoginName());
}

std::string ProfileFileStem(std::string_view profileName) {
    return SafeFileStem(profileName, kDefaultProfileName);
}

std::filesystem::path ProfilePriceFile(const std::filesystem::path& dataRoot,
                                       std::string_view profileName) {
    // The stem is computed here, so callers can pass the raw name that the user typed.
    return dataRoot / "userpar" / (ProfileFileStem(profileName) + ".ini");
}

std::filesystem::path ProfileInfoFile(const std::filesystem::path& dataRoot,
                                      std::string_view profileName) {
    return dataRoot / "userinfo" / (ProfileFileStem(profileName) + ".ini");
}

} // namespace varokin::pricing
