#include "platform/single_instance.h"
#include "temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using Guard = varokin::SingleInstanceGuard;

namespace {

TEST(SingleInstance, SecondCopyRefusedUntilTheFirstIsKilled) {
    varokin::testing_support::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<Guard> guard;
        const char ok = Guard::TryAcquire("Varokin", guard) == Guard::Result::Acquired ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        for (;;)
            pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    std::unique_ptr<Guard> second;
    EXPECT_EQ(Guard::TryAcquire("Varokin", second), Guard::Result::AlreadyRunning);
    EXPECT_EQ(second, nullptr);
    // Another program name is not affected.
    std::unique_ptr<Guard> other;
    EXPECT_EQ(Guard::TryAcquire("OtherApp", other), Guard::Result::Acquired);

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

} // namespace
