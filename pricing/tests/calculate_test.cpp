/*
 * Checks Calculate and its helpers against hand-worked quotes priced with the built-in default
 * table. Jobs come from Paperback and SingleSheet, and fields are compared by name through
 * ExpectFields. Each test changes one aspect of a job or of the prices and traces the expected
 * cost through the default rates. The cases cover printing tiers and their bounds, colour schemes,
 * finishing, the order of the stop checks, overflow, very large runs, and the fact that Calculate
 * leaves the table unchanged.
 */
#include "expect_fields.h"
#include "pricing/calculate.h"
#include "pricing/money.h"
#include "worked_jobs.h"

#include <gtest/gtest.h>

namespace varokin::pricing {
namespace {

using testjobs::ExpectFields;
using testjobs::Paperback;
using testjobs::SingleSheet;

class CalculateTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each TEST_F, so prices changed in one test never leak into
    // another.
    PriceTable prices = PriceTable::Defaults();

    // EXPECT_FALSE records the failure but keeps going, so the result is still returned and its
    // field mismatches are reported too. The stop's message text is added to the failure output.
    QuoteResult Priced(const JobSpec& job) {
        const Calculation c = Calculate(job, prices);
        EXPECT_FALSE(c.Stopped()) << MessageText(c.stop);
        return c.result;
    }
};

// The totals are sums of the lines. Design is 1500 + 19200 = 20700, plate making 240 + 7680 = 7920
// and printing 640 + 5120 = 5760. Finishing is 420 + 375 + 300 + 360 = 1455 and material is
// 549.186 + 4092.66 + 1800 = 6441.846. Together these make 42276.846.
TEST_F(CalculateTest, PaperbackRun3000MatchesTheReferenceQuote) {
    const QuoteResult r = Priced(Paperback(3000));
    ExpectFields(r, {{"DesignCover", 1500},
                     {"DesignInner", 19200},
                     {"DesignTotal", 20700},
                     {"PlateCover", 240},
                     {"PlateInner", 7680},
                     {"PlateTotal", 7920},
                     {"PrintCover", 640},
                     {"PrintInner", 5120},
                     {"PrintTotal", 5760},
                     {"LaminationCost", 420},
                     {"FoldingCost", 375},
                     {"SewingCost", 300},
                     {"GlueBindingCost", 360},
                     {"SaddleStitchCost", 0},
                     {"CaseCost", 0},
                     {"PostPressTotal", 1455},
                     {"CoverPaperCost", 549.186},
                     {"CoverReams", 0.825},
                     {"InnerPaperCost", 4092.66},
                     {"InnerReams", 13.2},
                     {"CoverPlateCount", 4},
                     {"InnerPlateCount", 32},
                     {"PlateCost", 1800},
                     {"MaterialTotal", 6441.846},
                     {"OtherAmount", 0},
                     {"Tax", 0},
                     {"GrandTotal", 42276.846}});
    // Truncation drops the .846. 42276.846 / 3000 is about 14.0923, and UnitPrice yields 14.092.
    EXPECT_EQ(TruncateToYuan(r.GrandTotal), 42276);
    EXPECT_DOUBLE_EQ(UnitPrice(r, 3000), 14.092);
    // These strings keep the third decimal rather than rounding it away.
    EXPECT_EQ(FormatAmount(r.CoverPaperCost), "549.186");
    EXPECT_EQ(FormatAmount(r.MaterialTotal), "6441.846");
}

// Absurd prices (a hand-edited file, a typo in the dialog) can overflow a cost line. The
// calculation stops instead of letting infinity or NaN reach the display, a sheet or a file.
TEST_F(CalculateTest, AnOverflowingCostLineStopsWithAnEmptyResult) {
    // design16k replaces DesignPrice[4], the 16k rate that the reference paperback's design lines
    // are priced at (300 per page).
    struct Case {
        const char* name;
        double design16k;
        double psPlate;
    };
    // In the second case, design is 1e306 × 69 pages ≈ 6.9e307 and plates are 4e306 × 36 plates ≈
    // 1.44e308. Each is finite, but their sum of about 2.13e308 exceeds the largest double, about
    // 1.8e308.
    const Case cases[] = {
        {"one line overflows", 1e308, 50},
        {"every line finite, their sum is not", 1e306, 4e306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prices = PriceTable::Defaults();
        prices.DesignPrice[4] = c.design16k;
        prices.PsPlate = c.psPlate;
        const Calculation calc = Calculate(Paperback(3000), prices);
        EXPECT_EQ(calc.stop, JobCheck::AmountOutOfRange);
        // Even the lines computed before the overflow are cleared, leaving a default QuoteResult.
        EXPECT_EQ(calc.result, QuoteResult{});
        EXPECT_EQ(MessageIconOf(calc.stop), MessageIcon::Exclamation);
    }
}

// UpdateTotals recomputes the tax from the table. A rate of 1e308 on a total near 42277 overflows,
// so it stops and clears r. With 0.07 restored, SetOtherAmount recomputes the totals and a
// positive tax appears.
TEST_F(CalculateTest, ATaxThatOverflowsEmptiesTheResult) {
    JobSpec job = Paperback(3000);
    QuoteResult r = Priced(job);
    job.withTax = true;
    prices.TaxRate = 1e308;
    EXPECT_EQ(UpdateTotals(r, job, prices), JobCheck::AmountOutOfRange);
    EXPECT_EQ(r, QuoteResult{});
    prices.TaxRate = 0.07;
    r = Priced(job);
    EXPECT_EQ(SetOtherAmount(r, job, prices, 100), JobCheck::Accepted);
    EXPECT_GT(r.Tax, 0);
}

TEST_F(CalculateTest, PrintingTiersFollowTheRun) {
    // Cover q = R/4000, inner q = R/1000; the inner 4+4 × 64 pages is 4 signatures.
    struct Case {
        int run;
        double printCover;
        double printInner;
    };
    // PrintInner is signatures × q × 8 sides of colour × the rate of the tier: 4 × 10 × 8 × 26 at
    // q = 10. The start-up cover is T1 4 × P1 40 × 4 colours = 640. At q = 10 the cover is in tier
    // 2: 10 × 4 × 26 = 1040.
    const Case cases[] = {
        {10000, 640, 4 * 10 * 8 * 26},         // inner q 10 in tier 2, cover q 2.5 start-up
        {40000, 10 * 4 * 26, 4 * 40 * 8 * 18}, // inner q 40 >= Tie5: Price6; cover q 10 tier 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        ExpectFields(Priced(Paperback(c.run)),
                     {{"PrintCover", c.printCover}, {"PrintInner", c.printInner}});
    }
}

// A quantity equal to a bound takes the higher tier, so run 4000 (q = 4 = Tie1) already costs 28
// per colour ream.
TEST_F(CalculateTest, TierBoundsBelongToTheHigherTier) {
    struct Case {
        int run;     // inner q = run / 1000
        double rate; // 元/色令 expected; 0 = start-up charge
    };
    const Case cases[] = {{3999, 0},   {4000, 28},  {7999, 28},  {8000, 26},  {14999, 26},
                          {15000, 24}, {19999, 24}, {20000, 20}, {29999, 20}, {30000, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        // Below Tie1 the charge is fixed: 4 signatures × 4 × 40 × 8 = 5120. Above it, the charge
        // is 4 signatures × q × 8 colours × rate, e.g. 4 × 8 × 8 × 26 = 6656 at run 8000.
        const double expected = c.rate == 0 ? 4 * (40 * 8) * 4.0 : 4.0 * c.run / 1000 * 8 * c.rate;
        ExpectFields(Priced(Paperback(c.run)), {{"PrintInner", expected}});
    }
}

TEST_F(CalculateTest, PrintingTierOfAQuantity) {
    // With the default bounds 4, 8, 15, 20 and 30, a quantity below 4 is tier 0, each bound
    // reached raises the tier by one, and tier 5 is the ceiling even at 1e9.
    const std::pair<double, int> cases[] = {{0, 0},  {3.999, 0}, {4, 1},    {7.99, 1}, {8, 2},
                                            {15, 3}, {20, 4},    {29.9, 4}, {30, 5},   {1e9, 5}};
    for (const auto& [reams, tier] : cases)
        EXPECT_EQ(PrintingTier(reams, prices), tier) << reams;
}

TEST_F(CalculateTest, TierUsesTheLargestBoundReachedEvenWhenBoundsAreOutOfOrder) {
    // With bounds 4, 50, 15, 20, 30, a quantity of 16 gets tier 3 and its rate of 24.
    prices.BookMultiColorTie = {4, 50, 15, 20, 30}; // Tie2 mistyped above Tie3
    // q = 16 reaches Tie3 (15) but not Tie4: tier 3 and Price4, though it is below Tie2.
    ExpectFields(Priced(Paperback(16000)), {{"PrintInner", 4 * 16.0 * 8 * 24}});
}

// The thirds in CuttingCost, CoverPaperCost and GrandTotal are written as divisions so that they
// compare exactly with the computed doubles.
TEST_F(CalculateTest, SingleSheetMatchesTheReferenceQuote) {
    const QuoteResult r = Priced(SingleSheet());
    ExpectFields(r, {{"DesignCover", 800},
                     {"DesignInner", 0},
                     {"DesignTotal", 800},
                     {"PlateCover", 255},
                     {"PlateInner", 0},
                     {"PlateTotal", 255},
                     {"PrintCover", 1460},
                     {"PrintInner", 0},
                     {"LaminationCost", 4800},
                     {"FoldingCost", 300},
                     {"StampingCost", 9000},
                     {"CuttingCost", 400.0 / 3},
                     {"CoverPlateCount", 9},
                     {"InnerPlateCount", 0},
                     {"PlateCost", 900},
                     {"CoverPaperCost", 9460.0 / 3},
                     {"InnerPaperCost", 0},
                     {"GrandTotal", 62405.0 / 3}});
    // 62405 / 3 ≈ 20801.67 over 20000 copies is about 1.0401, and UnitPrice yields 1.04.
    EXPECT_DOUBLE_EQ(UnitPrice(r, 20000), 1.04);
}

TEST_F(CalculateTest, SingleColourStartUpChargeOfA41Cover) {
    // Book cover 16开: q = run / 4000, so run 16000 reaches the start-up quantity exactly.
    struct Case {
        int run;
        double printCover;
    };
    // Below the start-up quantity the cover costs 640 + 120 = 760. At q = 4 it costs 448 + 80 =
    // 528, so reaching the start-up quantity lowers the price.
    const Case cases[] = {
        {15996, 4 * (40 * 4) + 4 * 30},   // q below 4: start-up price and start-up charge 120
        {16000, 4 * (28 * 4) + 4 * 20.0}, // q = 4: tier 1 and the run price, 4 × 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        JobSpec job = Paperback(c.run);
        job.coverColors = ColorScheme::C4_1;
        ExpectFields(Priced(job), {{"PrintCover", c.printCover}});
    }
}

TEST_F(CalculateTest, ColourSchemesOfTheCover) {
    // 大度 16开: M = 120, S = 30, DesignPrice 300; book cover plate making counts twice.
    // Printing at run 3000 (q = 0.75, start-up): T1 × (P1 × m + c × s1 × k) plus the 4+1/5+1
    // start-up charge 120.
    struct Case {
        ColorScheme scheme;
        double designPages;
        double sheetPlateMaking;
        double m, k;
        bool extra;
        double workAndTurnPlates;
        double sheetwisePlates;
    };
    // M and S are the 大度 16k plate-making rates for four-colour and single-colour plates.
    const double M = 120, S = 30;
    // m counts the four-colour sides (4 or 8) and k the spot colours. extra marks the schemes that
    // pay the single-colour start-up charge of 120. For 5+1 the print cost is 4 × (40 × 4 + 1.5 ×
    // 30 × 1) + 120 = 940.
    const Case cases[] = {
        {ColorScheme::C4_0, 5, M, 4, 0, false, 4, 4},
        {ColorScheme::C4_1, 7, M + S, 4, 0, true, 4, 5},
        {ColorScheme::C4_4, 7, 2 * M, 8, 0, false, 4, 8},
        {ColorScheme::C5_0, 7, M + S, 4, 1, false, 5, 5},
        {ColorScheme::C5_1, 7, M + 2 * S, 4, 1, true, 5, 6},
        {ColorScheme::C5_4, 7, 2 * M + S, 8, 1, false, 5, 9},
        {ColorScheme::C5_5, 7, 2 * M + 2 * S, 8, 2, false, 6, 10},
        {ColorScheme::C6_0, 5, M + 2 * S, 4, 2, false, 6, 6},
        {ColorScheme::C6_4, 7, 2 * M + 2 * S, 8, 2, false, 6, 10},
        {ColorScheme::C6_5, 7, 2 * M + 3 * S, 8, 3, false, 7, 11},
        {ColorScheme::C6_6, 7, 2 * M + 4 * S, 8, 4, false, 8, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Caption(c.scheme)));
        JobSpec job = Paperback(3000);
        job.coverColors = c.scheme;
        // Each spot colour is priced as ChangeNum 1.5 single colours at the start-up single-colour
        // rate 30.
        const double print = 4 * (40 * c.m + 1.5 * 30 * c.k) + (c.extra ? 120 : 0);
        ExpectFields(Priced(job), {{"DesignCover", 300 * c.designPages},
                                   {"PlateCover", 2 * c.sheetPlateMaking},
                                   {"PrintCover", print},
                                   {"CoverPlateCount", c.workAndTurnPlates}});
        // Only the plate count changes with the folio, so the other fields are not checked again
        // here.
        job.folio = Folio::K12; // sheetwise
        ExpectFields(Priced(job), {{"CoverPlateCount", c.sheetwisePlates}});
        job.folio = Folio::K2; // sheetwise too
        ExpectFields(Priced(job), {{"CoverPlateCount", c.sheetwisePlates}});
        // A single sheet is not doubled the way a book cover is: its PlateCover is the bare sheet
        // plate making, and its design is 1 or 2 pages.
        job.form = ProductForm::SingleSheet;
        job.folio = Folio::K16;
        ExpectFields(Priced(job), {{"DesignCover", 300 * (c.designPages == 5 ? 1 : 2)},
                                   {"PlateCover", c.sheetPlateMaking}});
    }
}

TEST_F(CalculateTest, InnerPagesWithSpotColoursAndMonoColours) {
    struct Case {
        const char* name;
        InnerMultiColors multi;
        int pagesMulti;
        InnerMonoColors mono;
        int pagesMono;
        int run;
        double printInner;
    };
    // For mono inner pages, the start-up test uses d = q × signatures. With 8 pages (0.5
    // signature), run 6000 gives 6 × 0.5 = 3, which is below the start-up quantity 4. Run 8000
    // gives 8 × 0.5 = 4, which reaches it.
    const Case cases[] = {
        {"5+5 start-up", InnerMultiColors::C5_5, 64, InnerMonoColors::None, 0, 3000,
         4 * (40 * 8 + 1.5 * 30 * 2) * 4},
        {"6+6 tier 2", InnerMultiColors::C6_6, 64, InnerMonoColors::None, 0, 10000,
         4 * 10 * (26 * 8 + 1.5 * 20 * 4)},
        {"1+1 start-up", InnerMultiColors::None, 0, InnerMonoColors::C1_1, 16, 3000,
         4 * 30 * 2 * 1},
        {"1+1 at start-up quantity", InnerMultiColors::None, 0, InnerMonoColors::C1_1, 16, 4000,
         1 * 4 * 2 * 20},
        {"2+2 above start-up", InnerMultiColors::None, 0, InnerMonoColors::C2_2, 32, 5000,
         2 * 5 * 4 * 20},
        {"1+1 part signature, d = 3", InnerMultiColors::None, 0, InnerMonoColors::C1_1, 8, 6000,
         4 * 30 * 2 * 0.5},
        {"1+1 part signature, d = 4", InnerMultiColors::None, 0, InnerMonoColors::C1_1, 8, 8000,
         0.5 * 8 * 2 * 20},
        {"4+4 and 1+1", InnerMultiColors::C4_4, 32, InnerMonoColors::C1_1, 16, 3000,
         4 * (40 * 8) * 2 + 4 * 30 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobSpec job = Paperback(c.run);
        job.innerMulti = c.multi;
        job.pagesMulti = c.pagesMulti;
        job.innerMono = c.mono;
        job.pagesMono = c.pagesMono;
        ExpectFields(Priced(job), {{"PrintInner", c.printInner}});
    }
}

// 64 × 120 is the four-colour inner pages at M. The 16 mono pages add 10 or 30 per page, and 2+2
// pays 2 × 30.
TEST_F(CalculateTest, PlateMakingOfMonoInnerPages) {
    // 大度 16开: S = 30, B = 10; 16 mono pages.
    struct Case {
        InnerMonoColors mono;
        std::optional<MonoPlateKind> kind;
        double perPage;
    };
    const Case cases[] = {
        {InnerMonoColors::C1_1, MonoPlateKind::TextOnly, 10},
        {InnerMonoColors::C1_1, MonoPlateKind::ImageText, 30},
        {InnerMonoColors::C1_1, std::nullopt, 30},
        {InnerMonoColors::C2_2, MonoPlateKind::TextOnly, 60}, // text-only does not apply to 2+2
    };
    for (const Case& c : cases) {
        JobSpec job = Paperback();
        job.innerMono = c.mono;
        job.monoPlateKind = c.kind;
        job.pagesMono = 16;
        // With no mono plate kind chosen, image-and-text plates are priced (30 per page).
        ExpectFields(Priced(job), {{"PlateInner", 64 * 120 + 16 * c.perPage}});
    }
}

TEST_F(CalculateTest, SignaturesAreRoundedUpForFinishingAndPlates) {
    JobSpec job = Paperback(3000);
    job.pagesMulti = 68; // 4.25 signatures: 5 for finishing and for plates
    // In the reference quote, folding counts one signature more than sewing and glue binding
    // counts two more. So 5 rounded signatures give 6, 5 and 7, and plates are 5 × 4 colours × 2
    // sides = 40.
    ExpectFields(Priced(job), {{"FoldingCost", 6 * 0.025 * 3000},
                               {"SewingCost", 5 * 0.025 * 3000},
                               {"GlueBindingCost", 7 * 0.02 * 3000},
                               {"InnerPlateCount", 5 * 4 * 2}});

    job = Paperback(1000);
    job.folio = Folio::K32;
    job.pagesMulti = 40;
    job.innerMono = InnerMonoColors::C1_1;
    job.pagesMono = 20; // g = 2 + 1 = 3, doubled for 32开
    // With 6 signatures: folding 7 × 0.05, sewing 6 × 0.025 and glue 8 × 0.02, all at the 32k
    // rates. The 2 four-colour signatures need 16 plates and the 1 mono signature 2, for 18 in
    // total.
    ExpectFields(Priced(job), {{"FoldingCost", 7 * 0.05 * 1000},
                               {"SewingCost", 6 * 0.025 * 1000},
                               {"GlueBindingCost", 8 * 0.02 * 1000},
                               {"InnerPlateCount", 2 * 4 * 2 + 1 * 1 * 2}});
}

TEST_F(CalculateTest, FinishingOfEachBookForm) {
    struct Case {
        ProductForm form;
        Binding binding;
        double sewing, glue, saddle, caseCost;
    };
    // The hardcover case rate is SimpleExtractPrice 大度 16k, 3.5 per copy. Saddle stitching is 6 ×
    // 0.02 per copy, and it drops the sewing and glue lines.
    const Case cases[] = {
        {ProductForm::Paperback, Binding::SewnGlued, 300, 360, 0, 0},
        {ProductForm::Paperback, Binding::GlueOnly, 0, 360, 0, 0},
        {ProductForm::Paperback, Binding::None, 0, 0, 0, 0},
        {ProductForm::Hardcover, Binding::SewnGlued, 300, 360, 0, 3000 * 3.5},
        {ProductForm::SaddleStitched, Binding::SewnGlued, 0, 0, 6 * 0.02 * 3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Caption(c.form)) + " " + std::string(Caption(c.binding)));
        JobSpec job = Paperback(3000);
        job.form = c.form;
        job.binding = c.binding;
        const QuoteResult r = Priced(job);
        ExpectFields(r,
                     {{"SewingCost", c.sewing},
                      {"GlueBindingCost", c.glue},
                      {"SaddleStitchCost", c.saddle},
                      {"CaseCost", c.caseCost},
                      {"PostPressTotal", 420 + 375 + c.sewing + c.glue + c.saddle + c.caseCost}});
    }
}

TEST_F(CalculateTest, CoverFinishingOfABook) {
    JobSpec job = Paperback(1000);
    job.lamination = Lamination::Matt;
    job.silverStamping = true;
    job.silverArea = 100;
    job.goldArea = 50; // ignored without gold stamping
    job.embossing = true;
    job.uv = UvKind::Partial;
    job.uvArea = 200;
    // Embossing is 0.08 per copy × 1000 = 80. Gold area is ignored because gold stamping is off.
    ExpectFields(Priced(job), {{"LaminationCost", 0.07 * 2 * 1000},
                               {"StampingCost", 100 * 0.0012 * 1000},
                               {"EmbossingCost", 80},
                               {"UvCost", 200 * 0.003 * 1000}});
    job.uv = UvKind::Full;
    // Full UV is priced from a fixed area of 598.5 cm² per copy. For 2k and 4k folios it is 0.
    ExpectFields(Priced(job), {{"UvCost", 0.003 * 598.5 * 1000}});
    for (Folio folio : {Folio::K2, Folio::K4}) {
        job.folio = folio;
        ExpectFields(Priced(job), {{"UvCost", 0}});
    }
}

TEST_F(CalculateTest, SingleSheetFinishingVariants) {
    JobSpec job = SingleSheet();
    job.singleSided = true;
    job.sheetFolding = false;
    job.silverStamping = true;
    job.silverArea = 100; // added to the gold on a single sheet
    // Single-sided lamination is charged for one side, against two in the reference sheet's 4800 =
    // 0.12 × 2 × 20000.
    ExpectFields(Priced(job), {{"LaminationCost", 0.12 * 1 * 20000},
                               {"FoldingCost", 0},
                               {"StampingCost", 9000 + 100 * 0.0012 * 20000}});
}

TEST_F(CalculateTest, DesignWithoutCoverColoursStillPricesTheInnerPages) {
    JobSpec job = Paperback();
    job.coverColors.reset();
    job.doPrinting = false;
    // Without cover colours and printing, the cover design and plate-making lines are 0 while the
    // inner pages are still priced. The total is then design plus plate making only.
    ExpectFields(Priced(job), {{"DesignCover", 0},
                               {"DesignInner", 19200},
                               {"PlateCover", 0},
                               {"PlateInner", 7680},
                               {"GrandTotal", 19200 + 7680}});
}

TEST_F(CalculateTest, WithoutPrintingNoPaperPlateOrColourIsAskedFor) {
    JobSpec job;
    job.form = ProductForm::Paperback;
    job.sizeStandard = SizeStandard::Big;
    job.folio = Folio::K16;
    job.doDesign = true;
    job.pagesMulti = 8;
    const Calculation c = Calculate(job, prices);
    EXPECT_EQ(c.stop, JobCheck::Accepted);
    // A bare job with 8 design pages at 300 gives 2400. Paper, plates and colours stay unset and
    // no check stops the calculation.
    ExpectFields(c.result, {{"DesignTotal", 2400},
                            {"GrandTotal", 2400},
                            {"PrintTotal", 0},
                            {"MaterialTotal", 0},
                            {"PostPressTotal", 0}});
}

TEST_F(CalculateTest, MissingFolioOrSizeStopsWithAnEmptyResult) {
    JobSpec job = Paperback();
    job.folio.reset();
    job.sizeStandard.reset();
    Calculation c = Calculate(job, prices);
    // With both missing, the folio check comes first.
    EXPECT_EQ(c.stop, JobCheck::NoFolio);
    EXPECT_EQ(c.result, QuoteResult{});

    job = Paperback();
    job.sizeStandard.reset();
    c = Calculate(job, prices);
    EXPECT_EQ(c.stop, JobCheck::NoSizeStandard);
    EXPECT_EQ(c.result, QuoteResult{});

    job = Paperback();
    // An out-of-range enum value is treated as no folio.
    job.folio = static_cast<Folio>(9); // never indexes past the tables
    EXPECT_EQ(Calculate(job, prices).stop, JobCheck::NoFolio);
}

TEST_F(CalculateTest, StopInMaterialsKeepsWhatWasComputed) {
    JobSpec job = Paperback();
    job.coverColors.reset();
    const Calculation c = Calculate(job, prices);
    EXPECT_EQ(c.stop, JobCheck::NoCoverColors);
    EXPECT_EQ(MessageText(c.stop), "未选择封面颜色!");
    // The stop comes after design, plate making, printing, finishing and cover paper are priced.
    // Material and grand totals stay 0, and the cover lines that need colours stay 0.
    ExpectFields(c.result, {{"DesignTotal", 19200},
                            {"PlateTotal", 7680},
                            {"PrintTotal", 5120},
                            {"PostPressTotal", 1455},
                            {"CoverPaperCost", 549.186},
                            {"CoverReams", 0.825},
                            {"PlateCost", 0},
                            {"CoverPlateCount", 0},
                            {"InnerPaperCost", 0},
                            {"MaterialTotal", 0},
                            {"GrandTotal", 0}});
}

TEST_F(CalculateTest, MaterialChecksStopInTheirOrder) {
    struct Case {
        const char* name;
        void (*change)(JobSpec&);
        JobCheck stop;
        bool coverPaperPriced;
    };
    // Some cases also break a later check, such as cover origin together with the plate kind, to
    // show that the earlier check decides the stop. Only the colour check comes after the cover
    // paper is priced.
    const Case cases[] = {
        {"cover origin",
         [](JobSpec& j) {
             j.coverPaper = {};
             j.plateKind.reset();
         },
         JobCheck::CoverPaperOrigin, false},
        {"cover weight", [](JobSpec& j) { j.coverPaper.weight = 12; }, JobCheck::CoverPaperWeight,
         false},
        {"cover type", [](JobSpec& j) { j.coverPaper.type = -1; }, JobCheck::CoverPaperType, false},
        {"inner origin",
         [](JobSpec& j) {
             j.innerPaper.origin = 2;
             j.coverColors.reset();
         },
         JobCheck::InnerPaperOrigin, false},
        {"inner weight", [](JobSpec& j) { j.innerPaper.weight = -1; }, JobCheck::InnerPaperWeight,
         false},
        {"inner type", [](JobSpec& j) { j.innerPaper.type = 4; }, JobCheck::InnerPaperType, false},
        {"plate kind",
         [](JobSpec& j) {
             j.plateKind.reset();
             j.coverColors.reset();
         },
         JobCheck::NoPlateKind, false},
        {"colours", [](JobSpec& j) { j.coverColors.reset(); }, JobCheck::NoCoverColors, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobSpec job = Paperback();
        c.change(job);
        const Calculation calc = Calculate(job, prices);
        EXPECT_EQ(calc.stop, c.stop);
        EXPECT_EQ(calc.result.GrandTotal, 0);
        EXPECT_EQ(calc.result.CoverPaperCost > 0, c.coverPaperPriced);
        EXPECT_DOUBLE_EQ(calc.result.PostPressTotal, 1455); // finishing comes before the checks
    }
}

TEST_F(CalculateTest, SingleSheetChecksUseTheSheetMessages) {
    JobSpec job = SingleSheet();
    job.coverPaper.weight = -1;
    EXPECT_EQ(Calculate(job, prices).stop, JobCheck::SheetPaperWeight);
    job = SingleSheet();
    job.coverColors.reset();
    EXPECT_EQ(Calculate(job, prices).stop, JobCheck::NoSheetColors);
}

// 9999999 / 1000 reams and billions of pages push the total past 2^31 − 1. Truncation to 64 bits
// must then stay within 1 元 of the double and format to the same digits.
TEST_F(CalculateTest, TheLargestRunPassesTwoToThe31Yuan) {
    // The keypad's largest numbers: 9,999,999 copies of a book of 9,999,996 pages.
    JobSpec job = Paperback(9999999);
    job.pagesMulti = 9999996;
    const QuoteResult r = Priced(job);
    const std::int64_t yuan = TruncateToYuan(r.GrandTotal);
    EXPECT_GT(yuan, 2147483647);
    EXPECT_NEAR(static_cast<double>(yuan), r.GrandTotal, 1.0);
    EXPECT_EQ(FormatWholeYuan(r.GrandTotal), std::to_string(yuan));
}

// The defaulted operator== compares all 132 values, so any write into the table during either
// calculation would fail this test.
TEST_F(CalculateTest, CalculationNeverChangesTheTable) {
    const PriceTable before = prices;
    Calculate(Paperback(), prices);
    Calculate(SingleSheet(), prices);
    EXPECT_EQ(prices, before);
}

} // namespace
} // namespace varokin::pricing
