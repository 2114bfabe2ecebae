/*
 * Holds an exclusive, non-waiting flock on the store path plus ".lock" through one owned
 * descriptor. Acquire first drops any lock it held. A move hands the descriptor over and leaves
 * the source at -1, and Release or the destructor unlocks and closes.
 */
#include "cards/ui/store_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace varokin::cardui {

StoreLock::~StoreLock() {
    Release();
}

StoreLock::StoreLock(StoreLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

StoreLock::Status StoreLock::Acquire(const std::filesystem::path& storePath) {
    Release();
    std::filesystem::path lockPath = storePath;
    lockPath += ".lock";
    // O_CLOEXEC keeps the descriptor out of child programs, so they cannot keep the lock alive.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // flock locks belong to the open file description, so a second StoreLock in the same
        // program also gets EWOULDBLOCK and reports HeldElsewhere.
        return error == EWOULDBLOCK ? Status::HeldElsewhere : Status::Unavailable;
    }
    m_fd = fd;
    return Status::Held;
}

void StoreLock::Release() {
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace varokin::cardui
