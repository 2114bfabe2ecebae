// Pricing one job the way the calculator window would: the keypad's checks on the numbers the
// job's choices call for, then Calculate, then the extra amount and tax.
#pragma once

#include "pricing/calculate.h"
#include "pricing/job_checks.h"
#include "pricing/jobspec.h"
#include "pricing/price_table.h"

namespace varokin::quotecli {

// The keypad checks in the order the grid asks for the numbers: gold, silver and partial-UV
// areas when chosen, then the page counts of the chosen inner colours (books), then the run when
// printing is part of the job. Accepted or the first failing check.
pricing::JobCheck KeypadChecks(const pricing::JobSpec& job);

// KeypadChecks, then Calculate, then SetOtherAmount with the job's otherAmount (which applies
// withTax through UpdateTotals). A stop at the keypad checks leaves the result all 0.
pricing::Calculation PriceJob(const pricing::JobSpec& job, const pricing::PriceTable& table);

} // namespace varokin::quotecli
