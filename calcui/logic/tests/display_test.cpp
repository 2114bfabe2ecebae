// The display's texts: the job line and its rows, the summary line, tooltips, labels, and the
// interface script they are shown in.
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/job_line.h"
#include "calcui/logic/tooltips.h"
#include "calcui/logic/window_messages.h"
#include "click_script.h"

#include <string>
#include <vector>

namespace varokin::calcui::testing {
namespace {

using namespace varokin::pricing;

// Joins `times` copies of piece, and gives an empty string for zero or fewer. Row width counts
// characters, not bytes: Repeat(han, 50) holds 150 UTF-8 bytes yet fills exactly one row of width
// 100.
std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int n = 0; n < times; ++n)
        text += piece;
    return text;
}

// WrapJobLine closes a row once its width reaches or passes 100. Narrow characters count 1 and the
// wide one 2. With 101 'a' the 101st starts a second row. With 51 wide characters, 50 × 2 = 100
// closes the first row and the 51st opens the next. Empty text gives no rows at all, not one empty
// row.
TEST(JobRows, RowIsFullWhenItsWidthReaches100) {
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    const std::string han = "页"; // counts 2
    // The last case has only three characters, so whatever their widths it stays on one row.
    const std::vector<Case> cases{
        {"", {}},
        {"abc", {"abc"}},
        {Repeat("a", 100), {Repeat("a", 100)}},
        {Repeat("a", 101), {Repeat("a", 100), "a"}},
        {Repeat(han, 50), {Repeat(han, 50)}},
        {Repeat(han, 51), {Repeat(han, 50), han}},
        // a wide character that crosses 100 stays on its row: 99 + 2 = 101
        {Repeat("a", 99) + han + "b", {Repeat("a", 99) + han, "b"}},
        // beyond the third row nothing is shown
        {Repeat("a", 350), {Repeat("a", 100), Repeat("a", 100), Repeat("a", 100)}},
        {"｜㎡，", {"｜㎡，"}},
    };
    // The input text is streamed into each failure, so a failing case names its own text.
    for (const Case& c : cases)
        EXPECT_EQ(WrapJobLine(c.text), c.rows) << c.text;
}

// BuildJobLine adds a section only for fields moved from their default, and each section sits
// between separators.
TEST(JobLine, PartsAppearOnlyWhenChosen) {
    JobSpec empty;
    // A default JobSpec gives an empty string, without even the outer separators.
    EXPECT_EQ(BuildJobLine(empty, false), "");

    JobSpec form;
    form.form = ProductForm::SaddleStitched;
    EXPECT_EQ(BuildJobLine(form, false), "｜骑马钉｜");

    JobSpec hardcover;
    hardcover.form = ProductForm::Hardcover;
    hardcover.sizeStandard = SizeStandard::Just;
    hardcover.folio = Folio::K32;
    hardcover.doPlates = true;
    hardcover.coverColors = ColorScheme::C5_4;
    hardcover.lamination = Lamination::Matt;
    hardcover.silverStamping = true;
    hardcover.silverArea = 120;
    hardcover.embossing = true;
    hardcover.uv = UvKind::Full;
    hardcover.innerMulti = InnerMultiColors::C4_4;
    hardcover.pagesMulti = 16;
    hardcover.innerMono = InnerMonoColors::C1_1;
    hardcover.pagesMono = 32;
    hardcover.monoPlateKind = MonoPlateKind::ImageText;
    hardcover.binding = Binding::GlueOnly;
    hardcover.plateKind = PlateKind::CTP;
    // The inner total 48 in the expected line is pagesMulti 16 plus pagesMono 32. The silver area
    // 120 is printed with its unit, while full UV carries no area.
    hardcover.run = 500;
    EXPECT_EQ(BuildJobLine(hardcover, true),
              "｜精装本｜正度32开｜制版｜封面:5+4，+哑胶+烫银(面积120 C㎡)+凹凸+满版UV"
              "｜内页:总48P；4+4色=16P；1+1色=32P，图文制版，无线胶装｜CTP版印刷,印数:500册｜");

    // Partial UV prints its area, unlike full UV above. The stored weight 11 is not printed as
    // given: the line shows the gram weight derived from it.
    JobSpec partialUv;
    partialUv.form = ProductForm::Paperback;
    partialUv.uv = UvKind::Partial;
    partialUv.uvArea = 80;
    partialUv.coverPaper.weight = 11;
    EXPECT_EQ(BuildJobLine(partialUv, false), "｜平装本｜封面:+UV(面积80 C㎡)｜封面用纸:300g｜");
}

// Before any click every text is empty and hint 101 blinks. The price lock's tooltip and label are
// already set.
TEST_F(ModelTest, FreshStart) {
    EXPECT_EQ(model.JobLine(), "");
    EXPECT_TRUE(model.JobRows().empty());
    EXPECT_EQ(model.InputLine(), "");
    EXPECT_EQ(model.SummaryLine(), "");
    EXPECT_EQ(model.CurrentHint(), 101);
    EXPECT_TRUE(model.HintBlinking());
    EXPECT_EQ(model.Tooltip(kPriceLock), "双击解锁，重新设置单价");
    EXPECT_EQ(model.LockLabel(), "双击解锁");
    EXPECT_EQ(model.PriceLabel(), "设置单价");
    EXPECT_EQ(model.ColumnCaptions(), (std::vector<std::string>{"单张", "封面", "内页"}));
}

// TooltipText depends on the button, its state in the grid and the locked flag. An unavailable
// button gives an empty tip, except the price lock, whose text follows the flag. The last settings
// button has its own text apart from the price buttons before it. kPaperback gives an empty tip
// even while available.
TEST(Tooltips, EmptyWhileUnavailable) {
    GridState grid;
    struct Case {
        int button;
        ButtonState state;
        bool locked;
        std::string tip;
    };
    const std::vector<Case> cases{
        {kQuoteSheet, ButtonState::Available, true, "单击弹出报价单"},
        {kQuoteSheet, ButtonState::Pressed, true, "单击弹出报价单"},
        {kQuoteSheet, ButtonState::Unavailable, true, ""},
        {kHistory, ButtonState::Available, true, "单击打开历史报价"},
        {kFirstPriceButton, ButtonState::Available, false, "双击弹出单价设置"},
        {kLastSettingsButton - 1, ButtonState::Available, false, "双击弹出单价设置"},
        {kLastSettingsButton, ButtonState::Available, false, "双击弹出税率设置"},
        {kFirstPriceButton, ButtonState::Unavailable, true, ""},
        {kImportPrices, ButtonState::Available, false, "双击导入单价文件"},
        {kExportPrices, ButtonState::Available, false, "双击导出单价文件"},
        {kPriceLock, ButtonState::Unavailable, true, "双击解锁，重新设置单价"},
        {kPriceLock, ButtonState::Available, false, "双击锁定"},
        {kSingleSided, ButtonState::Available, true, "再点击，为单面"},
        {kSingleSided, ButtonState::Pressed, true, "再点击，为双面"},
        {kSingleSided, ButtonState::Unavailable, true, ""},
        {kPaperback, ButtonState::Available, true, ""},
    };
    for (const Case& c : cases) {
        // One grid serves every case, so the state is set before each lookup and no case depends
        // on an earlier one for that button.
        grid.SetState(c.button, c.state);
        EXPECT_EQ(TooltipText(c.button, grid, c.locked), c.tip) << c.button;
    }
}

TEST_F(ModelTest, SummaryLineOnlyWhileCalculatePressed) {
    ClickAll(model,
             {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign, kFirstCoverColors});
    EXPECT_EQ(model.SummaryLine(), "");
    // The summary is filled only by a click on calculate while it is offered. Without inner pages
    // the click changes nothing.
    model.Click(kCalculate); // not yet offered: nothing happens
    EXPECT_EQ(model.SummaryLine(), "");
    model.Click(kFirstInnerMulti);
    TypeNumber(model, "64");
    // Once the 64 inner pages are confirmed, calculate is offered. The summary shows the design
    // fee of 20700, and every other fee is 0.
    model.Click(kCalculate);
    EXPECT_EQ(model.SummaryLine(),
              "设计费=20700,制版费=0,印工费=0,后工序费=0,材料费=0,其他项目:0,计税:0");
    // Any other choice empties it.
    model.Click(kFirstInnerMulti);
    EXPECT_EQ(model.SummaryLine(), "");
}

TEST_F(ModelTest, TraditionalScript) {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16)});
    // SetScript returns false when the script is already the one asked for, and true when it
    // changes.
    EXPECT_FALSE(model.SetScript(UiScript::Simplified));
    // The window message switches the script. The job line already built, the labels, the input
    // line and message boxes all follow it.
    model.HandleMessage(WindowMessage::SetUiScript, static_cast<int>(UiScript::Traditional));
    EXPECT_EQ(model.Script(), UiScript::Traditional);
    EXPECT_EQ(model.LockLabel(), "雙擊解鎖");
    EXPECT_EQ(model.Tooltip(kPriceLock), "雙擊解鎖，重新設置單價");
    EXPECT_EQ(model.JobLine(), "｜平裝本｜大度16開｜");
    EXPECT_EQ(model.InputLine(), "16開");
    EXPECT_EQ(MessageScript(), UiScript::Traditional);

    model.HandleMessage(WindowMessage::Select, kFirstPaperOrigin);
    // Choosing a paper origin before the paper key gives a message, shown in the traditional
    // script.
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"請點擊用紙鍵!"});

    // Switching back rebuilds the job line in the simplified script.
    EXPECT_TRUE(model.SetScript(UiScript::Simplified));
    EXPECT_EQ(model.JobLine(), "｜平装本｜大度16开｜");
    EXPECT_EQ(MessageScript(), UiScript::Simplified);
}

} // namespace
} // namespace varokin::calcui::testing
