#include "pricing/money.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_format.h"
#include "quote/sheet_layout.h"
#include "quote/sheet_painter.h"
#include "quote/tests/sample_quotes.h"
#include "quote/ui/sheet_boxes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace varokin::quote {
namespace {

QuoteSheetData Sheet(const testing::SampleQuote& sample, int layout = 1) {
    SheetMessages messages;
    return BuildQuoteSheet(sample.job, sample.values, sample.typed, layout, messages);
}

std::set<SheetBox> Present(const QuoteSheetData& data) {
    std::set<SheetBox> boxes;
    for (const BoxPlacement& p : PlaceBoxes(data, 0, 2000))
        boxes.insert(p.box);
    return boxes;
}

const BoxPlacement* Find(const std::vector<BoxPlacement>& boxes, SheetBox box) {
    for (const BoxPlacement& p : boxes)
        if (p.box == box)
            return &p;
    return nullptr;
}

// Which amount boxes a sheet has: only for the work in the job, inner boxes only for books,
// post-press and material boxes only with printing, one post-press box per present item.
TEST(SheetBoxes, AmountBoxesFollowTheJob) {
    using B = SheetBox;
    const struct {
        const char* name;
        testing::SampleQuote sample;
        std::set<SheetBox> present;
        std::set<SheetBox> absent;
    } cases[] = {
        {"paperback, seven post-press items",
         testing::PaperbackFull(),
         {B::DesignCover, B::DesignInner, B::PlateInner, B::PrintInner, B::PostPress1,
          B::PostPress7, B::PlateCost, B::InnerPaperCost, B::OtherAmount, B::Tax},
         {B::PostPress8}},
        {"single sheet",
         testing::Single(),
         {B::DesignCover, B::PlateCover, B::PrintCover, B::PostPress1, B::PlateCost,
          B::CoverPaperCost, B::OtherAmount, B::Tax},
         {B::DesignInner, B::PlateInner, B::PrintInner, B::InnerPaperCost}},
        {"design only",
         testing::DesignOnly(),
         {B::DesignCover, B::DesignInner, B::OtherAmount, B::Tax},
         {B::PlateCover, B::PrintCover, B::PostPress1, B::PlateCost, B::CoverPaperCost}},
    };
    for (const auto& c : cases) {
        const auto boxes = Present(Sheet(c.sample));
        for (SheetBox box : c.present)
            EXPECT_TRUE(boxes.count(box)) << c.name << " box " << static_cast<int>(box);
        for (SheetBox box : c.absent)
            EXPECT_FALSE(boxes.count(box)) << c.name << " box " << static_cast<int>(box);
        const int postPress = Sheet(c.sample).postPress.Count();
        int postPressBoxes = 0;
        for (SheetBox box : boxes)
            if (box >= B::PostPress1 && box <= B::PostPress8)
                ++postPressBoxes;
        EXPECT_EQ(postPressBoxes, std::min(postPress, kPostPressBoxCount)) << c.name;
    }
}

// The n-th present item takes the n-th box and its row: with three items (lamination, folding
// and foil of the single sheet ... ) the boxes used are the first ones.
TEST(SheetBoxes, PostPressBoxesTakeThePresentItemsInOrder) {
    QuoteSheetData data = Sheet(testing::PaperbackFull());
    data.postPress = {};
    data.postPress.folding = data.postPress.glueBinding = data.postPress.embossing = true;
    EXPECT_EQ(PostPressItemOfBox(data, SheetBox::PostPress1), PostPressItem::Folding);
    EXPECT_EQ(PostPressItemOfBox(data, SheetBox::PostPress2), PostPressItem::GlueBinding);
    EXPECT_EQ(PostPressItemOfBox(data, SheetBox::PostPress3), PostPressItem::Embossing);
    EXPECT_EQ(PostPressItemOfBox(data, SheetBox::PostPress4), std::nullopt);
    const auto boxes = PlaceBoxes(data, 0, 2000);
    const int R = CostTextBase(data) + 20;
    for (int n = 0; n < 3; ++n) {
        const auto* p =
            Find(boxes, static_cast<SheetBox>(static_cast<int>(SheetBox::PostPress1) + n));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->y, R + 120 + 20 * n);
        EXPECT_EQ(p->x, 254);
    }
    EXPECT_FALSE(Find(boxes, SheetBox::PostPress4));
    // Editing the second box changes glue binding and nothing else.
    ApplyBoxEdit(data, SheetBox::PostPress2, "77");
    EXPECT_DOUBLE_EQ(data.values.GlueBindingCost, 77);
    EXPECT_DOUBLE_EQ(
        data.values.PostPressTotal,
        data.values.FoldingCost + 77 + data.values.EmbossingCost + data.values.LaminationCost +
            data.values.SewingCost + data.values.StampingCost + data.values.UvCost +
            data.values.SaddleStitchCost + data.values.CaseCost + data.values.CuttingCost);
}

// PlaceEdit: shown only while the top is below -20 and above the button strip (70 pixels).
TEST(SheetBoxes, PlaceEditAgainstTheButtonStrip) {
    const struct {
        int top;
        int clientHeight;
        bool visible;
    } cases[] = {{-20, 700, false}, {-19, 700, true},  {0, 700, true},
                 {629, 700, true},  {630, 700, false}, {900, 700, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BoxVisibleAt(c.top, c.clientHeight), c.visible) << c.top;

    // Scrolling so that the tax box's top falls under the strip hides it; back, it shows.
    const QuoteSheetData data = Sheet(testing::PaperbackFull());
    const int taxY = CostTextBase(data) + 20 + 380;
    EXPECT_FALSE(Find(PlaceBoxes(data, 0, 700), SheetBox::Tax)->visible);
    const auto scrolled = PlaceBoxes(data, taxY - 600, 700);
    EXPECT_TRUE(Find(scrolled, SheetBox::Tax)->visible);
    EXPECT_EQ(Find(scrolled, SheetBox::Tax)->y, 600);
    EXPECT_TRUE(Find(scrolled, SheetBox::BusinessName)->visible);                    // top -10
    EXPECT_FALSE(Find(PlaceBoxes(data, 104, 700), SheetBox::BusinessName)->visible); // top -21
    EXPECT_TRUE(Find(PlaceBoxes(data, 0, 700), SheetBox::BusinessName)->visible);
}

// At any scroll position no shown box reaches into the 50-pixel button strip: a tall box (the
// notes) whose top is still above the strip is cut short at it, keeping its full height when
// it has the room.
TEST(SheetBoxes, NoShownBoxCoversTheButtonStrip) {
    static_assert(kBoxStripHeight == kButtonStripHeight);
    constexpr int kClientHeight = 700;
    for (const auto& sample : {testing::PaperbackFull(), testing::Single()}) {
        for (int layout = 1; layout <= 3; ++layout) {
            const QuoteSheetData data = Sheet(sample, layout);
            for (int scroll = 0; scroll <= kScrollRange - kClientHeight; ++scroll) {
                for (const BoxPlacement& p : PlaceBoxes(data, scroll, kClientHeight)) {
                    if (!p.visible)
                        continue;
                    ASSERT_LE(p.y + p.height, kClientHeight - kBoxStripHeight)
                        << "layout " << layout << " scroll " << scroll << " box "
                        << static_cast<int>(p.box);
                    ASSERT_GT(p.height, 0);
                }
            }
            const BoxPlacement* notes = Find(PlaceBoxes(data, 0, 2000), SheetBox::Notes);
            ASSERT_TRUE(notes);
            EXPECT_EQ(notes->height, (std::array<int, 3>{57, 137, 157})[layout - 1]);
        }
    }
}

// Layouts 2 and 3 have no amount boxes and no other-items description; the footer boxes move.
TEST(SheetBoxes, LayoutsMoveTheFooterAndDropTheAmounts) {
    for (int layout = 1; layout <= 3; ++layout) {
        const QuoteSheetData data = Sheet(testing::PaperbackFull(), layout);
        const auto boxes = PlaceBoxes(data, 0, 2000);
        EXPECT_EQ(Find(boxes, SheetBox::Quoter)->y, FooterBase(layout, false));
        EXPECT_EQ(Find(boxes, SheetBox::Notes)->y, NotesTop(layout, false));
        EXPECT_EQ(Find(boxes, SheetBox::Tax) != nullptr, layout == 1);
        EXPECT_EQ(Find(boxes, SheetBox::OtherDescription) != nullptr, layout == 1);
    }
    EXPECT_EQ(
        Find(PlaceBoxes(Sheet(testing::PaperbackFull(), 2), 0, 2000), SheetBox::Notes)->height,
        137);
}

// Amount texts by C atof's grammar; nothing the operator types makes a total infinite.
TEST(SheetBoxes, AmountTextsHaveADefinedValue) {
    const struct {
        std::string text;
        double value;
    } cases[] = {{"1234.5", 1234.5},
                 {"1234.5元", 1234.5},
                 {"+5", 5},
                 {"-5", -5},
                 {"", 0},
                 {"abc", 0},
                 {"  7", 7},
                 {"1e3", 1000},
                 {"1e400", 0},
                 {"-1e400", 0},
                 {"2e15", 0},
                 {"1e15", 1e15},
                 {std::string(10000, '9'), 0},
                 {".5", 0.5},
                 {"0x10", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AmountOfBoxText(c.text), c.value) << c.text.substr(0, 20);

    QuoteSheetData data = Sheet(testing::PaperbackFull());
    for (SheetBox box : {SheetBox::PrintInner, SheetBox::Tax, SheetBox::OtherAmount}) {
        for (const auto& c : cases) {
            ApplyBoxEdit(data, box, c.text);
            EXPECT_TRUE(std::isfinite(data.values.GrandTotal));
            EXPECT_EQ(UnitPriceText(data).find("inf"), std::string::npos);
            EXPECT_EQ(UnitPriceText(data).find("nan"), std::string::npos);
        }
    }
}

// Typing 100 into the inner printing box of a book: printing total, grand total and unit price
// rise at once; the tax stays as received.
TEST(SheetBoxes, InnerPrintingEditRaisesTheTotalsButNotTheTax) {
    QuoteSheetData data = Sheet(testing::Hardcover());
    const pricing::QuoteResult before = data.values;
    const WholeYuan wholeBefore = data.whole;
    const std::string unitBefore = UnitPriceText(data);
    ApplyBoxEdit(data, SheetBox::PrintInner, std::to_string(before.PrintInner + 100));
    EXPECT_DOUBLE_EQ(data.values.PrintTotal, before.PrintCover + before.PrintInner + 100);
    EXPECT_EQ(data.whole.print, static_cast<std::int64_t>(std::trunc(data.values.PrintTotal)));
    EXPECT_EQ(data.whole.total, wholeBefore.total - wholeBefore.print + data.whole.print);
    EXPECT_GT(data.whole.total, wholeBefore.total);
    EXPECT_NE(UnitPriceText(data), unitBefore);
    EXPECT_DOUBLE_EQ(data.values.Tax, before.Tax);
    EXPECT_EQ(data.whole.tax, wholeBefore.tax);
}

// A single sheet's work boxes show the totals and write the cover values.
TEST(SheetBoxes, SingleSheetWorkBoxesShowTheTotal) {
    QuoteSheetData data = Sheet(testing::Single());
    EXPECT_EQ(BoxText(data, SheetBox::PrintCover), pricing::FormatAmount(data.values.PrintTotal));
    ApplyBoxEdit(data, SheetBox::PrintCover, "1234.5678");
    EXPECT_DOUBLE_EQ(data.values.PrintCover, 1234.5678);
    EXPECT_DOUBLE_EQ(data.values.PrintTotal, 1234.5678 + data.values.PrintInner);
    EXPECT_EQ(BoxText(data, SheetBox::PrintCover), "1234.567");
}

TEST(SheetBoxes, TypedTextsAreCutToTheirLimit) {
    QuoteSheetData data = Sheet(testing::PaperbackFull());
    ApplyBoxEdit(data, SheetBox::Postcode, "100080");
    EXPECT_EQ(data.typed.postcode, "10008");
    ApplyBoxEdit(data, SheetBox::Quoter, "王小明王小明王小明");
    EXPECT_EQ(data.typed.quoter, "王小明王小明王小");
    ApplyBoxEdit(data, SheetBox::OtherDescription, std::string(300, 'x'));
    EXPECT_EQ(data.typed.otherDescription.size(), 300u);
}

} // namespace
} // namespace varokin::quote
