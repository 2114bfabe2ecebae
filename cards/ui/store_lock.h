// The card store is held by one program at a time: a lock file beside it ("usertj.nc.lock"),
// locked for as long as the card manager lives. A second program on the same data folder (a
// second instance, or another computer on a shared network folder) finds it locked and opens
// the book read-only.
#pragma once

#include <filesystem>

namespace varokin::cardui {

class StoreLock {
public:
    enum class Status {
        Held,          // this program holds the store
        HeldElsewhere, // another program holds it: open read-only
        Unavailable,   // no lock could be made (e.g. a read-only folder): nothing to guard
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;

    // Takes the lock of the store at storePath without waiting.
    Status Acquire(const std::filesystem::path& storePath);
    // Gives the lock back (also done by the destructor).
    void Release();

private:
    int m_fd = -1;
};

} // namespace varokin::cardui
