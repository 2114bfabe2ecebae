/*
 * Tests the atomic write and read functions against real files. Each test works in a fresh
 * TempFolder and writes with WriteFileAtomically. It checks the results through ReadWholeFile or
 * ReadFile and by counting folder entries, which shows whether any temporary file was left behind.
 * ScopedWriteFailure and ScopedUnreadable force failures. SetAge and Touch create backdated files
 * for the tests that clean up stale temporaries.
 */
#include "platform/atomic_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

using varokin::WriteStatus;
using varokin::testing_support::TempFolder;

namespace {

// Both failure stages must leave the old bytes in place and the folder holding exactly one entry
// once the fault object is gone.
TEST(AtomicFile, ForcedFailureLeavesTheOldFileIntactAndNoTemporaries) {
    for (WriteStatus failure : {WriteStatus::CannotWrite, WriteStatus::CannotReplace}) {
        SCOPED_TRACE(static_cast<int>(failure));
        TempFolder dir;
        const auto path = dir / "store.nc";
        // ASSERT is used because every later check depends on the old contents existing.
        ASSERT_EQ(varokin::WriteFileAtomically(path, "old contents"), WriteStatus::Ok);
        {
            varokin::testing_support::ScopedWriteFailure fault(failure);
            EXPECT_EQ(varokin::WriteFileAtomically(path, "new"), failure);
        }
        EXPECT_EQ(*varokin::ReadWholeFile(path), "old contents");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(AtomicFile, CreatesFoldersAndReplacesContents) {
    TempFolder dir;
    const auto path = dir / "a" / "b" / "f.txt";
    ASSERT_EQ(varokin::WriteFileAtomically(path, "first, and longer"), WriteStatus::Ok);
    // Here the second write is shorter than the first. If the file were overwritten in place,
    // reading would give "2ndst, and longer", so reading back exactly "2nd" shows the file was
    // replaced.
    ASSERT_EQ(varokin::WriteFileAtomically(path, "2nd"), WriteStatus::Ok);
    EXPECT_EQ(*varokin::ReadWholeFile(path), "2nd");
    EXPECT_FALSE(varokin::ReadWholeFile(dir / "missing").has_value());
    // A folder gives no value, just as a missing file does.
    EXPECT_FALSE(varokin::ReadWholeFile(dir / "a").has_value()) << "a folder is not a file";
}

TEST(AtomicFile, TargetThatIsAFolderIsReportedNotDestroyed) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "taken" / "inside");
    // The target is a non-empty folder. The write is reported as CannotReplace, and the folder's
    // contents survive.
    EXPECT_EQ(varokin::WriteFileAtomically(dir / "taken", "x"), WriteStatus::CannotReplace);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
}

} // namespace

namespace {

namespace fs = std::filesystem;

// Backdates the modification time by age. The stale-temporary tests rely on this age.
void SetAge(const fs::path& path, std::chrono::minutes age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

void Touch(const fs::path& path) {
    // The temporary stream is closed at the end of the statement, so the file holds one byte.
    std::ofstream(path) << "x";
}

TEST(AtomicFile, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    TempFolder dir;
    fs::create_directories(dir / "synced");
    fs::create_directories(dir / "userpar");
    const auto target = dir / "synced" / "shop.ini";
    ASSERT_EQ(varokin::WriteFileAtomically(target, "old"), WriteStatus::Ok);
    const auto link = dir / "userpar" / "shop.ini";
    // A relative link is resolved against the link's own folder, userpar, and so reaches
    // synced/shop.ini.
    fs::create_symlink("../synced/shop.ini", link); // relative, as users make them
    const auto second = dir / "second-link.ini";
    fs::create_symlink(link, second); // a chain of two links

    // The write goes through second, then link, then target; both links must still be links
    // afterwards.
    ASSERT_EQ(varokin::WriteFileAtomically(second, "new"), WriteStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(varokin::ReadWholeFile(target).value_or(""), "new");
    // The ../ inside the relative link must not survive into the reported path.
    EXPECT_EQ(varokin::WriteTarget(second), target.lexically_normal());
    // The temporary file was made in the target's folder, and nothing is left in either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "synced"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "userpar"), {}), 1);

    // A link whose target does not exist yet: the target is created, the link stays.
    const auto dangling = dir / "dangling.ini";
    // An absolute link to a file that is not there yet.
    fs::create_symlink(dir / "synced" / "later.ini", dangling);
    ASSERT_EQ(varokin::WriteFileAtomically(dangling, "made"), WriteStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(varokin::ReadWholeFile(dir / "synced" / "later.ini").value_or(""), "made");
}

TEST(AtomicFile, OurStaleTemporariesAreRemovedOnTheNextWriteIntoTheirFolder) {
    TempFolder dir;
    // stale and fresh differ only in age. Only stale, foreignName and the folder are backdated
    // past kStaleTemporaryMinutes.
    const auto stale = dir / ".prices.ini.vktmp-1f2e-3";
    const auto fresh = dir / ".prices.ini.vktmp-1f2e-4";  // perhaps a write in progress
    const auto foreignName = dir / ".prices.ini.tmp1234"; // not named by us
    const auto folderNamedLikeOurs = dir / ".x.vktmp-5";
    Touch(stale);
    Touch(fresh);
    Touch(foreignName);
    fs::create_directory(folderNamedLikeOurs);
    for (const auto& p : {stale, foreignName, folderNamedLikeOurs})
        SetAge(p, std::chrono::minutes(varokin::kStaleTemporaryMinutes + 5));

    // Writing an unrelated file into the same folder is what triggers the cleanup.
    ASSERT_EQ(varokin::WriteFileAtomically(dir / "other.ini", "x"), WriteStatus::Ok);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    // This name lacks the marker, so it stays even though it is old.
    EXPECT_TRUE(fs::exists(foreignName));
    // The name matches, but it is a folder, so it stays.
    EXPECT_TRUE(fs::exists(folderNamedLikeOurs));

    if (geteuid() == 0) { // another user's temporary file is never ours to remove
        const auto theirs = dir / ".card.nc.vktmp-9";
        Touch(theirs);
        // Changing the owner needs root, hence the geteuid check. A count of 0 shows that the
        // other user's file was skipped.
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        SetAge(theirs, std::chrono::minutes(60));
        EXPECT_EQ(varokin::RemoveStaleTemporaries(dir.Path()), 0);
        EXPECT_TRUE(fs::exists(theirs));
    }
}

TEST(AtomicFile, StartUpCleansTheDataRootAndTheFoldersBelowIt) {
    TempFolder root;
    fs::create_directories(root / "userpar" / "deeper");
    const auto top = root / ".usertj.nc.vktmp-1";
    const auto prices = root / "userpar" / ".shop.ini.vktmp-2";
    const auto deeper = root / "userpar" / "deeper" / ".x.vktmp-3"; // not ours to walk into
    for (const auto& p : {top, prices, deeper}) {
        Touch(p);
        SetAge(p, std::chrono::minutes(varokin::kStaleTemporaryMinutes + 1));
    }
    // The count is 2 (top and prices): the root and the folders directly under it are cleaned, but
    // deeper is not.
    EXPECT_EQ(varokin::RemoveStaleTemporariesBelow(root.Path()), 2);
    EXPECT_FALSE(fs::exists(top));
    EXPECT_FALSE(fs::exists(prices));
    EXPECT_TRUE(fs::exists(deeper));
    const auto draft = varokin::TemporaryPathBeside(root / "sheet.pdf");
    EXPECT_EQ(draft.parent_path(), root.Path());
    // The temporary is named in the target's own folder and carries kTemporaryMarker.
    EXPECT_NE(draft.filename().string().find(varokin::kTemporaryMarker), std::string::npos);
}

TEST(AtomicFile, ThreadsSavingAtOnceEachGetTheirOwnTemporary) {
    TempFolder dir;
    // 8 threads each make 40 rounds of two writes, 640 writes in all, and every thread also
    // contends for shared.txt.
    constexpr int kThreads = 8;
    constexpr int kWrites = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string bytes = std::to_string(t) + ":" + std::to_string(i);
                // Every thread writes the same file and one of its own.
                if (varokin::WriteFileAtomically(dir / "shared.txt", bytes) != WriteStatus::Ok ||
                    varokin::WriteFileAtomically(dir / (std::to_string(t) + ".txt"), bytes) !=
                        WriteStatus::Ok)
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    // The expected 9 entries are the 8 per-thread files plus shared.txt. Any leftover temporary
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), kThreads + 1);
    // Each thread's own file must hold its last write, i = 39, for example "3:39".
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(varokin::ReadWholeFile(dir / (std::to_string(t) + ".txt")).value_or(""),
                  std::to_string(t) + ":" + std::to_string(kWrites - 1));
}

TEST(AtomicFile, FolderPolicyMustExistCreatesNothing) {
    TempFolder dir;
    // Under MustExist, a missing folder fails with CannotWrite and is not created. An existing
    // folder still works.
    EXPECT_EQ(
        varokin::WriteFileAtomically(dir / "new" / "f.txt", "x", varokin::FolderPolicy::MustExist),
        WriteStatus::CannotWrite);
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_EQ(varokin::WriteFileAtomically(dir / "f.txt", "x", varokin::FolderPolicy::MustExist),
              WriteStatus::Ok);
}

TEST(AtomicFile, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempFolder dir;
    const auto path = dir / "private.ini";
    ASSERT_EQ(varokin::WriteFileAtomically(path, "a"), WriteStatus::Ok);
    // Mode 0600. The replacement must keep this mode rather than take the default of a new file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(varokin::WriteFileAtomically(path, "b"), WriteStatus::Ok);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ReadSaysWhetherAFileIsMissingOrUnreadable) {
    TempFolder dir;
    EXPECT_EQ(varokin::ReadFile(dir / "nothing").status, varokin::ReadStatus::Missing);
    // A missing parent folder also counts as Missing, while a folder itself counts as Unreadable.
    EXPECT_EQ(varokin::ReadFile(dir / "no-folder" / "f").status, varokin::ReadStatus::Missing);
    EXPECT_EQ(varokin::ReadFile(dir.Path()).status, varokin::ReadStatus::Unreadable);
    const auto locked = dir / "locked.ini";
    ASSERT_EQ(varokin::WriteFileAtomically(locked, "secret"), WriteStatus::Ok);
    {
        // Inside this scope the file is unreadable even to root. Once the scope ends, it reads
        // back with its original bytes.
        varokin::testing_support::ScopedUnreadable unreadable(locked);
        EXPECT_EQ(varokin::ReadFile(locked).status, varokin::ReadStatus::Unreadable);
    }
    const varokin::FileRead read = varokin::ReadFile(locked);
    EXPECT_EQ(read.status, varokin::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, "secret");
}

TEST(AtomicFile, ReadingStopsAtTheLimit) {
    TempFolder dir;
    ASSERT_EQ(varokin::WriteFileAtomically(dir / "ten", "0123456789"), WriteStatus::Ok);
    EXPECT_EQ(varokin::ReadFile(dir / "ten", 10).status, varokin::ReadStatus::Ok);
    // The limit is inclusive: 10 bytes pass a limit of 10 but fail a limit of 9.
    EXPECT_EQ(varokin::ReadFile(dir / "ten", 9).status, varokin::ReadStatus::TooLarge);
    // A device never ends: the limit is what stops the reader.
    const varokin::FileRead zeros = varokin::ReadFile("/dev/zero", 1 << 20);
    EXPECT_EQ(zeros.status, varokin::ReadStatus::TooLarge);
    EXPECT_TRUE(zeros.bytes.empty());
}

TEST(AtomicFile, AnInstalledWriterSeesEveryWriteUntilItIsRemoved) {
    TempFolder dir;
    {
        // The fake writer counts one attempt and creates nothing. After the scope ends, real
        // writes succeed again.
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotSync);
        EXPECT_EQ(varokin::WriteFileAtomically(dir / "a.txt", "x"), WriteStatus::CannotSync);
        EXPECT_EQ(fault.Attempts(), 1);
    }
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    EXPECT_EQ(varokin::WriteFileAtomically(dir / "a.txt", "x"), WriteStatus::Ok);
    // The failure text must name the file's path.
    EXPECT_NE(varokin::DescribeWriteFailure(WriteStatus::TargetUnreadable, dir / "a.txt")
                  .find((dir / "a.txt").string()),
              std::string::npos);
}

} // namespace
