/*
 * Builds the calculator's two result strings from a QuoteResult. SummaryLine joins the five cost
 * groups in a fixed order, then adds the other-items and tax parts according to the two flags.
 * TotalLine optionally appends the unit price, and only for jobs that include printing.
 */
#include "pricing/summary_line.h"

#include "platform/numbers.h"
#include "pricing/calculate.h"
#include "pricing/money.h"

namespace varokin::pricing {

std::string SummaryLine(const QuoteResult& r, bool otherItems, bool withTax) {
    std::string line;
    line.reserve(128);
    line += "设计费=" + FormatWholeYuan(r.DesignTotal) + ",";
    line += "制版费=" + FormatWholeYuan(r.PlateTotal) + ",";
    line += "印工费=" + FormatWholeYuan(r.PrintTotal) + ",";
    line += "后工序费=" + FormatWholeYuan(r.PostPressTotal) + ",";
    line += "材料费=" + FormatWholeYuan(r.MaterialTotal) + ",";
    // Zero counts as non-negative, so an amount of 0 with otherItems set shows as "+0". When
    // otherItems is not set, a literal 0 is shown whatever OtherAmount holds.
    if (otherItems)
        line += std::string("其他项目:") + (r.OtherAmount >= 0 ? "+" : "") +
                FormatWholeYuan(r.OtherAmount) + ",";
    else
        line += "其他项目:0,";
    // Without withTax a literal "0" is written, even when r.Tax is nonzero.
    line += "计税:" + (withTax ? FormatWholeYuan(r.Tax) : std::string("0"));
    return line;
}

std::string TotalLine(const QuoteResult& result, const JobSpec& job) {
    // Uses GrandTotal both as the shown total and as the basis of the unit price.
    return TotalLine(result, job, result.GrandTotal);
}

std::string TotalLine(const QuoteResult& result, const JobSpec& job, double shownTotal) {
    std::string line = "合计:" + FormatWholeYuan(shownTotal) + "元";
    // The unit price is always computed from result and job.run, whatever shownTotal was passed.
    if (job.doPrinting)
        line += ",单价:" + FormatG(UnitPrice(result, job.run)) + "元";
    return line;
}

} // namespace varokin::pricing
