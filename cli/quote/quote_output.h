// What varokin-quote prints: the Chinese breakdown, the JSON objects, the quantity-break table
// and the price table.
#pragma once

#include "pricing/calculate.h"
#include "pricing/jobspec.h"
#include "pricing/price_table.h"

#include <cstdint>
#include <span>
#include <string>

namespace varokin::quotecli {

// The summary line, "合计:...元" with the unit price when printing is part of the job, then every
// non-zero cost line grouped under its total, one per line. A stopped job gives its message.
std::string BreakdownText(const pricing::JobSpec& job, const pricing::Calculation& priced);

// {"message":null|text,"result":{31 fields},"unitPrice":null|number,"grandTotalYuan":integer}
// without the closing brace, so that callers may add members; close it with "}".
std::string QuoteJsonMembers(const pricing::JobSpec& job, const pricing::Calculation& priced);
// QuoteJsonMembers with its closing brace (one complete JSON object), appended to out.
void AppendQuoteJson(std::string& out, const pricing::JobSpec& job,
                     const pricing::Calculation& priced);

// One priced run of the quantity-break table.
struct RunRow {
    std::int32_t run;
    pricing::Calculation priced;
};
// A header and one row per run: run, total in whole 元, unit price (or the stop message).
std::string RunsText(const pricing::JobSpec& job, std::span<const RunRow> rows);
// "[{"run":1000,"message":...,"result":...,"unitPrice":...,"grandTotalYuan":...},...]"
std::string RunsJson(const pricing::JobSpec& job, std::span<const RunRow> rows);

// One line per value: canonical index, the price file's section.key, the value ("%.14g").
std::string PricesText(const pricing::PriceTable& table);
// The 132 values in canonical order as a JSON array.
std::string PricesJson(const pricing::PriceTable& table);

} // namespace varokin::quotecli
