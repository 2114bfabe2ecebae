// Opening the help page from the calculator's web buttons (112-119) in the system browser.
#pragma once

#include "platform/folders.h"
#include "platform/script.h"

#include <filesystem>

namespace varokin {

// Opens HelpPageUrl(profileSettingsFile, programFolder) in the system browser (xdg-open on
// Linux). When no browser can be started, says so in a message box (exclamation) that names
// the page — its file path, or the web address — and returns false.
bool OpenHelpPage(const std::filesystem::path& profileSettingsFile, UiScript script,
                  const std::filesystem::path& programFolder = ProgramFolder());

} // namespace varokin
