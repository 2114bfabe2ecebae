// The quotes behind the history fixtures in fixtures/: a job, hand-picked cost values (not the
// engine's, so that these tests do not depend on the price table) and the typed texts.
#pragma once

#include "pricing/jobspec.h"
#include "pricing/quote_result.h"
#include "quote/sheet_data.h"

#include <ostream>
#include <string>
#include <vector>

namespace varokin::quote::testing {

// Bundles one fixture's inputs: the job and values go into BuildQuoteSheet, the typed texts fill
// the sheet's free-text fields, and fixture names the file those inputs must produce.
struct SampleQuote {
    std::string fixture; // file name in fixtures/
    pricing::JobSpec job;
    pricing::QuoteResult values;
    SheetTypedTexts typed;
};

// Test names and failure output show the fixture, not the bytes.
inline void PrintTo(const SampleQuote& sample, std::ostream* os) {
    *os << sample.fixture;
}

using namespace pricing;

// A paperback with every post-press item a paperback can have, PS plates, other items +25.
inline SampleQuote PaperbackFull() {
    SampleQuote s;
    s.fixture = "paperback_full.his";
    JobSpec& j = s.job;
    j.form = ProductForm::Paperback;
    j.sizeStandard = SizeStandard::Big;
    j.folio = Folio::K16;
    j.doDesign = j.doPlates = j.doPrinting = true;
    j.coverColors = ColorScheme::C4_4;
    j.lamination = Lamination::Gloss;
    j.goldStamping = true;
    j.goldArea = 300;
    j.embossing = true;
    j.uv = UvKind::Partial;
    j.uvArea = 120;
    j.innerMulti = InnerMultiColors::C4_4;
    j.pagesMulti = 64;
    j.innerMono = InnerMonoColors::C1_1;
    j.pagesMono = 16;
    j.monoPlateKind = MonoPlateKind::ImageText;
    j.binding = Binding::SewnGlued;
    // Papers are given as three indexes; on the sheet, {0, 7, 0} shows as 进口 157g 铜版纸 and {1, 3,
    // 2} as 国产 90g 胶版纸.
    j.coverPaper = {0, 7, 0};
    j.innerPaper = {1, 3, 2};
    j.plateKind = PlateKind::PS;
    j.run = 3000;
    j.otherAmount = 25;

    QuoteResult& v = s.values;
    v.DesignCover = 1500;
    v.DesignInner = 24000;
    // Totals are kept consistent by hand: 1500 + 24000 = 25500.
    v.DesignTotal = 25500;
    v.PlateCover = 480;
    v.PlateInner = 8000;
    v.PlateTotal = 8480;
    // Digits past the third decimal show truncation: the fixture holds 1234.567, not 1234.568.
    v.PrintCover = 1234.5678;
    v.PrintInner = 6400;
    v.PrintTotal = 7634.5678;
    v.LaminationCost = 420;
    v.FoldingCost = 375.25;
    v.SewingCost = 300;
    v.GlueBindingCost = 360;
    v.StampingCost = 1350;
    v.UvCost = 540.0005;
    v.EmbossingCost = 150;
    // The post-press total is the sum of its items: 420 + 375.25 + 300 + 360 + 1350 + 540.0005 +
    // 150 = 3495.2505.
    v.PostPressTotal = 3495.2505;
    v.PlateCost = 2200;
    v.CoverPaperCost = 549.186;
    v.InnerPaperCost = 4092.66;
    // PlateCost counts toward MaterialTotal, not PlateTotal: 2200 + 549.186 + 4092.66 = 6841.846.
    v.MaterialTotal = 6841.846;
    v.CoverReams = 0.825;
    v.InnerReams = 16.5;
    v.CoverPlateCount = 4;
    v.InnerPlateCount = 40;
    v.OtherAmount = 25;
    // The grand total is the five totals plus the other amount: 25500 + 8480 + 7634.5678 +
    // 3495.2505 + 6841.846 + 25 = 51976.6643.
    v.GrandTotal = 51976.6643;

    SheetTypedTexts& t = s.typed;
    t.businessName = "新华书店年度画册";
    t.contact = "张三";
    t.contactTel = "010-12345678";
    // The CRLF here must not start a new line in the file; it reads back as two blanks.
    t.notes = "第一行\r\n第二行";
    t.quoter = "李四";
    t.quoterTel = "13800000000";
    t.fax = "010-87654321";
    t.postcode = "10000";
    t.date = "2024年3月5日";
    t.company = "北京印刷厂";
    t.address = "北京市东城区1号";
    t.email = "quote@example.com";
    t.otherDescription = "装订加急";
    return s;
}

// A hardcover: case, glue binding only, silver foil, full UV, CTP plates, other items -30, tax.
inline SampleQuote Hardcover() {
    SampleQuote s;
    s.fixture = "hardcover.his";
    JobSpec& j = s.job;
    j.form = ProductForm::Hardcover;
    j.sizeStandard = SizeStandard::Just;
    j.folio = Folio::K32;
    j.doDesign = j.doPlates = j.doPrinting = true;
    j.coverColors = ColorScheme::C5_1;
    j.lamination = Lamination::Matt;
    j.silverStamping = true;
    j.silverArea = 200;
    j.uv = UvKind::Full;
    j.innerMulti = InnerMultiColors::C5_5;
    j.pagesMulti = 48;
    j.binding = Binding::GlueOnly;
    j.coverPaper = {1, 10, 1};
    j.innerPaper = {0, 2, 3};
    j.plateKind = PlateKind::CTP;
    j.run = 2000;
    j.otherAmount = -30;
    j.withTax = true;

    QuoteResult& v = s.values;
    v.DesignCover = 1000;
    v.DesignInner = 9600;
    v.DesignTotal = 10600;
    v.PlateCover = 600;
    v.PlateInner = 5000;
    v.PlateTotal = 5600;
    v.PrintCover = 800;
    v.PrintInner = 3000.999;
    v.PrintTotal = 3800.999;
    v.LaminationCost = 300;
    v.FoldingCost = 500;
    v.GlueBindingCost = 450;
    v.StampingCost = 800;
    v.UvCost = 960.5;
    v.CaseCost = 6000;
    v.PostPressTotal = 9010.5;
    v.PlateCost = 1500.75;
    v.CoverPaperCost = 300.1;
    v.InnerPaperCost = 2000.0004;
    v.MaterialTotal = 3800.8504;
    v.CoverReams = 0.5;
    v.InnerReams = 12.3456;
    v.CoverPlateCount = 10;
    v.InnerPlateCount = 20;
    v.OtherAmount = -30;
    v.Tax = 123.9;
    // Tax joins the sum: 10600 + 5600 + 3800.999 + 9010.5 + 3800.8504 − 30 + 123.9 = 32906.2494.
    v.GrandTotal = 32906.2494;

    // Only the date is typed, so every other typed key in the fixture is empty.
    s.typed.date = "2024年12月31日";
    return s;
}

// A saddle-stitched booklet, printing only, 4+4 and 2+2 inner pages, other items 0.
inline SampleQuote Saddle() {
    SampleQuote s;
    s.fixture = "saddle.his";
    JobSpec& j = s.job;
    j.form = ProductForm::SaddleStitched;
    j.sizeStandard = SizeStandard::Big;
    j.folio = Folio::K8;
    // Only printing is set, so the design and plate totals stay zero and the file shows design and
    // plates as absent.
    j.doPrinting = true;
    j.coverColors = ColorScheme::C4_0;
    j.innerMulti = InnerMultiColors::C4_4;
    j.pagesMulti = 16;
    j.innerMono = InnerMonoColors::C2_2;
    j.pagesMono = 8;
    j.coverPaper = {0, 6, 0};
    j.innerPaper = {1, 1, 2};
    j.plateKind = PlateKind::PS;
    j.run = 1000;

    QuoteResult& v = s.values;
    v.PrintCover = 200;
    v.PrintInner = 900.5;
    v.PrintTotal = 1100.5;
    v.FoldingCost = 150;
    v.SaddleStitchCost = 180;
    v.PostPressTotal = 330;
    v.PlateCost = 480;
    v.CoverPaperCost = 80.25;
    v.InnerPaperCost = 310;
    v.MaterialTotal = 870.25;
    v.CoverReams = 0.2;
    v.InnerReams = 1.1;
    v.CoverPlateCount = 4;
    v.InnerPlateCount = 12;
    // 1100.5 + 330 + 870.25 = 2300.75, with no design or plate totals.
    v.GrandTotal = 2300.75;

    s.typed.businessName = "校刊";
    s.typed.date = "2024年1月2日";
    return s;
}

// A single sheet: one-sided gloss lamination, gold foil, folding, cutting, CTP plates.
inline SampleQuote Single() {
    SampleQuote s;
    s.fixture = "single.his";
    JobSpec& j = s.job;
    j.form = ProductForm::SingleSheet;
    j.sizeStandard = SizeStandard::Just;
    j.folio = Folio::K12;
    j.doDesign = j.doPlates = j.doPrinting = true;
    j.coverColors = ColorScheme::C5_4;
    j.lamination = Lamination::Gloss;
    j.singleSided = true;
    j.goldStamping = true;
    j.goldArea = 300;
    j.sheetFolding = true;
    j.coverPaper = {1, 10, 1};
    j.plateKind = PlateKind::CTP;
    j.run = 20000;

    QuoteResult& v = s.values;
    v.DesignCover = 800;
    v.DesignTotal = 800;
    v.PlateCover = 255;
    v.PlateTotal = 255;
    v.PrintCover = 1460;
    v.PrintTotal = 1460;
    v.LaminationCost = 2400;
    v.FoldingCost = 300;
    v.StampingCost = 9000;
    // Thirds exercise truncation: 400 / 3 is written as 133.333元, and the unit price 18401.667 /
    // 20000 = 0.92008 reads as 0.92元/张.
    v.CuttingCost = 400.0 / 3;
    // 2400 + 300 + 9000 + 133.333… = 11833.333…; the material and grand totals below are built the
    // same way.
    v.PostPressTotal = 11833.0 + 1.0 / 3;
    v.PlateCost = 900;
    v.CoverPaperCost = 3153.0 + 1.0 / 3;
    v.MaterialTotal = 4053.0 + 1.0 / 3;
    v.CoverReams = 12.6;
    v.CoverPlateCount = 9;
    v.GrandTotal = 18401.0 + 2.0 / 3;

    s.typed.businessName = "宣传单";
    s.typed.contact = "王五";
    s.typed.date = "2024年6月18日";
    return s;
}

// A paperback with design only: no printing, so no run, paper, process or unit price.
inline SampleQuote DesignOnly() {
    SampleQuote s;
    s.fixture = "design_only.his";
    JobSpec& j = s.job;
    j.form = ProductForm::Paperback;
    j.sizeStandard = SizeStandard::Big;
    j.folio = Folio::K16;
    // Design only: although run is 500, the sheet shows no print run, paper, process or unit
    // price.
    j.doDesign = true;
    j.coverColors = ColorScheme::C4_0;
    j.innerMulti = InnerMultiColors::C4_4;
    j.pagesMulti = 32;
    j.run = 500;

    QuoteResult& v = s.values;
    v.DesignCover = 1500;
    v.DesignInner = 9600;
    v.DesignTotal = 11100;
    v.GrandTotal = 11100;

    s.typed.date = "2024年3月5日";
    return s;
}

// The order here sets the order of the parameterized instances; each call builds fresh copies.
inline std::vector<SampleQuote> AllSamples() {
    return {PaperbackFull(), Hardcover(), Saddle(), Single(), DesignOnly()};
}

} // namespace varokin::quote::testing
