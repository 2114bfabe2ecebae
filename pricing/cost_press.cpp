// Design, plate making and printing: the costs that come before the press work is finished.
#include "pricing/calculate.h"
#include "pricing/cost_steps.h"

namespace varokin::pricing::detail {

namespace {

// Plate making of one side with x colours: the spot colours beyond four cost one single-colour
// plate each.
double SidePlateMaking(int colours, double M, double S) {
    // One colour costs one single-colour plate and four colours the multicolour price; five and
    // six add one single-colour plate per spot colour. A count of 0 or any other value costs
    // nothing.
    switch (colours) {
    case 1:
        return S;
    case 4:
        return M;
    case 5:
        return M + S;
    case 6:
        return M + 2 * S;
    default:
        return 0.0;
    }
}

// Price per colour-ream of a tier 1..5 (Price2..Price6).
double TierPrice(int tier, const PriceTable& t) {
    // Tier t reads element t, so element 0 stays the start-up price used for tier 0.
    return t.BookMultiColorPrice[static_cast<std::size_t>(tier)];
}

// Single-colour charge: the run price from the start-up quantity on, else the start-up charge.
double SingleColourCharge(double q, const PriceTable& t) {
    const double start = t.BookSignleColorStart;
    // Below the start quantity, the start quantity itself is charged at the start-up price. For
    // example, with a start of 2, q 0.5 pays 2 × price[0].
    return q >= start ? q * t.BookSignleColorPrice[1] : start * t.BookSignleColorPrice[0];
}

double PrintCover(const CostContext& c, int scheme) {
    const PriceTable& t = c.table;
    const SchemeSides sides = kSchemeSides[scheme];
    // A back with 0 or 1 colour needs one four-colour pass and a back with 4 or more needs two. A
    // one-colour back is charged separately below.
    const double m = sides.back <= 1 ? 4 : 8; // process colours printed
    // For example, scheme 6+5 gives 2 + 1 = 3 spot colours and m = 8.
    const double k = (sides.front - 4) + (sides.back >= 4 ? sides.back - 4 : 0); // spot colours
    const bool extraSingle = sides.back == 1;
    // One 对开 sheet holds n/4 covers or n/2 single sheets.
    const double q = (c.single ? 2.0 : 4.0) / c.n * c.R / 1000.0;
    const int tier = PrintingTier(q, t);
    // Below tier 1 a fixed quantity, Tie[0], is charged at start-up prices instead of q. Each spot
    // colour costs ChangeNum single-colour prices.
    const double base =
        tier == 0 ? t.BookMultiColorTie[0] *
                        (t.BookMultiColorPrice[0] * m + t.ChangeNum * t.BookSignleColorPrice[0] * k)
                  : q * (TierPrice(tier, t) * m + t.ChangeNum * t.BookSignleColorPrice[1] * k);
    return base + (extraSingle ? SingleColourCharge(q, t) : 0.0);
}

double PrintInnerMulti(const CostContext& c) {
    const PriceTable& t = c.table;
    double spots = 0;
    switch (c.job.innerMulti) {
    case InnerMultiColors::C4_4:
        spots = 0;
        break;
    case InnerMultiColors::C5_5:
        // One spot colour per side.
        spots = 2;
        break;
    case InnerMultiColors::C6_6:
        spots = 4;
        break;
    default:
        return 0.0;
    }
    const double pm = c.job.pagesMulti;
    // The tier is chosen from one signature's quantity, R/1000, not from the total across all
    // multicolour pages.
    const double q = c.R / 1000.0;
    const int tier = PrintingTier(q, t);
    if (tier == 0)
        return t.BookMultiColorTie[0] *
               (t.BookMultiColorPrice[0] * 8 + t.ChangeNum * t.BookSignleColorPrice[0] * spots) *
               pm / c.n;
    // Eight process colours, four on each side of the sheet.
    return (pm / c.n) * c.R / 1000.0 *
           (TierPrice(tier, t) * 8 + t.ChangeNum * t.BookSignleColorPrice[1] * spots);
}

double PrintInnerMono(const CostContext& c) {
    const PriceTable& t = c.table;
    double colourSides = 0; // colours on both sides of the sheet
    switch (c.job.innerMono) {
    case InnerMonoColors::C1_1:
        colourSides = 2;
        break;
    case InnerMonoColors::C2_2:
        colourSides = 4;
        break;
    default:
        return 0.0;
    }
    const double pq = c.job.pagesMono;
    // Fewer pages than one signature use the partial quantity. Otherwise one signature's quantity
    // decides whether the start-up charge applies.
    const double d = pq < c.n ? c.R * pq / (c.n * 1000.0) : c.R / 1000.0;
    if (d < t.BookSignleColorStart)
        return t.BookSignleColorStart * t.BookSignleColorPrice[0] * colourSides * pq / c.n;
    return (pq / c.n) * c.R / 1000.0 * colourSides * t.BookSignleColorPrice[1];
}

} // namespace

void AddDesign(const CostContext& c, QuoteResult& r) {
    const double pagePrice = c.table.DesignPrice[static_cast<std::size_t>(c.f)];
    const int scheme = SchemeIndex(c.job);
    double pages = 0; // page equivalent of the cover or sheet
    if (scheme >= 0) {
        // Only a back with no colour counts as plain, and schemes with five front colours never
        // do. For example, 4+0 gives 1 page as a sheet and 5 as a cover, while 5+0 gives 2 or 7.
        const bool plainBack = kSchemeSides[scheme].back == 0 && kSchemeSides[scheme].front != 5;
        pages = c.single ? (plainBack ? 1 : 2) : (plainBack ? 5 : 7);
    }
    r.DesignCover = pagePrice * pages;
    if (!c.single)
        r.DesignInner = (static_cast<double>(c.job.pagesMulti) + c.job.pagesMono) * pagePrice;
    r.DesignTotal = r.DesignCover + r.DesignInner;
}

void AddPlateMaking(const CostContext& c, QuoteResult& r) {
    const auto s = static_cast<std::size_t>(c.s);
    const auto f = static_cast<std::size_t>(c.f);
    const double M = c.table.MultiColorPrice[s][f];
    const double S = c.table.SingleColorPlatePrice[s][f];
    const double B = c.table.BlackWhitePlatePrice[s][f];
    const int scheme = SchemeIndex(c.job);
    if (scheme >= 0) {
        const SchemeSides sides = kSchemeSides[scheme];
        const double sheet = SidePlateMaking(sides.front, M, S) + SidePlateMaking(sides.back, M, S);
        r.PlateCover = c.single ? sheet : 2 * sheet; // a cover counts as two pages
    }
    if (!c.single) {
        double perMultiPage = 0;
        switch (c.job.innerMulti) {
        case InnerMultiColors::C4_4:
            perMultiPage = M;
            break;
        case InnerMultiColors::C5_5:
            perMultiPage = M + S;
            break;
        case InnerMultiColors::C6_6:
            perMultiPage = M + 2 * S;
            break;
        default:
            break;
        }
        double perMonoPage = 0;
        switch (c.job.innerMono) {
        case InnerMonoColors::C1_1:
            // Text-only pages use the black-and-white plate price B; other one-colour pages use
            // the single-colour price S.
            perMonoPage = c.job.monoPlateKind == MonoPlateKind::TextOnly ? B : S;
            break;
        case InnerMonoColors::C2_2:
            perMonoPage = 2 * S;
            break;
        default:
            break;
        }
        // Plate making is charged per page here, while printing and plates are charged per
        // signature.
        r.PlateInner = c.job.pagesMulti * perMultiPage + c.job.pagesMono * perMonoPage;
    }
    r.PlateTotal = r.PlateCover + r.PlateInner;
}

void AddPrinting(const CostContext& c, QuoteResult& r) {
    const int scheme = SchemeIndex(c.job);
    // Without a colour scheme there is no cover printing, and PrintCover keeps its earlier value.
    if (scheme >= 0)
        r.PrintCover = PrintCover(c, scheme);
    if (!c.single)
        r.PrintInner = PrintInnerMulti(c) + PrintInnerMono(c);
    r.PrintTotal = r.PrintCover + r.PrintInner;
}

} // namespace varokin::pricing::detail

namespace varokin::pricing {

int PrintingTier(double reams, const PriceTable& table) {
    const auto& ties = table.BookMultiColorTie;
    // Tie[0] is the start-up quantity, and tiers 2 to 5 start at Tie[1] to Tie[4]. The loop checks
    // from the top down, so the highest tier reached wins. For example, with Tie {1, 5, 10, 20,
    // 50}, 10 令 gives tier 3 and 3 令 gives tier 1.
    if (reams < ties[0])
        return 0;
    for (int tier = 5; tier > 1; --tier)
        if (reams >= ties[static_cast<std::size_t>(tier - 1)])
            return tier;
    return 1;
}

} // namespace varokin::pricing
