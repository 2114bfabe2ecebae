// One running copy per user. The guard is an advisory lock on a file in the user's runtime
// folder: the system drops it when the process ends, however it ends, so a crash or kill -9
// never leaves the program refusing to start.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace varokin {

// Creates folder with mode 0700, or accepts an existing one only when it is a real folder (not
// a link) owned by this user that no one else may enter or write. False for anything else: a
// folder someone else made beforehand could let them block or fake the lock.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

// Where the lock lives: $XDG_RUNTIME_DIR; else a private folder "varokin-<uid>" in the system's
// temporary folder; else (that folder is not ours) the data root.
std::filesystem::path LockFolder();

class SingleInstanceGuard {
public:
    enum class Result { Acquired, AlreadyRunning, Unavailable };

    // Tries to become the one running copy named appName. Unavailable (no lock possible) lets
    // the caller start anyway rather than refuse for an environment problem.
    static Result TryAcquire(std::string_view appName, std::unique_ptr<SingleInstanceGuard>& out);
    ~SingleInstanceGuard();

    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

private:
    explicit SingleInstanceGuard(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace varokin
