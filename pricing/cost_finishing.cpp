// Finishing (后工序) and materials (paper and plates).
#include "pricing/cost_steps.h"

#include <cmath>

namespace varokin::pricing::detail {

namespace {

// Area of a full sheet (全开) in m², by size standard.
constexpr double kSheetArea[kSizeStandardCount] = {1.06, 0.86};

// Full-UV area in cm², [size standard][folio]. Unlike the full-area limit, 对开 and 4开 are 0.
constexpr double kFullUvArea[kSizeStandardCount][kFolioCount] = {
    {0, 0, 1225.5, 797.5, 598.5, 285.6, 133.3},
    {0, 0, 988, 650, 481, 233.7, 106.3},
};

// Plates of a cover or sheet, by scheme: sheetwise (对开 and 12开, each side its own plates)
// and work-and-turn (the process plates serve both sides).
constexpr double kCoverPlatesSheetwise[kColorSchemeCount] = {4, 5, 8, 5, 6, 9, 10, 6, 10, 11, 12};
// Both tables are indexed by SchemeIndex, so they follow the order of kSchemeSides. For example,
// scheme 4+4 (index 2) needs 8 plates sheetwise but 4 with work-and-turn.
constexpr double kCoverPlatesWorkAndTurn[kColorSchemeCount] = {4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 8};

// Whole signatures of a page group for finishing; a remainder of at most 0.001 is dropped.
double FinishingSignatures(double pages, double n) {
    // Adding 0.999 and truncating rounds up any real remainder. 17 pages at n 16 gives 1.0625 +
    // 0.999, which becomes 2; 16 pages gives 1.999, which becomes 1.
    return std::trunc(pages / n + 0.999);
}

// Whole signatures of a page group for plates.
double PlateSignatures(double pages, double n) {
    // With 0.99, a remainder of up to 0.01 of a signature is dropped, so a page count just above a
    // whole number of signatures adds no plates.
    return std::trunc(pages / n + 0.99);
}

// Any other value, including none, gives 0, and the caller then skips the inner plates.
int PlatesPerSide(InnerMultiColors colours) {
    switch (colours) {
    case InnerMultiColors::C4_4:
        return 4;
    case InnerMultiColors::C5_5:
        return 5;
    case InnerMultiColors::C6_6:
        return 6;
    default:
        return 0;
    }
}

int PlatesPerSide(InnerMonoColors colours) {
    switch (colours) {
    case InnerMonoColors::C1_1:
        return 1;
    case InnerMonoColors::C2_2:
        return 2;
    default:
        return 0;
    }
}

// The cost of a paper and its quantity in 令 (1000 对开 sheets).
struct PaperAmount {
    double cost;
    double reams;
};

// Paper for v 对开 sheets: to full sheets, m², grams and tonnes, waste included. The paper's
// indices have been checked.
PaperAmount Paper(const CostContext& c, const PaperChoice& paper, double v) {
    // Origin 0 selects the import row and any other value the domestic row. Element 4 of the same
    // row is the waste fraction used in both results.
    const auto& prices = paper.origin == 0 ? c.table.ImportPrice : c.table.CountryPrice;
    const double waste = prices[4];
    const double tonnePrice = prices[static_cast<std::size_t>(paper.type)];
    const double grams = PaperWeightGrams(paper.weight);
    // Worked example: 2000 sheets with 0.05 waste gives 1050 full sheets. Times 1.06 m² that is
    // 1113 m², times 80 g/m² it is 89040 g, and at 6000 per tonne the cost is 534.24. The quantity
    // is 2.1 令.
    return {v * (1 + waste) / 2 * kSheetArea[c.s] * grams * tonnePrice / 1000000.0,
            v / 1000.0 * (1 + waste)};
}

void AddBookFinishing(const CostContext& c, QuoteResult& r) {
    const PriceTable& t = c.table;
    const JobSpec& job = c.job;
    const auto f = static_cast<std::size_t>(c.f);
    // Each page group is rounded up to whole signatures separately. 32开 and 64开 then count double.
    double g = FinishingSignatures(job.pagesMulti, c.n) + FinishingSignatures(job.pagesMono, c.n);
    if (job.folio == Folio::K32 || job.folio == Folio::K64)
        g *= 2;
    const bool bound = job.form == ProductForm::Paperback || job.form == ProductForm::Hardcover;

    // Folding is charged on g + 1 signatures, and glue binding and saddle stitching on g + 2, each
    // multiplied by the run R.
    r.FoldingCost = (g + 1) * t.FoulderPrice[f] * c.R;
    if (bound && job.binding == Binding::SewnGlued)
        r.SewingCost = g * t.LockLinePrice[f] * c.R;
    if (bound && (job.binding == Binding::SewnGlued || job.binding == Binding::GlueOnly))
        r.GlueBindingCost = (g + 2) * t.NoLineGluePrice[f] * c.R;
    if (job.form == ProductForm::SaddleStitched)
        r.SaddleStitchCost = (g + 2) * t.RideNailPrice[f] * c.R;
    // The case price depends on both the size standard and the folio.
    if (job.form == ProductForm::Hardcover)
        r.CaseCost = c.R * t.SimpleExtractPrice[static_cast<std::size_t>(c.s)][f];
    if (job.lamination == Lamination::Gloss || job.lamination == Lamination::Matt)
        r.LaminationCost = t.PastGluePrice[f] * 2 * c.R;
    // Gold takes precedence: silver is priced only when there is no gold. In sheet finishing the
    // two add up instead.
    if (job.goldStamping)
        r.StampingCost = job.goldArea * t.BurnGold * c.R;
    else if (job.silverStamping)
        r.StampingCost = job.silverArea * t.BurnArge * c.R;
    if (job.uv == UvKind::Partial)
        r.UvCost = job.uvArea * t.UV * c.R;
    else if (job.uv == UvKind::Full)
        r.UvCost = t.UV * kFullUvArea[c.s][c.f] * c.R;
    if (job.embossing)
        r.EmbossingCost = c.R * t.Accident;

    // Books have no cutting cost; CuttingCost is added only for single sheets.
    r.PostPressTotal = r.LaminationCost + r.FoldingCost + r.SaddleStitchCost + r.SewingCost +
                       r.GlueBindingCost + r.StampingCost + r.UvCost + r.EmbossingCost + r.CaseCost;
}

void AddSheetFinishing(const CostContext& c, QuoteResult& r) {
    const PriceTable& t = c.table;
    const JobSpec& job = c.job;
    if (job.sheetFolding)
        r.FoldingCost = c.R * t.SingleFoulder;
    if (job.lamination == Lamination::Gloss || job.lamination == Lamination::Matt)
        r.LaminationCost =
            t.PastGluePrice[static_cast<std::size_t>(c.f)] * (job.singleSided ? 1 : 2) * c.R;
    if (job.goldStamping)
        r.StampingCost = job.goldArea * t.BurnGold * c.R;
    if (job.silverStamping)
        r.StampingCost += job.silverArea * t.BurnArge * c.R;
    // This is the same quantity in 令 as the sheet's printing. For example, R 3000 with n 16 gives
    // 375 sheets, or 0.375 令, times SingleCut.
    r.CuttingCost = (2 * c.R / c.n) / 1000.0 * t.SingleCut;
    r.PostPressTotal = r.FoldingCost + r.LaminationCost + r.StampingCost + r.CuttingCost;
}

} // namespace

void AddFinishing(const CostContext& c, QuoteResult& r) {
    // The single flag chooses between the sheet rules and the book rules.
    if (c.single)
        AddSheetFinishing(c, r);
    else
        AddBookFinishing(c, r);
}

JobCheck AddMaterials(const CostContext& c, QuoteResult& r) {
    const JobSpec& job = c.job;
    // The checks run in order and stop at the first failure. If the colour check fails,
    // CoverPaperCost and CoverReams are already set but PlateCost is not.
    if (const JobCheck check = CheckPapers(job); check != JobCheck::Accepted)
        return check;
    if (const JobCheck check = CheckPlateKind(job); check != JobCheck::Accepted)
        return check;
    // The plate kind is dereferenced only after CheckPlateKind has accepted it.
    const double plate = *job.plateKind == PlateKind::PS ? c.table.PsPlate : c.table.CtpPlate;

    // One 对开 sheet holds n/4 covers or n/2 single sheets, which gives 4R/n or 2R/n sheets.
    const PaperAmount cover = Paper(c, job.coverPaper, (c.single ? 2.0 : 4.0) * c.R / c.n);
    r.CoverPaperCost = cover.cost;
    r.CoverReams = cover.reams;

    if (const JobCheck check = CheckCoverColors(job); check != JobCheck::Accepted)
        return check;
    const int scheme = SchemeIndex(job);
    // 对开 and 12开 print each side with its own plates; every other folio uses work-and-turn.
    const bool sheetwise = job.folio == Folio::K2 || job.folio == Folio::K12;
    r.CoverPlateCount = sheetwise ? kCoverPlatesSheetwise[scheme] : kCoverPlatesWorkAndTurn[scheme];
    r.PlateCost = r.CoverPlateCount * plate;

    if (!c.single) {
        const double pages = static_cast<double>(job.pagesMulti) + job.pagesMono;
        // R × pages / n 对开 sheets; for example, 3000 copies of 160 pages at n 16 give 30000
        // sheets.
        const PaperAmount inner = Paper(c, job.innerPaper, c.R * pages / c.n);
        r.InnerPaperCost = inner.cost;
        r.InnerReams = inner.reams;
        if (const int multiPlates = PlatesPerSide(job.innerMulti); multiPlates > 0) {
            // Each side gets its own plates. For example, 4+4 over 48 pages at n 16 gives 3
            // signatures × 4 plates × 2 sides = 24 plates.
            const double x = PlateSignatures(job.pagesMulti, c.n) * multiPlates * 2;
            r.PlateCost += x * plate;
            r.InnerPlateCount = x;
        }
        if (const int monoPlates = PlatesPerSide(job.innerMono); monoPlates > 0) {
            const double y = PlateSignatures(job.pagesMono, c.n) * monoPlates * 2;
            r.PlateCost += y * plate;
            // This adds to the multicolour count and relies on InnerPlateCount starting at 0 in a
            // cleared result.
            r.InnerPlateCount += y;
        }
    }
    r.MaterialTotal = r.CoverPaperCost + r.InnerPaperCost + r.PlateCost;
    return JobCheck::Accepted;
}

} // namespace varokin::pricing::detail
