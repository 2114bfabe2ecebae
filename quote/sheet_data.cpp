/*
 * Derives the whole-yuan subtotals and grand total of a sheet from its exact amounts, and sums the
 * category totals again after an amount was edited on the sheet. WholeYuanOf truncates each of the
 * seven category amounts first and then adds the truncated parts with saturation, so the whole
 * total matches the subtotal column rather than a truncated exact sum. SetSheetValues and
 * RecomputeSheetTotals both end by calling it, which keeps data.whole in step with data.values.
 */
#include "quote/sheet_data.h"

#include "pricing/money.h"

#include <limits>

namespace varokin::quote {

using pricing::TruncateToYuan;

namespace {

// Amounts read back from a history file can be absurd ("1e300元"); the sum saturates instead of
// overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    // An int64 sum can only overflow when both parts share a sign, so the sign of b tells which
    // end of the range the true sum lies beyond.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return sum;
}

} // namespace

WholeYuan WholeYuanOf(const pricing::QuoteResult& v) {
    WholeYuan w;
    w.design = TruncateToYuan(v.DesignTotal);
    w.plate = TruncateToYuan(v.PlateTotal);
    w.print = TruncateToYuan(v.PrintTotal);
    w.material = TruncateToYuan(v.MaterialTotal);
    w.other = TruncateToYuan(v.OtherAmount);
    w.tax = TruncateToYuan(v.Tax);
    w.postPress = TruncateToYuan(v.PostPressTotal);
    // Truncation comes before the sum: parts 10.9 and 20.9 give 10 + 20 = 30, not 31.
    for (std::int64_t part : {w.design, w.plate, w.print, w.material, w.other, w.tax, w.postPress})
        w.total = SaturatingAdd(w.total, part);
    return w;
}

void SetSheetValues(QuoteSheetData& data, const pricing::QuoteResult& values) {
    data.values = values;
    data.whole = WholeYuanOf(values);
}

void RecomputeSheetTotals(QuoteSheetData& data) {
    pricing::QuoteResult& v = data.values;
    v.DesignTotal = v.DesignCover + v.DesignInner;
    v.PlateTotal = v.PlateCover + v.PlateInner;
    v.PrintTotal = v.PrintCover + v.PrintInner;
    v.PostPressTotal = 0;
    for (PostPressItem item : kPostPressOrder)
        v.PostPressTotal += PostPressCost(v, item);
    v.MaterialTotal = v.PlateCost + v.CoverPaperCost + v.InnerPaperCost;
    v.GrandTotal = v.DesignTotal + v.PlateTotal + v.PrintTotal + v.MaterialTotal +
                   v.PostPressTotal + v.OtherAmount + v.Tax;
    data.whole = WholeYuanOf(v);
}

} // namespace varokin::quote
