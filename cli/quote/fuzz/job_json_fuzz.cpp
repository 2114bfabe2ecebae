// Feeds arbitrary bytes to the JSON reader and the job reader (with its "sheet" object of typed
// texts), prices what they accept and builds its quote sheet; also reads the bytes as a batch
// line.
#include "cli/quote/job_json.h"
#include "cli/quote/quote_job.h"
#include "cli/quote/quote_output.h"
#include "cli/quote/sheet_cli.h"
#include "quote/sheet_builder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varokin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const auto table = pricing::PriceTable::Defaults();

    const auto line = quotecli::JobFromJsonText(text);
    const quotecli::JobWithSheet read = quotecli::ReadJobWithSheet(text);
    if (!read.read.Ok())
        return 0;
    const auto priced = quotecli::PriceJob(read.read.job, table);
    std::string json;
    quotecli::AppendQuoteJson(json, read.read.job, priced);
    (void)quotecli::BreakdownText(read.read.job, priced);
    if (!priced.Stopped()) {
        quote::SheetMessages messages;
        for (int layout = 1; layout <= 3; ++layout)
            (void)quote::BuildQuoteSheet(read.read.job, priced.result, read.typed, layout,
                                         messages);
    }
    // What the writer produces must read back as the same job; a job without a sheet object
    // reads the same as a batch line.
    const auto again = quotecli::JobFromJsonText(quotecli::JobToJson(read.read.job));
    if (!again.Ok() || !(again.job == read.read.job))
        __builtin_trap();
    if (line.Ok() && !(line.job == read.read.job))
        __builtin_trap();
    return 0;
}
