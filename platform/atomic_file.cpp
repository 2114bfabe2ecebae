/*
 * Replaces a file by writing a uniquely named temporary beside the file at the end of any symlink
 * chain, fsyncing it, renaming it over that file, and then flushing the folder, so the name shows
 * either the old or the new content. WriteFileAtomically sends each call through a process-wide
 * FileWriter pointer that SetFileWriter swaps, and uses the system writer when the pointer is
 * null. Temporaries left by interrupted writes are known by their leading dot and marker, and are
 * removed once old enough if the current user owns them. ReadFile reads a whole file under a size
 * limit and reports missing, unreadable and too-large files apart.
 */
#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace varokin {
namespace {

namespace fs = std::filesystem;

// Links followed before a chain counts as a loop (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

// Unique among threads (counter), processes (pid) and runs (random start).
std::string UniqueSuffix() {
    // Seeded once from two random_device draws, so two runs that get the same pid still start at
    // different values. fetch_add gives each thread its own value.
    static std::atomic<unsigned long long> counter{[] {
        std::random_device rd;
        return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    }()};
    // The longest result is two 16-digit hex numbers, a dash and a NUL, 34 bytes, which fits in
    // 48.
    char text[48];
    std::snprintf(text, sizeof text, "%lx-%llx", static_cast<unsigned long>(::getpid()),
                  counter.fetch_add(1));
    return text;
}

// For example, "dir/a.txt" gets "dir/." + "a.txt" + the marker + the suffix. The leading dot and
// the marker are exactly what IsOurTemporaryName checks.
fs::path TemporaryNameBeside(const fs::path& target) {
    return target.parent_path() /
           ("." + target.filename().string() + std::string(kTemporaryMarker) + UniqueSuffix());
}

bool IsOurTemporaryName(const std::string& name) {
    return name.size() > 1 && name.front() == '.' && name.find(kTemporaryMarker) != name.npos;
}

// Loops over short writes and retries on EINTR. Any other error returns false.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushes a folder's entries (the rename) to disk. File systems that cannot flush a folder say
// EINVAL; there is nothing more to do on them.
bool SyncFolder(const fs::path& folder) {
    // An empty path, the parent of a bare file name, means the current folder. The close result
    // counts as well.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    return ::close(fd) == 0 && synced;
}

// Writes bytes into a new temporary file beside target, with target's permissions when it
// exists; the temporary's path, or nullopt (nothing left behind) on any failure.
std::optional<fs::path> WriteTemporary(const fs::path& target, std::string_view bytes) {
    fs::path temporary;
    int fd = -1;
    // O_EXCL never reuses an existing file. EEXIST makes the loop try a fresh name, up to 8 times,
    // and any other error gives up.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryNameBeside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return std::nullopt;
    }
    if (fd < 0)
        return std::nullopt;
    bool ok = true;
    struct stat old {};
    // The target's permission bits, setuid, setgid and sticky included, are copied when it exists.
    // Otherwise the file keeps the 0644 it was created with, minus the umask.
    if (::stat(target.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The data is fsynced before the rename, so the name never points at content that is not yet
    // on disk.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after an earlier failure, so the descriptor is never left open.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

class SystemWriter final : public FileWriter {
public:
    // The steps run in order: resolve the link chain, make sure the folder exists under the
    // policy, clear stale temporaries, write the temporary, rename, and sync the folder. Renaming
    // onto the resolved target replaces the final file and leaves any symlink pointing to it in
    // place.
    WriteStatus Replace(const fs::path& path, std::string_view bytes,
                        FolderPolicy folders) override {
        const fs::path target = WriteTarget(path);
        const fs::path folder = target.parent_path();
        std::error_code ec;
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            if (folders == FolderPolicy::MustExist)
                return WriteStatus::CannotWrite;
            fs::create_directories(folder, ec);
            if (!fs::is_directory(folder, ec))
                return WriteStatus::CannotCreateFolder;
        }
        RemoveStaleTemporaries(folder.empty() ? fs::path(".") : folder);

        const auto temporary = WriteTemporary(target, bytes);
        if (!temporary)
            return WriteStatus::CannotWrite;
        if (std::rename(temporary->c_str(), target.c_str()) != 0) {
            ::unlink(temporary->c_str());
            return WriteStatus::CannotReplace;
        }
        // CannotSync is reported even though the new content is already under the target's name.
        return SyncFolder(folder) ? WriteStatus::Ok : WriteStatus::CannotSync;
    }
};

// Null means the system writer is used.
std::atomic<FileWriter*> g_writer{nullptr};

} // namespace

// Maps each failure status to a fixed message. Ok and any unlisted value give an empty string.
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
    case WriteStatus::CannotSync:
        return "文件未能写入磁盘";
    case WriteStatus::TargetUnreadable:
        return "原文件无法读取, 为免丢失其内容未保存";
    }
    return "";
}

// The message and the file's path on two lines, or an empty string for Ok.
std::string DescribeWriteFailure(WriteStatus status, const fs::path& file) {
    if (status == WriteStatus::Ok)
        return {};
    return std::string(DescribeWriteStatus(status)) + "\n" + file.string();
}

FileWriter& SystemFileWriter() {
    static SystemWriter writer;
    return writer;
}

// The previous writer is returned so the caller can put it back.
FileWriter* SetFileWriter(FileWriter* writer) {
    FileWriter* previous = g_writer.exchange(writer);
    return previous;
}

WriteStatus WriteFileAtomically(const fs::path& path, std::string_view bytes,
                                FolderPolicy folders) {
    FileWriter* writer = g_writer.load();
    return (writer ? *writer : SystemFileWriter()).Replace(path, bytes, folders);
}

// Follows up to kMaxLinkHops links. A relative link is resolved against the link's own folder, so
// "a" linking to "sub/b" gives "sub/b". A missing path, a non-link or an unreadable link ends the
// chain at the current path. A chain still linking after 40 hops returns the original path.
fs::path WriteTarget(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::error_code ec;
        const fs::path link = fs::read_symlink(current, ec);
        if (ec)
            return current;
        current = link.is_absolute() ? link : (current.parent_path() / link).lexically_normal();
    }
    return path;
}

// Skips names without the dot and marker, symlinks (the stat does not follow them), other users'
// files, and files modified within kStaleTemporaryMinutes. Returns the number removed, and 0 when
// the folder cannot be opened.
int RemoveStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const auto now = std::chrono::system_clock::now();
    const uid_t me = ::geteuid();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsOurTemporaryName(name))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != me)
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        if (now - modified < std::chrono::minutes(kStaleTemporaryMinutes))
            continue; // perhaps another copy's write in progress
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// Covers root and its direct subfolders only, skipping symlinked folders. An iteration error ends
// the walk quietly.
int RemoveStaleTemporariesBelow(const fs::path& root) {
    int removed = RemoveStaleTemporaries(root);
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            removed += RemoveStaleTemporaries(it->path());
    return removed;
}

// Each call gives a new name, since the suffix counter advances.
fs::path TemporaryPathBeside(const fs::path& path) {
    return TemporaryNameBeside(WriteTarget(path));
}

FileRead ReadFile(const fs::path& path, std::size_t maxBytes) {
    FileRead read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        read.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        return read;
    }
    struct stat info {};
    // A folder opens on Linux and reads as an error or as empty: it is not a file.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        read.status = ReadStatus::Unreadable;
        return read;
    }
    // For a regular file the size is checked before reading. Other kinds are limited only by the
    // check inside the loop.
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        read.status = ReadStatus::TooLarge;
        return read;
    }
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        read.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            // bytes is cleared on failure so a failed read never carries partial content.
            read.bytes.clear();
            read.status = ReadStatus::Unreadable;
            return read;
        }
        read.bytes.append(buffer, static_cast<size_t>(n));
        if (read.bytes.size() > maxBytes) { // a device or a file still growing
            ::close(fd);
            read.bytes = std::string();
            read.status = ReadStatus::TooLarge;
            return read;
        }
    }
    ::close(fd);
    read.status = ReadStatus::Ok;
    return read;
}

// Any status other than Ok gives nullopt, so missing, unreadable and too-large files look the same
// here.
std::optional<std::string> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
    FileRead read = ReadFile(path, maxBytes);
    if (read.status != ReadStatus::Ok)
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace varokin
