#include "platform/single_instance.h"

#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace varokin {
namespace {

std::filesystem::path LockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    // Per-user folder under /tmp, so one user's copy never blocks another user's.
    return std::filesystem::temp_directory_path() / ("varokin-" + std::to_string(::getuid()));
}

} // namespace

SingleInstanceGuard::Result
SingleInstanceGuard::TryAcquire(std::string_view appName,
                                std::unique_ptr<SingleInstanceGuard>& out) {
    out.reset();
    const auto folder = LockFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    const auto path = folder / (SafeFileStem(appName, "app") + ".lock");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
