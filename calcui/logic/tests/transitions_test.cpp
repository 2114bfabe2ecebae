// The guided state machine: which groups open and close after each choice.
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/window_messages.h"
#include "click_script.h"

#include <string>
#include <vector>

namespace varokin::calcui::testing {
namespace {

using pricing::Folio;

// The ready grid offers only the product forms, the history button and the web links through the
// card manager. Every other button, keypad included, starts unavailable. The expression covers two
// inclusive index ranges plus kHistory.
TEST_F(ModelTest, ReadyStateOffersOnlyTheProductForms) {
    for (int i = 0; i < kButtonCount; ++i) {
        const bool offered = (i >= kPaperback && i <= kSingleSheet) || i == kHistory ||
                             (i >= kFirstWebLink && i <= kCardManager);
        EXPECT_EQ(model.State(i), offered ? ButtonState::Available : ButtonState::Unavailable) << i;
    }
}

// 对开 and 4开 belong to single sheets only.
TEST_F(ModelTest, LargeFoliosOnlyForSingleSheets) {
    // Each case pairs a product form with the state both large folios must have after that form
    // and a size are chosen.
    struct Case {
        int form;
        ButtonState large;
    };
    for (const Case c :
         {Case{kPaperback, ButtonState::Unavailable}, Case{kHardcover, ButtonState::Unavailable},
          Case{kSaddleStitched, ButtonState::Unavailable},
          Case{kSingleSheet, ButtonState::Available}}) {
        // Each case gets its own model, because the fixture's model would carry the previous
        // case's form.
        DialogModel fresh;
        fresh.MakeReady();
        ClickAll(fresh, {c.form, kFirstSizeStandard});
        SCOPED_TRACE(c.form);
        // 对开 and 4开 follow the form, while the five smaller folios stay available for every form.
        EXPECT_EQ(fresh.State(FolioButton(Folio::K2)), c.large);
        EXPECT_EQ(fresh.State(FolioButton(Folio::K4)), c.large);
        for (const Folio folio : {Folio::K8, Folio::K12, Folio::K16, Folio::K32, Folio::K64})
            EXPECT_EQ(fresh.State(FolioButton(folio)), ButtonState::Available);
    }
}

// Gold and silver stamping exclude each other; releasing one ends its area.
TEST_F(ModelTest, StampingExcludesTheOtherMetalAndReleaseClearsTheArea) {
    // Each case pairs a form with the metal to press and the one it excludes. area is a pointer to
    // the JobNumbers field the typed area must land in, read back with .* below. hintAfter is the
    // hint the form's group returns to.
    struct Case {
        int form, gold, silver;
        std::int32_t JobNumbers::*area;
        int hintAfter;
    };
    const std::vector<Case> cases{
        {kPaperback, kCoverGold, kCoverSilver, &JobNumbers::goldArea, 105},
        {kPaperback, kCoverSilver, kCoverGold, &JobNumbers::silverArea, 105},
        {kSingleSheet, kSheetGold, kSheetSilver, &JobNumbers::goldArea, 114},
        {kSingleSheet, kSheetSilver, kSheetGold, &JobNumbers::silverArea, 114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        DialogModel fresh;
        fresh.MakeReady();
        // Single sheets and bound forms have separate colour groups, and stamping only opens after
        // a colour of the right group is pressed.
        const int colors = c.form == kSingleSheet ? kFirstSheetColors : kFirstCoverColors;
        ClickAll(fresh, {c.form, kFirstSizeStandard, FolioButton(Folio::K16), kPrinting, colors});
        fresh.Click(c.gold);
        EXPECT_EQ(fresh.State(c.silver), ButtonState::Unavailable);
        // Pressing a metal starts hint 117 and waits for the area on the keypad.
        EXPECT_EQ(fresh.CurrentHint(), 117);
        TypeNumber(fresh, "300");
        // For example, typing 300 on gold lands in goldArea and on silver lands in silverArea, so
        // one loop checks both fields.
        EXPECT_EQ(fresh.Numbers().*c.area, 300);
        EXPECT_EQ(fresh.CurrentHint(), c.hintAfter);

        // A second click releases the metal. The area goes back to 0, the other metal reopens and
        // the keypad closes, since no input slot is left active.
        fresh.Click(c.gold);
        EXPECT_EQ(fresh.Numbers().*c.area, 0);
        EXPECT_EQ(fresh.State(c.silver), ButtonState::Available);
        EXPECT_EQ(fresh.ActiveSlot(), InputSlot::None);
        EXPECT_EQ(fresh.CurrentHint(), c.hintAfter);
        for (int key = 0; key <= kLastKey; ++key)
            EXPECT_EQ(fresh.State(key), ButtonState::Unavailable);
    }
}

// Choosing 4+4 inner colours closes the 1+1 and 2+2 group. It reopens only after a page count that
// passes the multiple-of-4 check.
TEST_F(ModelTest, InnerColoursCloseTheOtherGroupUntilPagesAreValid) {
    PaperbackUpToInnerPages();
    EXPECT_EQ(model.State(kInnerMono11), ButtonState::Available);
    EXPECT_EQ(model.State(kInnerMono22), ButtonState::Available);

    model.Click(kFirstInnerMulti);
    EXPECT_EQ(model.State(kInnerMono11), ButtonState::Unavailable);
    EXPECT_EQ(model.State(kInnerMono22), ButtonState::Unavailable);

    // 6 is not a multiple of 4, so one message appears and the group stays closed.
    TypeNumber(model, "6");
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"4+4色P数须为4的倍数!"});
    EXPECT_EQ(model.State(kInnerMono11), ButtonState::Unavailable);

    // 64 passes the check. Both mono buttons and both binding buttons open, and the hint moves on
    // to 108.
    TypeNumber(model, "64");
    EXPECT_EQ(model.State(kInnerMono11), ButtonState::Available);
    EXPECT_EQ(model.State(kInnerMono22), ButtonState::Available);
    EXPECT_EQ(model.State(kSewnGlued), ButtonState::Available);
    EXPECT_EQ(model.State(kSewnGlued + 1), ButtonState::Available);
    EXPECT_EQ(model.CurrentHint(), 108);
}

// 1+1 pages with 制版 ask for the plate-making kind before the binding.
TEST_F(ModelTest, MonoPagesWithPlatesAskForThePlateMakingKind) {
    // After 32 pages of 1+1 with plates, the model asks for the plate-making kind before it offers
    // any binding.
    PaperbackUpToInnerPages();
    model.Click(kInnerMono11);
    EXPECT_EQ(model.State(kFirstInnerMulti), ButtonState::Unavailable);
    TypeNumber(model, "32");
    EXPECT_EQ(model.InputLine(), "1+1色制版:图文？纯文字？");
    EXPECT_EQ(model.CurrentHint(), 107);
    EXPECT_EQ(model.State(kImageTextPlates), ButtonState::Available);
    EXPECT_EQ(model.State(kImageTextPlates + 1), ButtonState::Available);
    // Once the 1+1 count is confirmed, the 4+4 group that 1+1 had closed is offered again.
    EXPECT_EQ(model.State(kFirstInnerMulti), ButtonState::Available);
    EXPECT_EQ(model.State(kSewnGlued), ButtonState::Unavailable);

    // The second of the two plate-kind buttons is the text-only kind. It shows in the job line as
    // 文字制版, and the binding opens with hint 108.
    model.Click(kImageTextPlates + 1);
    EXPECT_EQ(model.InputLine(), "内页:1+1色纯文字制版");
    EXPECT_EQ(model.CurrentHint(), 108);
    EXPECT_EQ(model.State(kSewnGlued), ButtonState::Available);
    EXPECT_NE(model.JobLine().find("｜内页:总32P；1+1色=32P，文字制版，"), std::string::npos);

    // Releasing 1+1 takes the plate-making kind away again.
    model.Click(kInnerMono11);
    // Releasing 1+1 directly clears its page count to 0. This differs from the cascade release in
    // StalePageCountsAreNotPriced, which leaves the count stored.
    EXPECT_EQ(model.State(kImageTextPlates), ButtonState::Unavailable);
    EXPECT_EQ(model.State(kImageTextPlates + 1), ButtonState::Unavailable);
    EXPECT_EQ(model.Numbers().pagesMono, 0);
    EXPECT_EQ(model.CurrentHint(), 106);
}

// A saddle-stitched booklet goes from the pages straight to its inner paper.
TEST_F(ModelTest, SaddleStitchedSkipsTheBinding) {
    ClickAll(model, {kSaddleStitched, kFirstSizeStandard, FolioButton(Folio::K16), kPrinting,
                     kFirstCoverColors, kCoverPaperKey, kFirstPaperOrigin, WeightButton(157),
                     kFirstPaperType, kFirstInnerMulti});
    // A saddle-stitched booklet never opens the binding buttons. A valid page count offers the
    // inner paper key at once, with hint 110, the hint that follows the binding in the worked
    // paperback.
    TypeNumber(model, "48");
    EXPECT_EQ(model.State(kInnerPaperKey), ButtonState::Available);
    EXPECT_EQ(model.State(kSewnGlued), ButtonState::Unavailable);
    EXPECT_EQ(model.CurrentHint(), 110);
}

// Without 印刷装订 the guide goes from the colours and pages straight to 算价格.
TEST_F(ModelTest, WithoutPrintingTheCalculationFollowsThePages) {
    // With 版式设计 alone the cover gloss stays closed, because gloss belongs to printing.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign});
    EXPECT_EQ(model.State(kCoverGloss), ButtonState::Unavailable);
    // kFirstCoverColors + 2 is the 4+4 cover. Without printing there is no cover paper, so the
    // hint goes straight to the inner pages (106).
    model.Click(kFirstCoverColors + 2);
    EXPECT_EQ(model.CurrentHint(), 106);
    EXPECT_EQ(model.State(kCoverPaperKey), ButtonState::Unavailable);
    model.Click(kFirstInnerMulti);
    TypeNumber(model, "64");
    EXPECT_EQ(model.State(kCalculate), ButtonState::Available);
    EXPECT_EQ(model.CurrentHint(), 116);

    // Worked: (7 + 64) pages × 300 = 21300, shown as 合计:21300元 with no unit price, because no run
    // was entered.
    model.Click(kCalculate);
    EXPECT_TRUE(recorder.Messages().empty());
    // Design only: 4+4 cover = 7 pages, 64 inner pages, 300 元 per page at 16开.
    EXPECT_DOUBLE_EQ(model.Result().DesignTotal, (7 + 64) * 300.0);
    EXPECT_EQ(model.InputLine(), "合计:21300元");
}

// A second click on 算价格 releases it. The totals buttons close and both display lines are cleared,
// but Result() keeps the last figures.
TEST_F(ModelTest, ReleasingCalculateKeepsTheResults) {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    model.Click(kCalculate);
    const pricing::QuoteResult before = model.Result();
    ASSERT_GT(before.GrandTotal, 0);

    model.Click(kCalculate);
    for (const int button : {kOtherItems, kTax, kQuoteSheet})
        EXPECT_EQ(model.State(button), ButtonState::Unavailable) << button;
    EXPECT_EQ(model.Result(), before);
    EXPECT_EQ(model.SummaryLine(), "");
    EXPECT_EQ(model.InputLine(), "");
    EXPECT_EQ(model.CurrentHint(), 116);
}

// A calculation that stops at a check shows its message and still offers the totals.
TEST_F(ModelTest, CalculationStopReportsItsMessage) {
    // The folio and 算价格 are sent as Select messages, so the calculation runs even though no size
    // was ever chosen.
    model.Click(kPaperback);
    model.HandleMessage(WindowMessage::Select, FolioButton(Folio::K16));
    model.HandleMessage(WindowMessage::Select, kCalculate);
    // The size check stops the calculation with one information message. Result() stays
    // default-constructed, the line reads 合计:0元, and 其他项目 is still offered.
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"未选择大正度!"});
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(model.Result(), pricing::QuoteResult{});
    EXPECT_EQ(model.InputLine(), "合计:0元");
    EXPECT_EQ(model.State(kOtherItems), ButtonState::Available);
}

// After a stop the grand total is 0, and so is the unit price: the groups priced before the
// stop never make one.
TEST_F(ModelTest, UnitPriceAfterAStopIsZero) {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign, kPrinting,
                     kFirstCoverColors, kCoverGloss, kFirstInnerMulti});
    TypeNumber(model, "64");
    // The run key and 算价格 are reached through Select messages, without any paper chosen. The first
    // paper check then stops the calculation after design has been priced.
    model.HandleMessage(WindowMessage::Select, kRunKey);
    TypeNumber(model, "3000");
    ASSERT_EQ(model.Numbers().run, 3000);
    model.HandleMessage(WindowMessage::Select, kCalculate); // no papers chosen: a stop
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"未选择封面纸张进口或国产!"});
    EXPECT_EQ(model.Result().GrandTotal, 0);
    ASSERT_GT(model.Result().DesignTotal, 0);
    // The 2635 here is the sum of the groups priced before the stop. GrandTotal stays 0, so the
    // unit price is 0 and not 2635 / 3000.
    EXPECT_EQ(model.InputLine(), "合计:2635元,单价:0元"); // 合计: the groups priced so far
}

TEST_F(ModelTest, PaperChoiceWithoutAPaperKeyAsksForIt) {
    model.Click(kPaperback);
    // An origin chosen before any paper key only asks for the key and leaves both cover and inner
    // PaperChoice at their defaults.
    model.HandleMessage(WindowMessage::Select, kFirstPaperOrigin);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"请点击用纸键!"});
    EXPECT_EQ(model.Numbers().coverPaper, pricing::PaperChoice{});
    EXPECT_EQ(model.Numbers().innerPaper, pricing::PaperChoice{});
}

// Releasing an origin or weight forgets the paper chosen so far.
TEST_F(ModelTest, ReleasingPaperOriginResetsTheTargetPaper) {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kPrinting,
                     kFirstCoverColors, kCoverPaperKey, kFirstPaperOrigin, WeightButton(157)});
    // After the origin and the weight, the cover paper records those two choices with the type
    // still unset.
    EXPECT_EQ(model.Numbers().coverPaper, (pricing::PaperChoice{0, 7, -1}));
    // Releasing the weight resets the whole cover PaperChoice. The type buttons close again, the
    // other weights reopen, and hint 112 stays.
    model.Click(WeightButton(157));
    EXPECT_EQ(model.Numbers().coverPaper, pricing::PaperChoice{});
    EXPECT_EQ(model.State(kFirstPaperType), ButtonState::Unavailable);
    EXPECT_EQ(model.State(WeightButton(300)), ButtonState::Available);
    EXPECT_EQ(model.CurrentHint(), 112);
}

// Releasing a form returns the grid to the start and offers 历史报价 again.
TEST_F(ModelTest, ReleasingTheFormStartsOver) {
    // Once a form is chosen, 清屏 is offered and 历史报价 is withdrawn.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kPrinting});
    EXPECT_EQ(model.State(kClearScreen), ButtonState::Available);
    EXPECT_EQ(model.State(kHistory), ButtonState::Unavailable);
    // Releasing the form closes every button from the first size through 计税, puts back the ready
    // hint 101 and empties the job line.
    model.Click(kPaperback);
    for (int i = kPaperback; i <= kSingleSheet; ++i)
        EXPECT_EQ(model.State(i), ButtonState::Available);
    for (int i = kFirstSizeStandard; i <= kTax; ++i)
        EXPECT_EQ(model.State(i), ButtonState::Unavailable) << i;
    EXPECT_EQ(model.State(kHistory), ButtonState::Available);
    EXPECT_EQ(model.State(kClearScreen), ButtonState::Unavailable);
    EXPECT_EQ(model.CurrentHint(), 101);
    EXPECT_EQ(model.JobLine(), "");
}

// Releasing one service keeps the colours the other services need.
TEST_F(ModelTest, ReleasingAServiceKeepsWhatTheOthersNeed) {
    // Each service keeps the groups it needs. With both services pressed, releasing 印刷装订 closes
    // the gloss but keeps the cover colours for 版式设计. Releasing 版式设计 then closes the colours too.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign, kPrinting});
    EXPECT_EQ(model.State(kCoverGloss), ButtonState::Available);
    model.Click(kPrinting);
    EXPECT_EQ(model.State(kFirstCoverColors), ButtonState::Available);
    EXPECT_EQ(model.State(kCoverGloss), ButtonState::Unavailable);
    model.Click(kDesign);
    EXPECT_EQ(model.State(kFirstCoverColors), ButtonState::Unavailable);
    // With no service left, the hint goes back to 103, the step that follows the folio in the
    // worked paperback.
    EXPECT_EQ(model.CurrentHint(), 103);
}

// A page count entered earlier does not count once its colours are no longer pressed.
TEST_F(ModelTest, StalePageCountsAreNotPriced) {
    // Numbers() keeps the raw typed values, while Job() keeps only counts whose colour button is
    // still pressed.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kInnerMono11});
    TypeNumber(model, "20");
    // Releasing the cover colours releases 1+1 as a cascade. Unlike a direct release, this leaves
    // pagesMono at 20 in Numbers().
    model.Click(kFirstCoverColors); // releases the cover colours and with them 1+1
    EXPECT_FALSE(model.IsSelected(kInnerMono11));
    EXPECT_EQ(model.Numbers().pagesMono, 20);
    ClickAll(model, {kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    // The stale 20 is dropped from Job(). Only the 64 inner pages are priced (64 × 300) and shown
    // as 总64P.
    EXPECT_EQ(model.Job().pagesMono, 0);
    model.Click(kCalculate);
    EXPECT_DOUBLE_EQ(model.Result().DesignInner, 64 * 300.0);
    EXPECT_NE(model.JobLine().find("内页:总64P；"), std::string::npos);
}

// Clicks follow the button classes: a double-click on 确定 confirms once, on a digit it types
// the digit twice.
TEST_F(ModelTest, DoubleClicksOnTheKeypad) {
    // A double-click event follows the click it belongs to. On a digit both add a digit ("33"),
    // and on backspace both remove one.
    PaperbackUpToInnerPages();
    ClickAll(model, {kFirstInnerMulti});
    model.Click(3);
    model.DoubleClick(3);
    EXPECT_EQ(model.TypedDigits(), "33");
    model.Click(kBackspaceKey);
    model.DoubleClick(kBackspaceKey);
    EXPECT_EQ(model.TypedDigits(), "");

    // An empty page count is rejected once, not twice.
    model.Click(kConfirmKey);
    model.DoubleClick(kConfirmKey);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"4+4色P数须为4的倍数!"});
}

TEST_F(ModelTest, KeyboardActsOnlyOnOfferedKeys) {
    // KeyPress returns whether the key was acted on. In the ready state the keypad is closed, so 5
    // is refused.
    EXPECT_FALSE(model.KeyPress(5));
    PaperbackUpToInnerPages();
    model.Click(kFirstInnerMulti);
    EXPECT_TRUE(model.KeyPress(6));
    EXPECT_TRUE(model.KeyPress(6)); // the pressed key still accepts
    EXPECT_TRUE(model.KeyPress(kBackspaceKey));
    EXPECT_TRUE(model.KeyPress(4));
    EXPECT_TRUE(model.KeyPress(kConfirmKey));
    EXPECT_EQ(model.Numbers().pagesMulti, 64);
    // After 64 is confirmed the keypad closes, so 1 is refused. kButtonCount is one past the last
    // index and is refused as out of range.
    EXPECT_FALSE(model.KeyPress(1));
    EXPECT_FALSE(model.KeyPress(kButtonCount));
}

TEST_F(ModelTest, MouseFlagOffIgnoresClicks) {
    // Mouse clicks on a price button are off in this state, and a double-click there returns an
    // empty WindowRequest.
    EXPECT_FALSE(model.MouseEnabled(kFirstPriceButton));
    EXPECT_EQ(model.DoubleClick(kFirstPriceButton), WindowRequest{});
    // A click on an unavailable button asks nothing of the window and changes no state.
    EXPECT_EQ(model.Click(kFirstSizeStandard), WindowRequest{});
    EXPECT_EQ(model.State(kFirstSizeStandard), ButtonState::Unavailable);
}

} // namespace
} // namespace varokin::calcui::testing
