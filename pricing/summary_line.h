// The two result texts of the calculator's display, built here so that the window and the
// command-line tool print the same thing. Texts are simplified Chinese; callers pass them
// through ToUiScript before showing them.
#pragma once

#include "pricing/jobspec.h"
#include "pricing/quote_result.h"

#include <string>

namespace varokin::pricing {

// "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0": every amount
// truncated to whole 元. With otherItems (其他项目 pressed) the extra amount shows as "+N" (a
// negative one as "-N"); with withTax (计税 pressed) the tax shows, else "计税:0".
std::string SummaryLine(const QuoteResult& result, bool otherItems, bool withTax);

// "合计:42276元" and, when the job includes printing, ",单价:14.092元" ("%g" of UnitPrice).
std::string TotalLine(const QuoteResult& result, const JobSpec& job);
// The same with shownTotal after "合计:" (the calculator shows the five cost groups there); the
// unit price still follows result.GrandTotal, so it is 0 after a calculation that stopped.
std::string TotalLine(const QuoteResult& result, const JobSpec& job, double shownTotal);

} // namespace varokin::pricing
