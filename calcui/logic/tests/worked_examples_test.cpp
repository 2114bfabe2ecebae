// Both worked examples priced by clicks from a fresh start, checking after every step where the
// hint points and what the input line says.
#include "calcui/logic/grid_buttons.h"
#include "click_script.h"

#include <string>
#include <vector>

namespace varokin::calcui::testing {
namespace {

using pricing::Folio;

// One operator step: click a button, or type a number and confirm it.
struct Step {
    int button;         // -1 when the step types a number
    std::string number; // digits typed, then 确定
    int hint;           // the hint frame after the step
    std::string input;  // the input line after the step
};

// The trace is added after the step runs and is numbered from 1, so a failed hint or input check
// names the step that caused it.
void RunSteps(DialogModel& model, const std::vector<Step>& steps) {
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        if (step.button >= 0)
            model.Click(step.button);
        else
            TypeNumber(model, step.number);
        SCOPED_TRACE("step " + std::to_string(n + 1));
        EXPECT_EQ(model.CurrentHint(), step.hint);
        // Every step also checks that the new hint blinks, not only which hint it is.
        EXPECT_TRUE(model.HintBlinking());
        EXPECT_EQ(model.InputLine(), step.input);
    }
}

// The worked paperback priced only through clicks and typed numbers, with the hint and input line
// checked after each of the 23 steps.
TEST_F(ModelTest, PaperbackByClicks) {
    const std::vector<Step> steps{
        {kPaperback, "", 102, "平装本"},
        {kFirstSizeStandard, "", 102, "大度"},
        {FolioButton(Folio::K16), "", 103, "16开"},
        {kDesign, "", 104, "版式设计"},
        {kPlates, "", 104, "制版"},
        {kPrinting, "", 104, "印刷装订"},
        {kFirstCoverColors, "", 105, "封面:4+0色"},
        {kCoverGloss, "", 105, "封面:光胶"},
        {kCoverPaperKey, "", 112, "封面用纸:"},
        {kFirstPaperOrigin, "", 112, "封面用纸:进口"},
        {WeightButton(157), "", 112, "封面用纸:进口157g"},
        {kFirstPaperType, "", 106, "封面用纸:进口157g铜版"},
        {kFirstInnerMulti, "", 117, "内页:4+4色P数= "},
        {-1, "64", 108, "内页:4+4色P数=64P"},
        {kSewnGlued, "", 110, "有线胶装"},
        {kInnerPaperKey, "", 112, "内页用纸:"},
        {kFirstPaperOrigin + 1, "", 112, "内页用纸:国产"},
        {WeightButton(90), "", 112, "内页用纸:国产90g"},
        {kFirstPaperType + 2, "", 111, "内页用纸:国产90g胶版"},
        {kFirstPlateKind, "", 115, "PS版印刷"},
        {kRunKey, "", 117, "印数= "},
        {-1, "3000", 116, "印数=3000册"},
        {kCalculate, "", 118, "合计:42276元,单价:14.092元"},
    };
    RunSteps(model, steps);

    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Texts().front();
    EXPECT_EQ(model.JobLine(), "｜平装本｜大度16开｜版式设计+制版+印刷装订｜封面:4+0，+光胶"
                               "｜封面用纸:进口157g铜版｜内页:总64P；4+4色=64P；有线胶装"
                               "｜内页用纸:国产90g胶版｜PS版印刷,印数:3000册｜");
    // The five rounded parts add up to the shown total: 20700 + 7920 + 5760 + 1455 + 6441 = 42276.
    EXPECT_EQ(model.SummaryLine(),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0");
    // The exact total is 42276.846. The input line shows 42276 and 42276.846 / 3000 = 14.0923 as
    // 14.092.
    EXPECT_NEAR(model.Result().GrandTotal, 42276.846, 1e-6);
    for (const int button : {kOtherItems, kTax, kQuoteSheet})
        EXPECT_EQ(model.State(button), ButtonState::Available) << button;

    // The job line is too long for one row of the display.
    const auto rows = model.JobRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0] + rows[1], model.JobLine());

    // An extra amount of 500, then tax on and off, then the extra amount cancelled.
    model.Click(kOtherItems);
    EXPECT_EQ(model.InputLine(), "合计:42276元  其他项目:+ ");
    EXPECT_EQ(model.CurrentHint(), 117);
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Unavailable);
    EXPECT_EQ(model.SummaryLine(),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:+0,计税:0");
    // With false, the digits are typed but 确定 is not pressed, so the amount stays pending in the
    // input line.
    TypeNumber(model, "500", false);
    EXPECT_EQ(model.InputLine(), "合计:42276元  其他项目:+500 ");
    model.Click(kConfirmKey);
    // 42276.846 + 500 = 42776.846. Divided by 3000 that is 14.25894, shown as 14.258, so the unit
    // price is cut to three decimals, not rounded.
    EXPECT_EQ(model.InputLine(), "合计:42776元,单价:14.258元");
    EXPECT_EQ(model.CurrentHint(), 118);
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Available);
    EXPECT_EQ(model.SummaryLine(), "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,"
                                   "材料费=6441,其他项目:+500,计税:0");

    // The tax is 7% of 42776.846 = 2994.379. The total is 45771.225, shown as 45771, and the unit
    // price is 45771.225 / 3000 = 15.257.
    model.Click(kTax);
    EXPECT_NEAR(model.Result().Tax, 42776.846 * 0.07, 1e-6);
    EXPECT_EQ(model.InputLine(), "合计:45771元,单价:15.257元");
    EXPECT_EQ(model.SummaryLine(), "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,"
                                   "材料费=6441,其他项目:+500,计税:2994");

    model.Click(kTax);
    EXPECT_EQ(model.Result().Tax, 0);
    EXPECT_EQ(model.InputLine(), "合计:42776元,单价:14.258元");
    EXPECT_EQ(model.CurrentHint(), 118);

    // A second press on 其他项目 cancels the amount. The total, the summary and the closed input slot
    // return to their state before the extra amount.
    model.Click(kOtherItems);
    EXPECT_EQ(model.Result().OtherAmount, 0);
    EXPECT_EQ(model.InputLine(), "合计:42276元,单价:14.092元");
    EXPECT_EQ(model.SummaryLine(),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0");
    EXPECT_EQ(model.ActiveSlot(), InputSlot::None);
    EXPECT_EQ(model.CurrentHint(), 118);
    EXPECT_TRUE(recorder.Messages().empty());
}

// The worked single sheet, which uses its own colour, stamping, folding and paper group instead of
// the cover and inner pages.
TEST_F(ModelTest, SingleSheetByClicks) {
    const std::vector<Step> steps{
        {kSingleSheet, "", 102, "单张"},
        {kFirstSizeStandard + 1, "", 102, "正度"},
        {FolioButton(Folio::K12), "", 103, "12开"},
        {kDesign, "", 113, "版式设计"},
        {kPlates, "", 113, "制版"},
        {kPrinting, "", 113, "印刷装订"},
        {kFirstSheetColors + 5, "", 114, "单张:5+4色"},
        {kSheetGloss, "", 114, "单张:双面光胶"},
        {kSheetGold, "", 117, "单张:烫金,面积(C㎡)= "},
        {-1, "300", 114, "单张:烫金,面积(C㎡)=300 C㎡"},
        {kSheetFolding, "", 114, "单张:折页"},
        {kSheetPaperKey, "", 112, "印刷用纸:"},
        {kFirstPaperOrigin + 1, "", 112, "印刷用纸:国产"},
        {WeightButton(250), "", 112, "印刷用纸:国产250g"},
        {kFirstPaperType + 1, "", 111, "印刷用纸:国产250g哑粉"},
        {kFirstPlateKind + 1, "", 115, "CTP版印刷"},
        {kRunKey, "", 117, "印数= "},
        {-1, "20000", 116, "印数=20000份"},
        {kCalculate, "", 118, "合计:20801元,单价:1.04元"},
    };
    RunSteps(model, steps);

    // The parts add up to the total: 800 + 255 + 1460 + 14233 + 4053 = 20801.
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(model.JobLine(), "｜单张｜正度12开｜版式设计+制版+印刷装订"
                               "｜单张:5+4色+光胶(双面)+烫金(面积300 C㎡)+折页"
                               "｜用纸:国产250g哑粉｜CTP版印刷,印数:20000份｜");
    EXPECT_EQ(model.SummaryLine(), "设计费=800,制版费=255,印工费=1460,后工序费=14233,"
                                   "材料费=4053,其他项目:0,计税:0");
    // 20801.6666 is shown as 合计:20801, and 20801.6666 / 20000 = 1.04008 is shown as 1.04, without
    // trailing zeros.
    EXPECT_NEAR(model.Result().GrandTotal, 20801.6666, 1e-3);
}

// Pressing 单/双 prices the lamination on one side only and says so in the job line.
TEST_F(ModelTest, SingleSidedLaminationOnASheet) {
    // 单/双 toggles: each click flips singleSided, the input line and the tooltip, which always
    // names the side count the next click gives.
    ClickAll(model, {kSingleSheet, kFirstSizeStandard + 1, FolioButton(Folio::K12), kPrinting,
                     kFirstSheetColors, kSheetGloss, kSingleSided});
    EXPECT_EQ(model.InputLine(), "单张:单面光胶");
    EXPECT_TRUE(model.Job().singleSided);
    EXPECT_NE(model.JobLine().find("+光胶(单面)"), std::string::npos);
    EXPECT_EQ(model.Tooltip(kSingleSided), "再点击，为双面");

    model.Click(kSingleSided);
    EXPECT_EQ(model.InputLine(), "单张:双面光胶");
    EXPECT_EQ(model.CurrentHint(), 114);
    EXPECT_FALSE(model.Job().singleSided);
    EXPECT_EQ(model.Tooltip(kSingleSided), "再点击，为单面");
}

} // namespace
} // namespace varokin::calcui::testing
