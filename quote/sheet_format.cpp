/*
 * Turns sheet numbers into the texts drawn on the quote sheet and written to the history file.
 * Each function appends its unit (元, P, 块 or 令) to an amount formatted by the pricing and platform
 * helpers. The material texts choose their wording, and which counts to add, from the sheet's
 * product form and plate type.
 */
#include "quote/sheet_format.h"

#include "platform/numbers.h"
#include "pricing/money.h"

namespace varokin::quote {

using pricing::FormatAmount;
using pricing::TruncateTo3Decimals;

std::string AmountText(double amount) {
    return FormatAmount(amount) + "元";
}

std::string WholeAmountText(std::int64_t whole) {
    return FormatInt(whole) + "元";
}

std::string OtherAmountText(std::int64_t whole) {
    return (whole > 0 ? "+" : "") + WholeAmountText(whole);
}

std::string UnitPriceText(const QuoteSheetData& data) {
    // A run of 0 cannot be priced per copy: dividing by it would give "inf".
    if (!data.content.printing || data.printRun < 1)
        return {};
    // The whole total is used, not the exact GrandTotal. For example, a whole total of 10000 over
    // a run of 3000 gives 3.3333…, which is cut to 3.333 and shown as "3.333元/册".
    const double unit = static_cast<double>(data.whole.total) / data.printRun;
    return FormatG14(TruncateTo3Decimals(unit)) + (data.IsSingleSheet() ? "元/张" : "元/册");
}

std::string PagesText(std::int32_t pages) {
    return FormatInt(pages) + " P";
}

std::string SheetPlatesText(const QuoteSheetData& data) {
    const auto& v = data.values;
    const double plates =
        data.IsSingleSheet() ? v.CoverPlateCount : v.CoverPlateCount + v.InnerPlateCount;
    return (data.plateType == PlateType::PS ? "PS版:" : "CTP版:") + FormatAmount(plates) + "块";
}

std::string SheetCoverPaperText(const QuoteSheetData& data) {
    if (data.IsSingleSheet())
        return "纸张:" + FormatAmount(data.values.CoverReams) + "令纸";
    return "封面纸张:" + FormatAmount(data.values.CoverReams) + "令";
}

std::string SheetInnerPaperText(const QuoteSheetData& data) {
    return "内页纸张:" + FormatAmount(data.values.InnerReams) + "令";
}

std::string PlateCountText(double plates) {
    return FormatG14(plates) + "块";
}

std::string ReamsText(double reams) {
    return FormatAmount(reams) + "令纸";
}

} // namespace varokin::quote
