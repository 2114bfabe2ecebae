/*
 * Maps errno values to the shell-style failure numbers and those numbers to message text.
 * CheckLinkFile probes a path with access(), first for existence and then for read permission, and
 * converts any errno through LinkErrorFromErrno. LinkErrorMessage prefixes the text from
 * LinkErrorText.
 */
#include "uikit/link_errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavi {

QString LinkErrorText(int error) {
    switch (error) {
    case kLinkOutOfResources:
        return QStringLiteral("The operating system is out\nof memory or resources.");
    case kLinkPathNotFound:
        return QStringLiteral("The specified path was not found.");
    case kLinkFileNotFound:
        return QStringLiteral("The specified file was not found.");
    case kLinkBadFormat:
        return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case kLinkAccessDenied:
        return QStringLiteral("The operating system denied\naccess to the specified file.");
    case kLinkAssocIncomplete:
        return QStringLiteral("The filename association is\nincomplete or invalid.");
    case kLinkDdeBusy:
        return QStringLiteral("The DDE transaction could not\nbe completed because other DDE "
                              "transactions\nwere being processed.");
    case kLinkDdeFail:
        return QStringLiteral("The DDE transaction failed.");
    case kLinkDdeTimeout:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because the request timed out.");
    case kLinkDllNotFound:
        return QStringLiteral("The specified dynamic-link library was not found.");
    case kLinkNoAssociation:
        return QStringLiteral(
            "There is no application associated\nwith the given filename extension.");
    case kLinkOutOfMemory:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case kLinkSharingViolation:
        return QStringLiteral("A sharing violation occurred.");
    default:
        // Any number without its own case lands here, including 1000 + errno values from
        // LinkErrorFromErrno; for example, 1022 gives "Unknown Error (1022) occurred."
        return QStringLiteral("Unknown Error (%1) occurred.").arg(error);
    }
}

QString LinkErrorMessage(int error) {
    return QStringLiteral("Unable to open hyperlink:\n\n") + LinkErrorText(error);
}

int LinkErrorFromErrno(int systemError) {
    switch (systemError) {
    case ENOENT:
        return kLinkFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return kLinkPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kLinkAccessDenied;
    case ENOMEM:
        return kLinkOutOfMemory;
    case EMFILE:
    case ENFILE:
    case EAGAIN:
        return kLinkOutOfResources;
    case ENOEXEC:
        return kLinkBadFormat;
    case ETXTBSY:
    case EBUSY:
        return kLinkSharingViolation;
    case ELIBACC:
    case ELIBBAD:
        return kLinkDllNotFound;
    case ETIMEDOUT:
        return kLinkDdeTimeout;
    default:
        // An unlisted errno is offset by kLinkSystemErrorBase so it cannot collide with the shell
        // numbers below 1000.
        return kLinkSystemErrorBase + systemError;
    }
}

std::optional<int> CheckLinkFile(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const QByteArray native = QFile::encodeName(clean);
    // A path that encodes to nothing is reported as a missing file without being probed.
    if (native.isEmpty())
        return kLinkFileNotFound;
    if (::access(native.constData(), F_OK) != 0) {
        // errno is copied at once because the QFileInfo calls below may change it.
        const int error = errno;
        if (error != ENOENT)
            return LinkErrorFromErrno(error);
        // Tell a missing file from a missing folder on the way to it.
        const QFileInfo info(clean);
        // For /a/b/c.txt: if /a/b is a directory, only the file is missing; otherwise a folder on
        // the way is missing.
        return QFileInfo(info.absolutePath()).isDir() ? kLinkFileNotFound : kLinkPathNotFound;
    }
    // The file exists but may still be unreadable; this second probe's errno is converted like the
    // first.
    if (::access(native.constData(), R_OK) != 0)
        return LinkErrorFromErrno(errno);
    return std::nullopt;
}

} // namespace tavi
