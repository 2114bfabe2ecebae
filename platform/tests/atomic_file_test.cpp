#include "platform/atomic_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using varokin::WriteStatus;
using varokin::testing_support::TempFolder;

namespace {

TEST(AtomicFile, ForcedFailureLeavesTheOldFileIntactAndNoTemporaries) {
    for (WriteStatus failure : {WriteStatus::CannotWrite, WriteStatus::CannotReplace}) {
        SCOPED_TRACE(static_cast<int>(failure));
        TempFolder dir;
        const auto path = dir / "store.nc";
        ASSERT_EQ(varokin::WriteFileAtomically(path, "old contents"), WriteStatus::Ok);
        varokin::testing::ForceWriteFailure(failure);
        EXPECT_EQ(varokin::WriteFileAtomically(path, "new"), failure);
        varokin::testing::ForceWriteFailure(WriteStatus::Ok);
        EXPECT_EQ(*varokin::ReadWholeFile(path), "old contents");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(AtomicFile, CreatesFoldersAndReplacesContents) {
    TempFolder dir;
    const auto path = dir / "a" / "b" / "f.txt";
    ASSERT_EQ(varokin::WriteFileAtomically(path, "first, and longer"), WriteStatus::Ok);
    ASSERT_EQ(varokin::WriteFileAtomically(path, "2nd"), WriteStatus::Ok);
    EXPECT_EQ(*varokin::ReadWholeFile(path), "2nd");
    EXPECT_FALSE(varokin::ReadWholeFile(dir / "missing").has_value());
    EXPECT_FALSE(varokin::ReadWholeFile(dir / "a").has_value()) << "a folder is not a file";
}

TEST(AtomicFile, TargetThatIsAFolderIsReportedNotDestroyed) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "taken" / "inside");
    EXPECT_EQ(varokin::WriteFileAtomically(dir / "taken", "x"), WriteStatus::CannotReplace);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
}

} // namespace
