// Versioned backups of the card book ("备份名片数据" / "恢复名片数据"): each backup is a dated
// card XML 2.0 file in a folder of its script's store under the data root (backup/ for the
// simplified store, backup-tf/ for the traditional one); the newest ten are kept.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

inline constexpr std::size_t kBackupsKept = 10;

// Texts the windows show around backups (simplified script; map with ToUiScript).
inline constexpr std::string_view kBackupDoneMessage = "名片数据已备份!";
inline constexpr std::string_view kBackupFailedMessage = "备份失败!";
inline constexpr std::string_view kNoBackupMessage = "没有可恢复的备份!";
inline constexpr std::string_view kRestoreConfirmMessage = "恢复备份将替换当前的全部名片，确定吗？";
inline constexpr std::string_view kRestoreDoneMessage = "名片数据已恢复!";

// The backups of the script's store: dataRoot / "backup" (simplified) or "backup-tf"
// (traditional). The two stores never share a folder, so neither restore nor the pruning to
// kBackupsKept can mix them.
std::filesystem::path BackupFolder(const std::filesystem::path& dataRoot, UiScript script);

// One backup file; label is its local time as "2026-12-13 14:05:09".
struct BackupEntry {
    std::filesystem::path path;
    std::string label;
};

struct BackupOutcome {
    CardFileStatus status = CardFileStatus::Ok; // Ok or CannotWrite
    std::filesystem::path path;                 // the new backup when Ok
};

// Writes the whole book to folder/"cards-YYYYMMDD-HHMMSS.nc" (local time of now; "-2", "-3" ...
// added within the same second), creating the folder, then deletes the oldest backups beyond
// kBackupsKept. The new backup itself is never deleted, even when the clock went back.
BackupOutcome
MakeBackup(const CardBook& book, const std::filesystem::path& folder,
           std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// The backups in folder, newest first; other files are ignored. Empty for a missing folder.
std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder);

// Replaces the book with the backup's contents. The backup is read into a fresh book first, so
// the book is unchanged unless the status is Ok. Callers confirm first (kRestoreConfirmMessage)
// and drop every view pointer into the book before calling.
CardFileStatus RestoreBackup(CardBook& book, const std::filesystem::path& backupFile);

} // namespace varokin::cards
