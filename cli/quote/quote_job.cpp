/*
 * Prices one job: KeypadChecks runs the checks that the chosen options call for and keeps the
 * first failure. PriceJob calls Calculate only when those checks pass, and it adds the other
 * amount only to a result that did not stop.
 */
#include "cli/quote/quote_job.h"

namespace varokin::quotecli {

using namespace varokin::pricing;

JobCheck KeypadChecks(const JobSpec& job) {
    const bool book = !IsSingleSheet(job);
    JobCheck check = JobCheck::Accepted;
    // Once check is no longer Accepted, every later test is skipped, so only the first failure is
    // kept and no further test runs.
    const auto run = [&check](bool wanted, auto&& test) {
        if (check == JobCheck::Accepted && wanted)
            check = test();
    };
    run(job.goldStamping, [&] { return CheckArea(job, AreaKind::Gold); });
    run(job.silverStamping, [&] { return CheckArea(job, AreaKind::Silver); });
    run(book && job.uv == UvKind::Partial, [&] { return CheckArea(job, AreaKind::Uv); });
    run(book && job.innerMulti != InnerMultiColors::None, [&] { return CheckPagesMulti(job); });
    run(book && job.innerMono != InnerMonoColors::None, [&] { return CheckPagesMono(job); });
    run(job.doPrinting, [&] { return CheckRun(job); });
    return check;
}

Calculation PriceJob(const JobSpec& job, const PriceTable& table) {
    Calculation out;
    out.stop = KeypadChecks(job);
    if (out.Stopped())
        return out;
    // Calculate may stop the job itself; in that case the other amount and tax are not applied.
    out = Calculate(job, table);
    if (!out.Stopped())
        SetOtherAmount(out.result, job, table, job.otherAmount);
    return out;
}

} // namespace varokin::quotecli
