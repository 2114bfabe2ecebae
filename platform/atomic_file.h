// Every file the program writes is replaced atomically: the bytes go to a temporary file in the
// same folder, are flushed, and the temporary file is renamed over the target. A failed write
// leaves the old file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varokin {

enum class WriteStatus {
    Ok,
    CannotCreateFolder, // a missing parent folder could not be made
    CannotWrite,        // the temporary file could not be created or written
    CannotReplace,      // the rename over the target failed
};

// Human-readable reason (Chinese) for a failed status; "" for Ok.
const char* DescribeWriteStatus(WriteStatus status);

// Replaces path with bytes; creates missing parent folders.
WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; nullopt when it is missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

namespace testing {
// Makes the next atomic writes fail at the given stage until reset with WriteStatus::Ok.
void ForceWriteFailure(WriteStatus failure);
} // namespace testing

} // namespace varokin
