#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace varokin {
namespace {

std::atomic<WriteStatus> g_forcedFailure{WriteStatus::Ok};

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::ostringstream name;
    name << '.' << path.filename().string() << ".tmp" << std::hex << rng();
    return path.parent_path() / name.str();
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

const char* DescribeWriteStatus(WriteStatus status) {
    switch (status) {
    case WriteStatus::Ok:
        return "";
    case WriteStatus::CannotCreateFolder:
        return "无法创建文件夹";
    case WriteStatus::CannotWrite:
        return "无法写入文件";
    case WriteStatus::CannotReplace:
        return "无法替换文件";
    }
    return "";
}

WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    const auto folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!std::filesystem::is_directory(folder, ec))
            return WriteStatus::CannotCreateFolder;
    }

    const WriteStatus forced = g_forcedFailure.load();
    if (forced == WriteStatus::CannotCreateFolder || forced == WriteStatus::CannotWrite)
        return forced;

    const auto temporary = TemporaryNameBeside(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return WriteStatus::CannotWrite;
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        std::filesystem::remove(temporary, ec);
        return WriteStatus::CannotWrite;
    }
    if (forced == WriteStatus::CannotReplace || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return WriteStatus::CannotReplace;
    }
    return WriteStatus::Ok;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // A folder opens as a stream on Linux and reads as empty: it is not a file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

namespace testing {
void ForceWriteFailure(WriteStatus failure) {
    g_forcedFailure.store(failure);
}
} // namespace testing

} // namespace varokin
