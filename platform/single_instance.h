// One running copy per user. The guard is an advisory lock on a file in the user's runtime
// folder: the system drops it when the process ends, however it ends, so a crash or kill -9
// never leaves the program refusing to start.
#pragma once

#include <memory>
#include <string_view>

namespace varokin {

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
