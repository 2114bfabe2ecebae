// Feeds arbitrary bytes to the JSON reader and the job reader, and prices what they accept.
#include "cli/quote/job_json.h"
#include "cli/quote/quote_job.h"
#include "cli/quote/quote_output.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = varokin::quotecli::JobFromJsonText(text);
    if (read.Ok()) {
        static const auto table = varokin::pricing::PriceTable::Defaults();
        const auto priced = varokin::quotecli::PriceJob(read.job, table);
        (void)varokin::quotecli::QuoteJson(read.job, priced);
        (void)varokin::quotecli::BreakdownText(read.job, priced);
        // What the writer produces must read back as the same job.
        const auto again =
            varokin::quotecli::JobFromJsonText(varokin::quotecli::JobToJson(read.job));
        if (!again.Ok() || !(again.job == read.job))
            __builtin_trap();
    }
    return 0;
}
