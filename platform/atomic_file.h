// Every file the program writes is replaced atomically: the bytes go to a temporary file in the
// target's folder, are flushed to disk, the temporary file is renamed over the target and the
// folder is flushed, so neither a failed write nor a power cut after "saved" leaves a torn or an
// old file. A failed write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varokin {

enum class WriteStatus {
    Ok,
    CannotCreateFolder, // a missing parent folder could not be made
    CannotWrite,        // the temporary file could not be created, written or flushed
    CannotReplace,      // the rename over the target failed
    CannotSync,         // replaced, but the folder could not be flushed: the change may not last
    TargetUnreadable,   // the file exists but could not be read: writing it would lose its contents
};

// Human-readable reason (Chinese) for a failed status; "" for Ok.
const char* DescribeWriteStatus(WriteStatus status);
// The reason and the file on a second line, for a message about a failed save; "" for Ok.
std::string DescribeWriteFailure(WriteStatus status, const std::filesystem::path& file);

// Whether a write may create the target's missing parent folders.
enum class FolderPolicy { CreateMissing, MustExist };

// Replaces path with bytes. A symbolic link is followed: its final target is replaced (in the
// target's folder) and the link stays. Our stale temporary files in that folder are removed first.
WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                FolderPolicy folders = FolderPolicy::CreateMissing);

// What reading a whole file found.
enum class ReadStatus {
    Ok,
    Missing,    // nothing at the path (or a folder on the way is missing)
    Unreadable, // something is there but its bytes could not be read (permissions, I/O, a folder)
    TooLarge,   // more bytes than the reader accepts (nothing is returned)
};
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes; // the contents when status is Ok
};

// No limit on the size of a file read.
inline constexpr std::size_t kNoSizeLimit = static_cast<std::size_t>(-1);

// Reads a whole file and says whether it was missing or unreadable. A file (or a device such as
// /dev/zero) with more than maxBytes bytes is TooLarge; reading stops there.
FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kNoSizeLimit);
// Reads a whole file; nullopt when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = kNoSizeLimit);

// The path a write of path really replaces: path itself, or the final target of a chain of
// symbolic links (relative links resolved against the link's folder). A loop gives path.
std::filesystem::path WriteTarget(const std::filesystem::path& path);

// Temporary files of a write carry this marker in their names: ".<file name>.vktmp-<unique>".
inline constexpr std::string_view kTemporaryMarker = ".vktmp-";
// A temporary file older than this was left by a write that was killed.
inline constexpr int kStaleTemporaryMinutes = 5;
// Removes the stale temporary files of our writes in folder: names with kTemporaryMarker, older
// than kStaleTemporaryMinutes, owned by this user. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
// RemoveStaleTemporaries in root and in each folder directly below it (start-up clean-up of the
// data root: userpar/, userinfo/, backups).
int RemoveStaleTemporariesBelow(const std::filesystem::path& root);
// A new name beside the file a write of path replaces, marked as our temporary (so that it is
// cleaned up if the process dies), for writers that must produce a file before the atomic
// replace (a PDF printer). The caller removes it.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path);

// The seam through which every atomic write goes. The program uses the system writer; a test
// installs its own (to make a write fail at a chosen stage, or to record writes).
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces path with bytes, with the meaning of WriteFileAtomically.
    virtual WriteStatus Replace(const std::filesystem::path& path, std::string_view bytes,
                                FolderPolicy folders) = 0;
};

// The writer that really writes (temporary file, fsync, rename, folder fsync).
FileWriter& SystemFileWriter();
// Installs writer for every following write (nullptr restores the system writer); returns the
// previous one.
FileWriter* SetFileWriter(FileWriter* writer);

} // namespace varokin
