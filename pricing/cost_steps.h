// Internal: the cost groups of Calculate, one function per group, so that each file stays
// small. Callers use pricing/calculate.h.
#pragma once

#include "pricing/job_checks.h"
#include "pricing/jobspec.h"
#include "pricing/price_table.h"
#include "pricing/quote_result.h"

namespace varokin::pricing::detail {

// What every step needs, with the folio and size standard already known to be valid.
struct CostContext {
    const JobSpec& job;
    const PriceTable& table;
    int f;       // folio index
    int s;       // size standard index
    double n;    // folio number
    double R;    // run
    bool single; // single sheet
};

// The cover or sheet colour scheme as an index 0..10, or -1 when none (or an invalid one) is set.
inline int SchemeIndex(const JobSpec& job) {
    if (!job.coverColors)
        return -1;
    const int i = static_cast<int>(*job.coverColors);
    return i >= 0 && i < kColorSchemeCount ? i : -1;
}

// Colours front (a) and back (b) of each scheme, in declared order.
struct SchemeSides {
    int front;
    int back;
};
inline constexpr SchemeSides kSchemeSides[kColorSchemeCount] = {
    {4, 0}, {4, 1}, {4, 4}, {5, 0}, {5, 1}, {5, 4}, {5, 5}, {6, 0}, {6, 4}, {6, 5}, {6, 6}};

void AddDesign(const CostContext& c, QuoteResult& r);
void AddPlateMaking(const CostContext& c, QuoteResult& r);
void AddPrinting(const CostContext& c, QuoteResult& r);
void AddFinishing(const CostContext& c, QuoteResult& r);
// Paper and plates, with their checks; Accepted or the check that stops the calculation.
JobCheck AddMaterials(const CostContext& c, QuoteResult& r);

} // namespace varokin::pricing::detail
