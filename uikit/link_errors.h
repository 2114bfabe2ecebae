// Why a link could not be opened, as the shell's error numbers, with the fixed English texts the
// link label shows after "Unable to open hyperlink:\n\n", and the mapping of the failures Linux
// reports (errno values and a desktop without a handler) onto those numbers.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QString>
#include <optional>

namespace tavi {

// Failure numbers of opening a link (the shell's numbering).
enum LinkError : int {
    kLinkOutOfResources = 0,     // the system is out of memory or resources
    kLinkFileNotFound = 2,       // the file does not exist
    kLinkPathNotFound = 3,       // a folder on the way does not exist
    kLinkAccessDenied = 5,       // permission denied
    kLinkOutOfMemory = 8,        // not enough memory for the operation
    kLinkBadFormat = 11,         // the program file is invalid
    kLinkSharingViolation = 26,  // the file is in use
    kLinkAssocIncomplete = 27,   // the association of the file kind is broken
    kLinkDdeTimeout = 28,        // the hand-over timed out
    kLinkDdeFail = 29,           // the hand-over failed
    kLinkDdeBusy = 30,           // the handler was busy
    kLinkNoAssociation = 31,     // no program handles this kind of file or link
    kLinkDllNotFound = 32,       // a library the handler needs is missing
    kLinkSystemErrorBase = 1000, // 1000 + errno: a system error with no text of its own
};

// The text for a failure number; "Unknown Error (<n>) occurred." for any other number.
TAVICORE_UI_EXPORT QString LinkErrorText(int error);
// The whole message: "Unable to open hyperlink:\n\n" followed by LinkErrorText.
TAVICORE_UI_EXPORT QString LinkErrorMessage(int error);
// The failure number for an errno value from looking at or starting the link's target.
TAVICORE_UI_EXPORT int LinkErrorFromErrno(int systemError);
// Checks a local file before it is handed to the desktop: nullopt when it exists and may be
// read, else the failure number (a missing folder on the way is kLinkPathNotFound).
TAVICORE_UI_EXPORT std::optional<int> CheckLinkFile(const QString& path);

} // namespace tavi
