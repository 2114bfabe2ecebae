/*
 * Tests the totals that follow Calculate. SetOtherAmount and UpdateTotals recompute Tax and
 * GrandTotal from the base cost, the other amount and the table's TaxRate. UnitPrice divides the
 * total by the run, and SummaryLine and TotalLine format the figures for display. Each test starts
 * from the paperback job at 3000 copies priced with the default table.
 */
#include "expect_fields.h"
#include "pricing/calculate.h"
#include "pricing/money.h"
#include "pricing/summary_line.h"
#include "worked_jobs.h"

#include <gtest/gtest.h>

namespace varokin::pricing {
namespace {

using testjobs::ExpectFields;

class TotalsTest : public ::testing::Test {
protected:
    PriceTable prices = PriceTable::Defaults();
    JobSpec job = testjobs::Paperback(3000);
    QuoteResult result = Calculate(job, prices).result;
    // The base cost of this job before extras. Its parts shown in the display line add up as 20700
    // + 7920 + 5760 + 1455 + 6441 = 42276.
    static constexpr double kBase = 42276.846;
};

TEST_F(TotalsTest, OtherItemsWithTaxOnAndOff) {
    job.withTax = true;
    // Tax covers the base plus the other amount: 43276.846 × 0.07 = 3029.379.
    SetOtherAmount(result, job, prices, 1000);
    ExpectFields(result, {{"OtherAmount", 1000},
                          {"Tax", (kBase + 1000) * 0.07},
                          {"GrandTotal", (kBase + 1000) * 1.07}});
    job.withTax = false;
    // Switching tax off and updating keeps OtherAmount but sets Tax to 0.
    UpdateTotals(result, job, prices);
    ExpectFields(result, {{"OtherAmount", 1000}, {"Tax", 0}, {"GrandTotal", kBase + 1000}});
}

TEST_F(TotalsTest, CancellingTheExtraAmountClearsItAndTheTax) {
    job.withTax = true;
    SetOtherAmount(result, job, prices, 500);
    job.withTax = false;
    SetOtherAmount(result, job, prices, 0);
    ExpectFields(result, {{"OtherAmount", 0}, {"Tax", 0}, {"GrandTotal", kBase}});
}

TEST_F(TotalsTest, ANewCalculationDropsTheExtraAmountAndTax) {
    job.withTax = true;
    SetOtherAmount(result, job, prices, 500);
    // A fresh Calculate returns new totals, with no other amount and no tax.
    const QuoteResult again = Calculate(job, prices).result;
    ExpectFields(again, {{"OtherAmount", 0}, {"Tax", 0}, {"GrandTotal", kBase}});
}

TEST_F(TotalsTest, TotalsUseTheTableTaxRate) {
    prices.TaxRate = 0.17;
    job.withTax = true;
    UpdateTotals(result, job, prices);
    ExpectFields(result, {{"Tax", kBase * 0.17}, {"GrandTotal", kBase * 1.17}});
}

TEST_F(TotalsTest, UnitPriceTruncatesTheTotalPerCopy) {
    // 42276.846 / 3000 = 14.092282 is truncated, not rounded, to three decimals.
    EXPECT_DOUBLE_EQ(UnitPrice(result, 3000), 14.092);
    SetOtherAmount(result, job, prices, 500);
    EXPECT_DOUBLE_EQ(UnitPrice(result, 3000), 14.258); // 42776.846 / 3000 = 14.2589...
    // A run of zero or less gives 0 instead of dividing.
    EXPECT_EQ(UnitPrice(result, 0), 0);
    EXPECT_EQ(UnitPrice(result, -5), 0);
}

TEST_F(TotalsTest, DisplayLines) {
    EXPECT_EQ(SummaryLine(result, false, false),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0");
    // The total is truncated to whole yuan: 42276.846 shows as 42276.
    EXPECT_EQ(TotalLine(result, job), "合计:42276元,单价:14.092元");

    job.withTax = true;
    SetOtherAmount(result, job, prices, 500);
    EXPECT_EQ(SummaryLine(result, true, true),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:+500,"
              "计税:2994"); // (42276.846 + 500) × 0.07 = 2994.379
    SetOtherAmount(result, job, prices, 0);
    // With the sign flag set, an amount of zero still shows a plus sign.
    EXPECT_NE(SummaryLine(result, true, false).find(",其他项目:+0,计税:0"), std::string::npos);
    SetOtherAmount(result, job, prices, -30);
    EXPECT_NE(SummaryLine(result, true, false).find(",其他项目:-30,"), std::string::npos);

    job.doPrinting = false;
    EXPECT_EQ(TotalLine(result, job).find("单价"), std::string::npos);
}

TEST_F(TotalsTest, AnExtraAmountOf500ShowsTheNewTotal) {
    SetOtherAmount(result, job, prices, 500);
    EXPECT_EQ(TotalLine(result, job), "合计:42776元,单价:14.258元");
}

} // namespace
} // namespace varokin::pricing
