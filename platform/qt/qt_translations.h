// Qt's own texts — the standard buttons of message boxes, the file, print and preview dialogs —
// in the program's interface script instead of English.
#pragma once

#include "platform/script.h"

#include <QString>

namespace varokin {

// The Qt translation file for script: "qtbase_zh_CN" (simplified) or "qtbase_zh_TW"
// (traditional).
QString QtTranslationName(UiScript script);

// Makes Chinese of the script the default QLocale (dates and month names in the file dialogs,
// A4 as the print dialogs' paper), then loads QtTranslationName(script) from Qt's translations
// folder and installs it on the running application in place of the one this function
// installed before. False when the file is missing or unreadable: Qt's English texts stay (the
// package qt6-translations-l10n holds the files). Needs the QCoreApplication to exist. The C
// library's locale is left alone, so number formatting never follows it.
bool InstallQtTranslations(UiScript script);

} // namespace varokin
