/*
 * Checks the backup store. Backups go to a folder per script. Each one is named after the given
 * time, and only the newest kBackupsKept are kept. They are listed newest first, and a second
 * backup in the same second gets a -2 suffix. A restore replaces the book only when the backup
 * reads, and a folder that cannot be created is reported. Day gives fixed times, so backup names
 * and their order are the same on every run.
 */
#include "cards/card_backup.h"
#include "cards/card_xml_writer.h"
#include "platform/atomic_file.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using TempDir = varokin::testing_support::TempFolder;
using namespace std::chrono_literals;

CardBook BookOf(const char* name) {
    CardBook book;
    auto card = std::make_unique<CardRecord>();
    card->Name = name;
    book.AddCard(0, std::move(card));
    return book;
}

// Whole days after a fixed day count from the clock's epoch, so backups made with a larger n are
// newer by whole days.
std::chrono::system_clock::time_point Day(int n) {
    return std::chrono::system_clock::time_point(std::chrono::hours(24 * (20000 + n)));
}

// Twelve backups are made one day apart. Only kBackupsKept remain, and the list runs from made[11]
// down, which means the two oldest files were deleted.
TEST(CardBackup, KeepsTheNewestTenAndListsThemNewestFirst) {
    TempDir dir;
    const auto folder = BackupFolder(dir.Path(), UiScript::Simplified);
    EXPECT_EQ(folder, dir / "backup");
    // The traditional store's backups keep apart: restoring or pruning one script's backups
    // must never touch the other store's.
    EXPECT_EQ(BackupFolder(dir.Path(), UiScript::Traditional), dir / "backup-tf");
    EXPECT_TRUE(ListBackups(folder).empty()); // no folder yet
    // A file that is not a backup is put in the folder before any backup, to show that pruning
    // leaves it alone.
    ASSERT_EQ(WriteFileAtomically(folder / "notes.txt", "mine"), WriteStatus::Ok);

    std::vector<std::filesystem::path> made;
    for (int i = 0; i < 12; ++i) {
        const auto outcome = MakeBackup(BookOf("卡"), folder, Day(i));
        ASSERT_EQ(outcome.status, CardFileStatus::Ok);
        made.push_back(outcome.path);
    }
    const auto list = ListBackups(folder);
    ASSERT_EQ(list.size(), kBackupsKept);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].path, made[11 - i]);
    EXPECT_FALSE(std::filesystem::exists(made[0]));
    EXPECT_FALSE(std::filesystem::exists(made[1]));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")); // other files are left alone
}

TEST(CardBackup, SameSecondGetsASequenceNumberAndSortsNewer) {
    TempDir dir;
    const auto first = MakeBackup(BookOf("一"), dir.Path(), Day(1));
    // The second backup is 100 ms later, still in the same second. It gets a -2 suffix and is
    // listed before the first.
    const auto second = MakeBackup(BookOf("二"), dir.Path(), Day(1) + 100ms);
    ASSERT_EQ(second.status, CardFileStatus::Ok);
    EXPECT_NE(first.path, second.path);
    EXPECT_TRUE(second.path.filename().string().ends_with("-2.nc"));
    const auto list = ListBackups(dir.Path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, second.path);
    // The label is a date and time with seconds, 19 characters long.
    EXPECT_EQ(list[0].label.size(), std::string("2024-10-04 00:00:00").size());
}

TEST(CardBackup, NewBackupSurvivesAClockThatWentBack) {
    TempDir dir;
    for (int i = 0; i < 10; ++i)
        MakeBackup(BookOf("卡"), dir.Path(), Day(100 + i));
    // This backup is dated before all ten existing ones, yet it still exists after pruning and the
    // count stays at kBackupsKept.
    const auto late = MakeBackup(BookOf("回拨"), dir.Path(), Day(1));
    ASSERT_EQ(late.status, CardFileStatus::Ok);
    EXPECT_TRUE(std::filesystem::exists(late.path));
    EXPECT_EQ(ListBackups(dir.Path()).size(), kBackupsKept);
}

TEST(CardBackup, RestoreReplacesTheBookOnlyWhenTheBackupReads) {
    TempDir dir;
    const auto backup = MakeBackup(BookOf("备份里的"), dir.Path(), Day(1));
    CardBook book = BookOf("现在的");
    book.AddGroup("客户");

    ASSERT_EQ(RestoreBackup(book, backup.path), CardFileStatus::Ok);
    ASSERT_EQ(book.GroupCount(), 1u);
    ASSERT_EQ(book.TotalCards(), 1u);
    EXPECT_EQ(book.Group(0).Cards[0]->Name, "备份里的");

    ASSERT_EQ(WriteFileAtomically(dir / "broken.nc", "garbage"), WriteStatus::Ok);
    // A file with unreadable content gives UnknownVersion and a missing file gives CannotOpen. In
    // both cases the book keeps the card it had after the earlier restore.
    EXPECT_EQ(RestoreBackup(book, dir / "broken.nc"), CardFileStatus::UnknownVersion);
    EXPECT_EQ(RestoreBackup(book, dir / "missing.nc"), CardFileStatus::CannotOpen);
    EXPECT_EQ(book.Group(0).Cards[0]->Name, "备份里的");
}

TEST(CardBackup, UnwritableFolderIsReported) {
    TempDir dir;
    ASSERT_EQ(WriteFileAtomically(dir / "file", "x"), WriteStatus::Ok);
    // The folder would have to be created under a regular file, which fails. The outcome is
    // CannotWrite with an empty path.
    const auto outcome = MakeBackup(BookOf("卡"), dir / "file" / "backup", Day(1));
    EXPECT_EQ(outcome.status, CardFileStatus::CannotWrite);
    EXPECT_TRUE(outcome.path.empty());
}

} // namespace
} // namespace varokin::cards
