/*
 * Tests how amounts, counts and paper texts are formatted, and the round trip between a history
 * record and quote sheet data. Viewed parses a fixture history file and turns the record into
 * sheet data for a layout. QuoteRecordOf goes the other way, from data back to record slot texts.
 * The tests check that numbers are rebuilt from the stored texts. They check that an unreadable
 * product form blanks the header and job texts but keeps the typed texts and amounts. They also
 * check that values recomputed by RecomputeSheetTotals are formatted afresh on saving, while
 * stored quantity texts are written back unchanged.
 */
#include "pricing/money.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_format.h"
#include "quote/sheet_record.h"
#include "quote/tests/fixture_files.h"
#include "quote/tests/sample_quotes.h"

#include <gtest/gtest.h>

namespace varokin::quote {
namespace {

using S = HistorySlot;

// The fixture bytes are always read as simplified script; the layout defaults to 1.
QuoteSheetData Viewed(const char* fixture, int layout = 1) {
    return QuoteSheetOf(ParseHistoryFile(testing::FixtureBytes(fixture), UiScript::Simplified),
                        layout);
}

// Amounts are cut to three decimals, not rounded: 1234.5678 gives 1234.567 and 0.8259 reams give
// 0.825. Trailing zeros are dropped, so 0 gives "0元". Plate counts keep every decimal, and only
// OtherAmountText puts a "+" before a positive value.
TEST(SheetFormatTest, NumberTexts) {
    EXPECT_EQ(AmountText(1234.5678), "1234.567元");
    EXPECT_EQ(WholeAmountText(pricing::TruncateToYuan(1234.5678)), "1234元");
    EXPECT_EQ(AmountText(549.186), "549.186元"); // 549.18599999... in binary
    EXPECT_EQ(AmountText(-0.0019), "-0.001元");
    EXPECT_EQ(AmountText(0), "0元");
    EXPECT_EQ(WholeAmountText(5000000000), "5000000000元");
    EXPECT_EQ(OtherAmountText(25), "+25元");
    EXPECT_EQ(OtherAmountText(0), "0元");
    EXPECT_EQ(OtherAmountText(-30), "-30元");
    EXPECT_EQ(PagesText(64), "64 P");
    EXPECT_EQ(PlateCountText(2.5 + 8), "10.5块");
    EXPECT_EQ(PlateCountText(10.12345), "10.12345块"); // not truncated
    EXPECT_EQ(ReamsText(13.2), "13.2令纸");
    EXPECT_EQ(ReamsText(0.8259), "0.825令纸");
}

// 42276 over a run of 3000 is 14.092 per volume. 20801 over 20000 is 1.04005, which is cut to
// 1.040 and shown as "1.04". A zero run or a quote without printing gives an empty text.
TEST(SheetFormatTest, UnitPriceDividesTheWholeTotalByTheRun) {
    QuoteSheetData data;
    data.content.printing = true;
    data.productForm = 0;
    data.whole.total = 42276;
    data.printRun = 3000;
    EXPECT_EQ(UnitPriceText(data), "14.092元/册");
    data.productForm = kSingleSheetForm;
    data.whole.total = 20801;
    data.printRun = 20000;
    EXPECT_EQ(UnitPriceText(data), "1.04元/张");
    data.printRun = 0; // never "inf"
    EXPECT_EQ(UnitPriceText(data), "");
    data.printRun = 20000;
    data.content.printing = false;
    EXPECT_EQ(UnitPriceText(data), "");
}

// A book's plate text adds cover and inner plates (4 + 32 = 36), while a single sheet counts only
// the cover plates (4) and labels its paper differently.
TEST(SheetFormatTest, MaterialTexts) {
    QuoteSheetData book;
    book.productForm = 0;
    book.plateType = PlateType::PS;
    book.values.CoverPlateCount = 4;
    book.values.InnerPlateCount = 32;
    book.values.CoverReams = 0.825;
    book.values.InnerReams = 13.2;
    EXPECT_EQ(SheetPlatesText(book), "PS版:36块");
    EXPECT_EQ(SheetCoverPaperText(book), "封面纸张:0.825令");
    EXPECT_EQ(SheetInnerPaperText(book), "内页纸张:13.2令");
    QuoteSheetData sheet = book;
    sheet.productForm = kSingleSheetForm;
    sheet.plateType = PlateType::CTP;
    EXPECT_EQ(SheetPlatesText(sheet), "CTP版:4块");
    EXPECT_EQ(SheetCoverPaperText(sheet), "纸张:0.825令纸");
}

// With no stored plate text, PlateNum adds 2.5 + 8 = 10.5 without truncating. A stored quantity
// text such as "7块" takes precedence over the computed count.
TEST(QuoteRecordOfTest, PlateNumCountsAllPlatesUntruncated) {
    QuoteSheetData data;
    data.values.CoverPlateCount = 2.5;
    data.values.InnerPlateCount = 8;
    EXPECT_EQ(QuoteRecordOf(data).Text(S::PlateNum), "10.5块");
    data.storedQuantities.plates = "7块";
    EXPECT_EQ(QuoteRecordOf(data).Text(S::PlateNum), "7块");
}

// Each value here is parsed back from its stored text, e.g. PrintCover "1234.567元" becomes
// 1234.567. The post-press flags and plate type come from the stored words.
TEST(QuoteSheetOfTest, RebuildsNumbersFromTheTexts) {
    const QuoteSheetData book = Viewed("paperback_full.his");
    EXPECT_EQ(book.productForm, 0);
    EXPECT_TRUE(book.header.complete && book.job.complete);
    EXPECT_EQ(book.header.size, "大度16开");
    EXPECT_EQ(book.job.innerProcess, "图文制版+PS版印刷+折页+有线胶装");
    EXPECT_EQ(book.plateType, PlateType::PS);
    EXPECT_EQ(book.printRun, 3000);
    EXPECT_DOUBLE_EQ(book.values.DesignCover, 1500);
    EXPECT_DOUBLE_EQ(book.values.PrintCover, 1234.567);
    EXPECT_DOUBLE_EQ(book.values.PrintTotal, 7634);
    EXPECT_DOUBLE_EQ(book.values.FoldingCost, 375.25);
    EXPECT_DOUBLE_EQ(book.values.StampingCost, 1350);
    EXPECT_DOUBLE_EQ(book.values.PlateCost, 2200);
    EXPECT_DOUBLE_EQ(book.values.CoverPlateCount, 44);
    EXPECT_DOUBLE_EQ(book.values.InnerReams, 16.5);
    EXPECT_DOUBLE_EQ(book.values.OtherAmount, 25);
    EXPECT_EQ(book.whole.total, 51975);
    EXPECT_TRUE(book.postPress.foil && book.postPress.goldFoil && book.postPress.sewing);
    EXPECT_FALSE(book.postPress.saddleStitching || book.postPress.hardcoverCase);
    EXPECT_EQ(book.typed.notes, "第一行  第二行");
    EXPECT_EQ(book.typed.otherDescription, "装订加急");
    EXPECT_EQ(book.storedQuantities.plates, "44块");

    // The layout argument is kept as data.layout. Negative other amounts (-30) and a separate tax
    // survive parsing.
    const QuoteSheetData hardcover = Viewed("hardcover.his", 2);
    EXPECT_EQ(hardcover.layout, 2);
    EXPECT_EQ(hardcover.plateType, PlateType::CTP);
    EXPECT_DOUBLE_EQ(hardcover.values.PlateCost, 1500.75);
    EXPECT_TRUE(hardcover.postPress.foil);
    EXPECT_FALSE(hardcover.postPress.goldFoil);
    EXPECT_DOUBLE_EQ(hardcover.values.StampingCost, 800);
    EXPECT_DOUBLE_EQ(hardcover.values.OtherAmount, -30);
    EXPECT_EQ(hardcover.whole.tax, 123);
    EXPECT_EQ(hardcover.whole.total, 32903);

    const QuoteSheetData sheet = Viewed("single.his");
    EXPECT_TRUE(sheet.IsSingleSheet());
    EXPECT_DOUBLE_EQ(sheet.values.DesignCover, 800);
    EXPECT_DOUBLE_EQ(sheet.values.DesignInner, 0);
    EXPECT_TRUE(sheet.postPress.cutting);
    EXPECT_EQ(sheet.printRun, 20000);
    EXPECT_EQ(UnitPriceText(sheet), "0.92元/张");
}

TEST(QuoteSheetOfTest, InvalidProductFormShowsNoTexts) {
    QuoteRecord record =
        ParseHistoryFile(testing::FixtureBytes("paperback_full.his"), UiScript::Traditional);
    ASSERT_EQ(record.productFormIndex, -1); // simplified words read in traditional script
    // With productFormIndex -1, QuoteSheetOf gives kNoProductForm and leaves the header and job
    // incomplete, with empty texts.
    const QuoteSheetData data = QuoteSheetOf(record, 1);
    EXPECT_EQ(data.productForm, kNoProductForm);
    EXPECT_FALSE(data.header.complete);
    EXPECT_FALSE(data.job.complete);
    EXPECT_EQ(data.job.coverColor, "");
    // The typed texts and amounts are still there.
    EXPECT_EQ(data.typed.quoter, "李四");
    EXPECT_EQ(data.whole.total, 51975);
}

// An edit in the viewer changes the saved amounts and totals; quantity texts stay as stored.
TEST(QuoteSheetOfTest, EditedValuesAreFormattedAfreshOnSaving) {
    // Adding 100 to inner printing raises the print subtotal from 7634 to 7734 and the total from
    // 51975 to 52075. The unit price becomes 52075 / 3000 = 17.3583, cut to 17.358. The plate and
    // cover paper texts stay as stored.
    QuoteSheetData data = Viewed("paperback_full.his");
    data.values.PrintInner += 100;
    RecomputeSheetTotals(data);
    const QuoteRecord saved = QuoteRecordOf(data);
    EXPECT_EQ(saved.Text(S::PrintInsider), "6500元");
    EXPECT_EQ(saved.Text(S::PrintSubTotal), "7734元");
    EXPECT_EQ(saved.Text(S::PriceTotal), "52075元");
    EXPECT_EQ(saved.Text(S::SinglePirce), "17.358元/册");
    EXPECT_EQ(saved.Text(S::PlateNum), "44块");
    EXPECT_EQ(saved.Text(S::CoverLin), "0.825令纸");
}

} // namespace
} // namespace varokin::quote
