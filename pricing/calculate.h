// The price calculation: a job and the shop's price table in, every cost line out. Pure
// computation in double precision; the table is never changed and nothing is shown.
#pragma once

#include "pricing/job_checks.h"
#include "pricing/jobspec.h"
#include "pricing/price_table.h"
#include "pricing/quote_result.h"

#include <cstdint>

namespace varokin::pricing {

// What Calculate produced.
struct Calculation {
    QuoteResult result;
    // Accepted, or the check that stopped the calculation (show MessageText with MessageIconOf).
    JobCheck stop = JobCheck::Accepted;

    bool Stopped() const { return stop != JobCheck::Accepted; }
};

// Prices the job. Steps: clear all fields; stop without a folio or size standard (result all 0);
// design, plate making and printing; with doPrinting finishing, then materials, where the
// paper, plate-kind and colour checks may stop it (the fields computed so far keep their
// values, GrandTotal stays 0); totals with OtherAmount and Tax 0. A cost line or total that
// overflows to infinity stops it with AmountOutOfRange and a result of all 0.
Calculation Calculate(const JobSpec& job, const PriceTable& table);

// Recomputes Tax (base × TaxRate when job.withTax, else 0) and GrandTotal (base + Tax), where
// base is the five cost groups plus OtherAmount. Nothing else changes, unless a total overflows:
// then the whole result becomes 0 and AmountOutOfRange is returned (else Accepted).
JobCheck UpdateTotals(QuoteResult& result, const JobSpec& job, const PriceTable& table);

// Sets OtherAmount to amount and Tax to 0, then UpdateTotals (amount 0 cancels an extra amount).
JobCheck SetOtherAmount(QuoteResult& result, const JobSpec& job, const PriceTable& table,
                        std::int32_t amount);

// The printing tier of a quantity in 令 (reams of 对开 sheets): 0 below the start-up quantity
// (Tie1), else the largest i in 1..5 with reams >= Tie(i), so a bound belongs to the higher
// tier. Tier t is priced at BookMultiColorPrice[t] (Price1 is the start-up price).
int PrintingTier(double reams, const PriceTable& table);

// GrandTotal ÷ run truncated toward zero to three decimals (42276.846 ÷ 3000 -> 14.092). Shown
// only when the job includes printing; a run below 1 gives 0.
double UnitPrice(const QuoteResult& result, std::int32_t run);

} // namespace varokin::pricing
