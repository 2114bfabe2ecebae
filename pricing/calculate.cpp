/*
 * Drives the pricing. Calculate checks the folio and size, builds one CostContext and runs the
 * cost steps in a fixed order: design, plate making, then printing followed by finishing and
 * materials, each filling its own fields of the result. UpdateTotals and SetOtherAmount later
 * recompute tax and the grand total on an existing result, and UnitPrice divides that total by the
 * run. Any non-finite value wipes the whole result and reports AmountOutOfRange.
 */
#include "pricing/calculate.h"

#include "pricing/cost_steps.h"
#include "pricing/money.h"

#include <algorithm>
#include <cmath>

namespace varokin::pricing {

namespace {

// The five group totals filled in by the steps; callers add OtherAmount and Tax on top.
double CostGroups(const QuoteResult& r) {
    return r.DesignTotal + r.PlateTotal + r.PrintTotal + r.MaterialTotal + r.PostPressTotal;
}

bool AllFinite(const QuoteResult& r) {
    const auto values = r.Values();
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

Calculation Calculate(const JobSpec& job, const PriceTable& table) {
    Calculation out;
    // This check must pass before the folio and size standard are dereferenced below.
    out.stop = CheckFolioAndSize(job);
    if (out.Stopped())
        return out;

    const detail::CostContext c{job,
                                table,
                                static_cast<int>(*job.folio),
                                static_cast<int>(*job.sizeStandard),
                                static_cast<double>(FolioNumber(*job.folio)),
                                static_cast<double>(job.run),
                                IsSingleSheet(job)};
    QuoteResult& r = out.result;
    if (job.doDesign)
        detail::AddDesign(c, r);
    if (job.doPlates)
        detail::AddPlateMaking(c, r);
    if (job.doPrinting) {
        detail::AddPrinting(c, r);
        detail::AddFinishing(c, r);
        // Materials run last. When one of their checks stops the calculation, the function returns
        // before the totals, so GrandTotal stays 0.
        out.stop = detail::AddMaterials(c, r);
        if (out.Stopped())
            return out;
    }
    // Calculate never applies tax or an extra amount; those come only through UpdateTotals and
    // SetOtherAmount.
    r.OtherAmount = 0;
    r.Tax = 0;
    r.GrandTotal = CostGroups(r) + r.OtherAmount + r.Tax;
    // An infinite or NaN line would show as a giant number and be saved as "inf".
    if (!AllFinite(r)) {
        // All values are reset rather than only the bad one, so no partial result survives.
        out.result = QuoteResult{};
        out.stop = JobCheck::AmountOutOfRange;
    }
    return out;
}

JobCheck UpdateTotals(QuoteResult& result, const JobSpec& job, const PriceTable& table) {
    const double base = CostGroups(result) + result.OtherAmount;
    // Tax applies to the base including OtherAmount. For example, a base of 1000 with TaxRate 0.06
    // gives Tax 60 and GrandTotal 1060.
    result.Tax = job.withTax ? base * table.TaxRate : 0.0;
    result.GrandTotal = base + result.Tax;
    if (AllFinite(result))
        return JobCheck::Accepted;
    result = QuoteResult{};
    return JobCheck::AmountOutOfRange;
}

JobCheck SetOtherAmount(QuoteResult& result, const JobSpec& job, const PriceTable& table,
                        std::int32_t amount) {
    result.OtherAmount = amount;
    result.Tax = 0;
    return UpdateTotals(result, job, table);
}

double UnitPrice(const QuoteResult& result, std::int32_t run) {
    // A run below 1 returns 0 before the division, so there is never a division by zero or a
    // negative unit price.
    if (run < 1)
        return 0.0;
    return TruncateTo3Decimals(result.GrandTotal / run);
}

} // namespace varokin::pricing
