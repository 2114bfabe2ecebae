// Test seams for file writes: make every atomic write fail at a chosen stage while the object
// lives, and make a file unreadable to this process even when the tests run as root.
#pragma once

#include "platform/atomic_file.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace varokin::testing_support {

// While it lives, every atomic write returns failure and touches nothing on disk.
class ScopedWriteFailure final : public FileWriter {
public:
    explicit ScopedWriteFailure(WriteStatus failure)
        : m_failure(failure), m_previous(SetFileWriter(this)) {}
    ~ScopedWriteFailure() override { SetFileWriter(m_previous); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

    WriteStatus Replace(const std::filesystem::path&, std::string_view, FolderPolicy) override {
        ++m_attempts;
        return m_failure;
    }
    // How many writes were refused.
    int Attempts() const { return m_attempts; }

private:
    WriteStatus m_failure;
    FileWriter* m_previous;
    int m_attempts = 0;
};

// Takes every permission away from a file and, when the process is root (who reads anything),
// runs as the unprivileged user "nobody" while it lives, so the file really cannot be read. The
// file's folder is opened to everyone so that a write into it would succeed.
class ScopedUnreadable {
public:
    explicit ScopedUnreadable(const std::filesystem::path& file) : m_file(file) {
        std::filesystem::permissions(m_file.parent_path(), std::filesystem::perms::all);
        ::chmod(m_file.c_str(), 0);
        if (::geteuid() == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0)
            m_switched = true;
    }
    ~ScopedUnreadable() {
        if (m_switched) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
        ::chmod(m_file.c_str(), 0644);
    }
    ScopedUnreadable(const ScopedUnreadable&) = delete;
    ScopedUnreadable& operator=(const ScopedUnreadable&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::filesystem::path m_file;
    bool m_switched = false;
};

} // namespace varokin::testing_support
