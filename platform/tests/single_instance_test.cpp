/*
 * Tests the single-instance guard and the folders that hold its lock file. Each test points
 * XDG_RUNTIME_DIR, or TMPDIR and VAROKIN_HOME, at fresh temporary folders so that every run starts
 * with no lock, and clears them at the end. The first test holds the lock in a forked child that
 * waits forever, so the lock's release can be seen when that process is killed. The other tests
 * check release when the guard is destroyed, how EnsurePrivateFolder judges folders, and how
 * LockFolder avoids a planted temporary folder.
 */
#include "platform/single_instance.h"
#include "platform/testing/temp_folder.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Guard = varokin::SingleInstanceGuard;

namespace {

TEST(SingleInstance, SecondCopyRefusedUntilTheFirstIsKilled) {
    varokin::testing_support::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);

    // The child reports over this pipe whether it got the lock. The parent reads that answer
    // before its own attempt, which fixes the order; otherwise the parent could take the lock
    // first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<Guard> guard;
        const char ok = Guard::TryAcquire("Varokin", guard) == Guard::Result::Acquired ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // The child must stay alive so that its lock stays held. pause keeps it waiting until the
        // parent's SIGKILL.
        for (;;)
            pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    std::unique_ptr<Guard> second;
    EXPECT_EQ(Guard::TryAcquire("Varokin", second), Guard::Result::AlreadyRunning);
    // A refused attempt leaves the out parameter empty.
    EXPECT_EQ(second, nullptr);
    // Another program name is not affected.
    std::unique_ptr<Guard> other;
    // Locks are per program name, so a different name is granted even while Varokin is held.
    EXPECT_EQ(Guard::TryAcquire("OtherApp", other), Guard::Result::Acquired);

    // SIGKILL gives the child no chance to run the guard's destructor. waitpid makes sure the
    // child is gone before the next attempt, which must then succeed.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(Guard::TryAcquire("Varokin", second), Guard::Result::Acquired);
    close(ready[0]);
    close(ready[1]);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleInstance, ReleasedWhenTheGuardEnds) {
    varokin::testing_support::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    {
        std::unique_ptr<Guard> first;
        ASSERT_EQ(Guard::TryAcquire("Varokin", first), Guard::Result::Acquired);
    }
    std::unique_ptr<Guard> again;
    EXPECT_EQ(Guard::TryAcquire("Varokin", again), Guard::Result::Acquired);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleInstance, PrivateFolderIsCreatedOwnerOnlyAndForeignOnesAreRefused) {
    namespace fs = std::filesystem;
    varokin::testing_support::TempFolder dir;
    const fs::path fresh = dir / "fresh";
    ASSERT_TRUE(varokin::EnsurePrivateFolder(fresh));
    struct stat info {};
    ASSERT_EQ(lstat(fresh.c_str(), &info), 0);
    // Only the owner's read, write and search bits may be set; group and others get none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(varokin::EnsurePrivateFolder(fresh)) << "our own folder is accepted again";

    const fs::path open = dir / "open";
    fs::create_directory(open);
    // perms::all makes the folder writable by everyone, which is why it must be refused.
    fs::permissions(open, fs::perms::all);
    EXPECT_FALSE(varokin::EnsurePrivateFolder(open)) << "others may write into it";

    const fs::path link = dir / "link";
    // The link points to a folder that was itself accepted, so being a link is the only reason for
    // refusal.
    fs::create_directory_symlink(fresh, link);
    EXPECT_FALSE(varokin::EnsurePrivateFolder(link)) << "a link may point anywhere";

    const fs::path file = dir / "file";
    std::fclose(std::fopen(file.c_str(), "w"));
    EXPECT_FALSE(varokin::EnsurePrivateFolder(file));

    if (geteuid() == 0) { // only root can give a folder to another user
        const fs::path foreign = dir / "foreign";
        ASSERT_TRUE(varokin::EnsurePrivateFolder(foreign));
        // Hands the folder to another user and group id, which turns an accepted folder into a
        // foreign one.
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(varokin::EnsurePrivateFolder(foreign)) << "owned by someone else";
    }
}

TEST(SingleInstance, AFolderPlantedInTheTemporaryFolderIsNotUsed) {
    namespace fs = std::filesystem;
    varokin::testing_support::TempFolder tmp;
    varokin::testing_support::TempFolder data;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    setenv("VAROKIN_HOME", data.Path().c_str(), 1);
    // This is the name LockFolder would use under TMPDIR for this user, as the final check of this
    // test shows.
    const fs::path planted = tmp / ("varokin-" + std::to_string(geteuid()));
    fs::create_directory(planted);
    fs::permissions(planted, fs::perms::all);

    // The planted folder is writable by everyone, so LockFolder falls back to the VAROKIN_HOME
    // folder.
    EXPECT_EQ(varokin::LockFolder(), data.Path());
    {
        std::unique_ptr<Guard> guard;
        EXPECT_EQ(Guard::TryAcquire("Varokin", guard), Guard::Result::Acquired);
        EXPECT_TRUE(fs::exists(data / "Varokin.lock"));
        // Nothing may be written into the planted folder while the lock is held.
        EXPECT_TRUE(fs::is_empty(planted));
    }
    fs::remove(planted);
    EXPECT_EQ(varokin::LockFolder(), planted) << "without the planted folder our own is made";
    unsetenv("TMPDIR");
    unsetenv("VAROKIN_HOME");
}

} // namespace
