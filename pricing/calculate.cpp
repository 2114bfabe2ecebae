#include "pricing/calculate.h"

#include "pricing/cost_steps.h"
#include "pricing/money.h"

namespace varokin::pricing {

namespace {

double CostGroups(const QuoteResult& r) {
    return r.DesignTotal + r.PlateTotal + r.PrintTotal + r.MaterialTotal + r.PostPressTotal;
}

} // namespace

Calculation Calculate(const JobSpec& job, const PriceTable& table) {
    Calculation out;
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
        out.stop = detail::AddMaterials(c, r);
        if (out.Stopped())
            return out;
    }
    r.OtherAmount = 0;
    r.Tax = 0;
    r.GrandTotal = CostGroups(r) + r.OtherAmount + r.Tax;
    return out;
}

void UpdateTotals(QuoteResult& result, const JobSpec& job, const PriceTable& table) {
    const double base = CostGroups(result) + result.OtherAmount;
    result.Tax = job.withTax ? base * table.TaxRate : 0.0;
    result.GrandTotal = base + result.Tax;
}

void SetOtherAmount(QuoteResult& result, const JobSpec& job, const PriceTable& table,
                    std::int32_t amount) {
    result.OtherAmount = amount;
    result.Tax = 0;
    UpdateTotals(result, job, table);
}

double UnitPrice(const QuoteResult& result, std::int32_t run) {
    if (run < 1)
        return 0.0;
    return TruncateTo3Decimals(result.GrandTotal / run);
}

} // namespace varokin::pricing
