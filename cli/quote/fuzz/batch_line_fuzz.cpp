// Feeds arbitrary bytes to the fast batch line reader and checks it against the full job reader:
// a line the fast reader takes must be one the full reader takes, as the same job, and Read must
// give the full reader's job and message for every line.
#include "cli/quote/batch_line.h"
#include "cli/quote/job_json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varokin::quotecli;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    static BatchLineReader reader; // reused like the batch reuses it, storage and all

    const JobReadResult full = JobFromJsonText(line);
    if (const auto fast = reader.ReadFast(line); fast && (!full.Ok() || !(*fast == full.job)))
        __builtin_trap();
    const JobReadResult read = reader.Read(line);
    if (read.error != full.error || !(read.job == full.job))
        __builtin_trap();
    return 0;
}
