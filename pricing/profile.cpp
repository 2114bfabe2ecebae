#include "pricing/profile.h"

#include "platform/folders.h"

#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace varokin::pricing {

namespace {

std::string LoginName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
#if defined(__unix__) || defined(__APPLE__)
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return entry->pw_name;
#endif
    return {};
}

} // namespace

std::string DefaultProfileName() {
    return ProfileFileStem(LoginName());
}

std::string ProfileFileStem(std::string_view profileName) {
    return SafeFileStem(profileName, kDefaultProfileName);
}

std::filesystem::path ProfilePriceFile(const std::filesystem::path& dataRoot,
                                       std::string_view profileName) {
    return dataRoot / "userpar" / (ProfileFileStem(profileName) + ".ini");
}

std::filesystem::path ProfileInfoFile(const std::filesystem::path& dataRoot,
                                      std::string_view profileName) {
    return dataRoot / "userinfo" / (ProfileFileStem(profileName) + ".ini");
}

} // namespace varokin::pricing
