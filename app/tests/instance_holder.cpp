// Test helper: holds the single-instance guard of the name given until standard input ends.
// Prints "held" once it holds it, "refused" when another process does.
#include "platform/single_instance.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varokin_instance_holder <name>\n");
        return 2;
    }
    std::unique_ptr<varokin::SingleInstanceGuard> guard;
    const auto result = varokin::SingleInstanceGuard::TryAcquire(argv[1], guard);
    std::puts(result == varokin::SingleInstanceGuard::Result::Acquired ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
