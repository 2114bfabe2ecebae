/*
 * Keeps one copy per user running by holding an exclusive flock on a .lock file. LockFolder
 * chooses the folder and EnsurePrivateFolder vets the shared temporary fallback. TryAcquire opens
 * and locks the file, then hands the open descriptor to a guard; destroying the guard closes the
 * descriptor, which releases the lock.
 */
#include "platform/single_instance.h"

#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varokin {

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
    // EEXIST is not a failure here: the existing entry goes through the same checks below as a new
    // one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return false;
    // lstat does not follow links, so a link to a folder fails S_ISDIR. The mask 077 rejects any
    // permission bit for group or others.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::filesystem::path LockFolder() {
    // An empty value counts as unset.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    // Per-user folder under /tmp, so one user's copy never blocks another user's.
    std::error_code ec;
    const auto shared = std::filesystem::temp_directory_path(ec);
    if (!ec) {
        // For example, uid 1000 gives "varokin-1000".
        const auto folder = shared / ("varokin-" + std::to_string(::geteuid()));
        if (EnsurePrivateFolder(folder))
            return folder;
    }
    return DataRoot();
}

SingleInstanceGuard::Result
SingleInstanceGuard::TryAcquire(std::string_view appName,
                                std::unique_ptr<SingleInstanceGuard>& out) {
    // Cleared first, so on any failure the caller holds no guard.
    out.reset();
    const auto folder = LockFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / (SafeFileStem(appName, "app") + ".lock");
    // O_CLOEXEC stops a started child program from inheriting the descriptor, and with it the
    // lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, because close may change errno.
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::AlreadyRunning : Result::Unavailable;
    }
    out.reset(new SingleInstanceGuard(fd));
    return Result::Acquired;
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace varokin
