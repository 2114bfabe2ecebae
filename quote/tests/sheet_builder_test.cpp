/*
 * Tests how a quote sheet is built from a job. JobChoices presents a JobSpec as the calculator's
 * numbered button grid, read through IsSelected and FindSelected. BuildQuoteSheet turns that grid,
 * or any other ChoiceSource plus SheetJobNumbers, into header and job texts, post-press presence,
 * form, plate type and values. Along the way it adds one message for each missing choice.
 * WholeYuanOf and RecomputeSheetTotals derive the whole-yuan amounts and totals, while
 * ShowSheetMessages and TodayText cover message display and the date text.
 */
#include "platform/messages.h"
#include "quote/sheet_builder.h"
#include "quote/tests/sample_quotes.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace varokin::quote {
namespace {

using namespace pricing;

// A selection grid given by the numbers of its pressed buttons.
class PressedButtons : public ChoiceSource {
public:
    // A ChoiceSource for tests: a button counts as pressed only if its number was listed.
    PressedButtons(std::initializer_list<int> ids) : m_ids(ids) {}
    bool IsSelected(int id) const override { return m_ids.count(id) > 0; }

private:
    std::set<int> m_ids;
};

// Builds with zero values, no typed texts and layout 1, so only the parts derived from the job are
// checked.
QuoteSheetData Build(const JobSpec& job, SheetMessages& messages) {
    return BuildQuoteSheet(job, QuoteResult{}, SheetTypedTexts{}, 1, messages);
}

TEST(JobChoicesTest, MapsTheJobOntoTheGridNumbers) {
    const JobSpec paperback = testing::PaperbackFull().job;
    const JobChoices choices(paperback);
    // 平装本 12, 大度 16, 16开 is the first folio button 18, the three works 25-27, cover 4+4 30,
    // 光胶 39, 烫金 41, 凹凸 43, 局部UV 44, inner 4+4 47 and 1+1 50, 图文制版 52, 有线胶装 54,
    // PS 93.
    for (int id : {12, 16, 18, 25, 26, 27, 30, 39, 41, 43, 44, 47, 50, 52, 54, 93})
        EXPECT_TRUE(choices.IsSelected(id)) << id;
    for (int id : {13, 17, 19, 40, 42, 45, 48, 51, 53, 55, 57, 69, 94, -1, 124, 500})
        EXPECT_FALSE(choices.IsSelected(id)) << id;
    // FindSelected returns the first pressed number in the inclusive range, or -1. The range 28–38
    // finds cover colour 30, and 13–15 finds nothing because form button 12 lies outside it.
    EXPECT_EQ(choices.FindSelected(18, 24), 18);
    EXPECT_EQ(choices.FindSelected(28, 38), 30);
    EXPECT_EQ(choices.FindSelected(13, 15), -1);

    // The folio buttons run 16开, 12开, 32开, 8开, 对开, 4开, 64开.
    JobSpec single = testing::Single().job;
    single.folio = Folio::K2;
    const JobChoices sheet(single);
    // K2 is the fifth folio button, so 18 + 4 = 22.
    EXPECT_EQ(sheet.FindSelected(18, 24), 22);
    EXPECT_EQ(sheet.FindSelected(57, 67), 57 + 5); // 5+4
    EXPECT_TRUE(sheet.IsSelected(68));             // one-sided lamination
    EXPECT_FALSE(sheet.IsSelected(30));
}

// The grid offers finishing, binding and plates only with printing; so does the mapping.
TEST(JobChoicesTest, FinishingCountsOnlyWithPrinting) {
    JobSpec job = testing::PaperbackFull().job;
    job.doPrinting = false;
    const JobChoices choices(job);
    for (int id : {39, 41, 43, 44, 54, 93})
        EXPECT_FALSE(choices.IsSelected(id)) << id;
    // Inner colours and the plate-making choice stay pressed without printing.
    EXPECT_TRUE(choices.IsSelected(47));
    EXPECT_TRUE(choices.IsSelected(52));
}

TEST(SheetPresenceTest, PostPressItemsFollowTheJob) {
    struct Case {
        const char* name;
        JobSpec job;
        PostPressPresence expected;
    };
    PostPressPresence paperback;
    paperback.lamination = paperback.folding = paperback.sewing = paperback.glueBinding = true;
    paperback.foil = paperback.goldFoil = paperback.uv = paperback.embossing = true;
    PostPressPresence hardcover;
    hardcover.lamination = hardcover.folding = hardcover.glueBinding = hardcover.foil = true;
    hardcover.uv = hardcover.hardcoverCase = true;
    PostPressPresence saddle;
    saddle.folding = saddle.saddleStitching = true;
    PostPressPresence single;
    single.lamination = single.folding = single.foil = single.goldFoil = single.cutting = true;
    JobSpec plainSheet = testing::Single().job;
    plainSheet.lamination = Lamination::None;
    plainSheet.goldStamping = false;
    plainSheet.sheetFolding = false;
    PostPressPresence cutOnly;
    cutOnly.cutting = true;

    // Presence follows the job. A gold foil sets both foil and goldFoil, a silver foil sets only
    // foil, a single sheet without finishing still has cutting, and design only has none.
    const Case cases[] = {
        {"paperback", testing::PaperbackFull().job, paperback},
        {"hardcover", testing::Hardcover().job, hardcover},
        {"saddle", testing::Saddle().job, saddle},
        {"single", testing::Single().job, single},
        {"plain sheet", plainSheet, cutOnly},
        {"design only", testing::DesignOnly().job, PostPressPresence{}},
    };
    for (const Case& c : cases) {
        SheetMessages messages;
        const QuoteSheetData data = Build(c.job, messages);
        EXPECT_EQ(data.postPress, c.expected) << c.name;
    }
}

TEST(SheetPresenceTest, FormWorkAndPlateType) {
    SheetMessages messages;
    const QuoteSheetData hardcover = Build(testing::Hardcover().job, messages);
    // productForm counts in form order: 1 is hardcover and 2 is saddle. One messages list serves
    // both builds and stays empty.
    EXPECT_EQ(hardcover.productForm, 1);
    EXPECT_EQ(hardcover.plateType, PlateType::CTP);
    const QuoteSheetData saddle = Build(testing::Saddle().job, messages);
    EXPECT_EQ(saddle.productForm, 2);
    EXPECT_EQ(saddle.plateType, PlateType::PS);
    EXPECT_FALSE(saddle.content.design);
    EXPECT_FALSE(saddle.content.plates);
    EXPECT_TRUE(saddle.content.printing);
    EXPECT_TRUE(messages.empty());
}

// Each missing choice gives its message and leaves the header or the job block incomplete.
TEST(SheetTextsTest, MissingChoicesGiveTheirMessage) {
    struct Case {
        const char* message;
        std::function<void(JobSpec&)> change;
        bool headerComplete;
        bool jobComplete;
    };
    // Each row breaks one choice of an otherwise complete paperback. Size and folio gaps leave the
    // header incomplete; colour and paper gaps leave the job block incomplete. Out-of-range paper
    // indexes count as missing: origin -1 or 2, weight 12, type 4 or -1.
    const Case cases[] = {
        {"未选择度!", [](JobSpec& j) { j.sizeStandard.reset(); }, false, true},
        {"未选择纸张开!", [](JobSpec& j) { j.folio.reset(); }, false, true},
        {"未选择封面颜色!", [](JobSpec& j) { j.coverColors.reset(); }, true, false},
        {"封面未选择进口国产!", [](JobSpec& j) { j.coverPaper.origin = -1; }, true, false},
        {"封面未选择纸张开度!", [](JobSpec& j) { j.coverPaper.weight = 12; }, true, false},
        {"封面未选择纸张类型!", [](JobSpec& j) { j.coverPaper.type = 4; }, true, false},
        {"未选择内页颜色!",
         [](JobSpec& j) {
             j.innerMulti = InnerMultiColors::None;
             j.innerMono = InnerMonoColors::None;
         },
         true, false},
        {"内页未选择进口国产!", [](JobSpec& j) { j.innerPaper.origin = 2; }, true, false},
        {"内页未选择纸张开度!", [](JobSpec& j) { j.innerPaper.weight = -1; }, true, false},
        {"内页未选择纸张类型!", [](JobSpec& j) { j.innerPaper.type = -1; }, true, false},
    };
    for (const Case& c : cases) {
        JobSpec job = testing::PaperbackFull().job;
        c.change(job);
        SheetMessages messages;
        const QuoteSheetData data = Build(job, messages);
        // Exactly one message per break, so one gap does not set off others.
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(data.header.complete, c.headerComplete) << c.message;
        EXPECT_EQ(data.job.complete, c.jobComplete) << c.message;
    }

    // A single sheet names itself, and papers are not checked without printing.
    JobSpec sheet = testing::Single().job;
    sheet.coverColors.reset();
    SheetMessages messages;
    Build(sheet, messages);
    EXPECT_EQ(messages, SheetMessages{"未选择单张颜色!"});

    JobSpec designOnly = testing::DesignOnly().job;
    designOnly.coverPaper = {-1, -1, -1};
    messages.clear();
    // With design only, papers of -1 are not checked and the job block is still complete.
    EXPECT_TRUE(Build(designOnly, messages).job.complete);
    EXPECT_TRUE(messages.empty());
}

TEST(SheetTextsTest, NoProductFormBuildsNoTexts) {
    JobSpec job = testing::PaperbackFull().job;
    job.form.reset();
    SheetMessages messages;
    // Without a form, only the form message is given and nothing further is built.
    const QuoteSheetData data = Build(job, messages);
    EXPECT_EQ(messages, SheetMessages{"未选择书的类型!"});
    EXPECT_EQ(data.productForm, kNoProductForm);
    EXPECT_FALSE(data.header.complete);
    EXPECT_FALSE(data.job.complete);
    EXPECT_EQ(data.job.coverColor, "");
}

TEST(SheetTextsTest, ProcessTexts) {
    struct Case {
        const char* name;
        JobSpec job;
        const char* cover;
        const char* inner;
    };
    JobSpec mattSilverSheet = testing::Single().job;
    mattSilverSheet.lamination = Lamination::Matt;
    mattSilverSheet.singleSided = false;
    mattSilverSheet.goldStamping = false;
    mattSilverSheet.silverStamping = true;
    mattSilverSheet.silverArea = 50;
    mattSilverSheet.sheetFolding = false;
    mattSilverSheet.plateKind = PlateKind::PS;

    JobSpec textOnly = testing::PaperbackFull().job;
    textOnly.monoPlateKind = MonoPlateKind::TextOnly;
    textOnly.lamination = Lamination::None;
    textOnly.goldStamping = false;
    textOnly.embossing = false;
    textOnly.uv = UvKind::Full;
    JobSpec unsetMonoKind = textOnly;
    unsetMonoKind.monoPlateKind.reset();
    JobSpec monoWithoutPrinting = textOnly;
    monoWithoutPrinting.doPrinting = false;

    // Process texts join items with "+": the plate-making word (inner only), the plate kind with
    // 印刷, lamination, foil with its area, UV with its area or 满版, then folding, binding or
    // cutting. Lamination shows its side only on a single sheet. An unset 1+1 kind falls back to
    // 图文制版, and without printing only the plate-making word remains.
    const Case cases[] = {
        {"paperback", testing::PaperbackFull().job, "PS版印刷+光胶+烫金(300)+凹凸+UV(120)",
         "图文制版+PS版印刷+折页+有线胶装"},
        {"hardcover", testing::Hardcover().job, "CTP版印刷+哑胶+烫银(200)+UV(满版)",
         "CTP版印刷+折页+无线胶装"},
        {"saddle", testing::Saddle().job, "PS版印刷", "PS版印刷+折页"},
        {"single", testing::Single().job, "CTP版印刷+光胶(单面)+烫金(300)+折页+裁切", ""},
        {"matt silver sheet", mattSilverSheet, "PS版印刷+哑胶(双面)+烫银(50)+裁切", ""},
        {"1+1 text only", textOnly, "PS版印刷+UV(满版)", "纯文字制版+PS版印刷+折页+有线胶装"},
        {"1+1 kind unset", unsetMonoKind, "PS版印刷+UV(满版)", "图文制版+PS版印刷+折页+有线胶装"},
        {"1+1 without printing", monoWithoutPrinting, "", "纯文字制版"},
        {"design only", testing::DesignOnly().job, "", ""},
    };
    for (const Case& c : cases) {
        SheetMessages messages;
        const QuoteSheetData data = Build(c.job, messages);
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_EQ(data.job.coverProcess, c.cover) << c.name;
        EXPECT_EQ(data.job.innerProcess, c.inner) << c.name;
    }
}

TEST(SheetTextsTest, HeaderAndJobTexts) {
    SheetMessages messages;
    const QuoteSheetData book = Build(testing::PaperbackFull().job, messages);
    EXPECT_EQ(book.header.productForm, "平装本");
    EXPECT_EQ(book.header.size, "大度16开");
    // A book's run carries 册; the single sheet below carries 张.
    EXPECT_EQ(book.header.printRun, "3000册");
    EXPECT_EQ(book.header.content, "版式设计+制版+印刷装订");
    EXPECT_EQ(book.job.coverColor, "4+4色");
    EXPECT_EQ(book.job.coverPaper, "进口 157g 铜版纸");
    EXPECT_EQ(book.job.multiLabel, "4+4色P数");
    EXPECT_EQ(book.job.multiPages, "64 P");
    EXPECT_EQ(book.job.monoLabel, "1+1色P数");
    EXPECT_EQ(book.job.monoPages, "16 P");
    EXPECT_EQ(book.job.innerPaper, "国产 90g 胶版纸");
    EXPECT_EQ(book.printRun, 3000);

    const QuoteSheetData sheet = Build(testing::Single().job, messages);
    EXPECT_EQ(sheet.header.productForm, "单张");
    EXPECT_EQ(sheet.header.size, "正度12开");
    EXPECT_EQ(sheet.header.printRun, "20000张");
    EXPECT_EQ(sheet.job.multiLabel, "");

    // Without printing, the print run and papers stay empty and the content names only the design
    // work.
    const QuoteSheetData designOnly = Build(testing::DesignOnly().job, messages);
    EXPECT_EQ(designOnly.header.printRun, "");
    EXPECT_EQ(designOnly.header.content, "版式设计");
    EXPECT_EQ(designOnly.job.coverPaper, "");
    EXPECT_TRUE(messages.empty());
}

// The quote sheet window asks the calculator's grid directly; 2+2 pages have no plate word.
TEST(SheetTextsTest, BuildsFromAnyChoiceSource) {
    // The grid stands in for JobSpec; run, pages and paper indexes come from SheetJobNumbers. The
    // layout argument 2 comes back as data.layout, and with button 25 unpressed the content lacks
    // 版式设计.
    const PressedButtons grid{13, 17, 22, 26, 27, 38, 49, 51, 53, 55, 94};
    SheetJobNumbers numbers;
    numbers.run = 800;
    numbers.pagesMulti = 12;
    numbers.pagesMono = 4;
    numbers.coverPaper = {1, 11, 3};
    numbers.innerPaper = {0, 0, 0};
    SheetMessages messages;
    const QuoteSheetData data =
        BuildQuoteSheet(grid, numbers, QuoteResult{}, SheetTypedTexts{}, 2, messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(data.productForm, 1);
    EXPECT_EQ(data.header.size, "正度对开");
    EXPECT_EQ(data.header.content, "制版+印刷装订");
    EXPECT_EQ(data.job.coverColor, "6+6色");
    EXPECT_EQ(data.job.coverPaper, "国产 300g 蒙肯纸");
    EXPECT_EQ(data.job.multiLabel, "6+6色P数");
    EXPECT_EQ(data.job.monoLabel, "2+2色P数");
    EXPECT_EQ(data.job.innerProcess, "CTP版印刷+折页+无线胶装");
    EXPECT_TRUE(data.postPress.hardcoverCase);
    EXPECT_TRUE(data.postPress.glueBinding);
    EXPECT_FALSE(data.postPress.sewing);
    EXPECT_EQ(data.layout, 2);
}

TEST(SheetValuesTest, WholeYuanValuesAreTruncatedBeforeSumming) {
    QuoteResult v;
    v.DesignTotal = 100.9;
    v.PlateTotal = 200.9;
    v.PrintTotal = 300.9;
    v.MaterialTotal = 0.9999999999999; // within the truncation tolerance of 1
    v.OtherAmount = -30.5;
    v.Tax = 7.99;
    v.PostPressTotal = 3e12 + 0.5;
    // Each total is cut toward zero before summing: 100.9 gives 100, -30.5 gives -30 and 7.99
    // gives 7. A value just below a whole number within the tolerance, such as 0.9999999999999,
    // counts as 1. 3e12 shows the whole amounts are 64-bit.
    const WholeYuan w = WholeYuanOf(v);
    EXPECT_EQ(w.design, 100);
    EXPECT_EQ(w.material, 1);
    EXPECT_EQ(w.other, -30);
    EXPECT_EQ(w.tax, 7);
    EXPECT_EQ(w.postPress, 3000000000000);
    EXPECT_EQ(w.total, 100 + 200 + 300 + 1 - 30 + 7 + 3000000000000);

    v.DesignTotal = 1e300; // from a damaged history file: saturates, never wraps
    v.PostPressTotal = 1e300;
    // 1e300 + 1e300 clamps to INT64_MAX.
    EXPECT_EQ(WholeYuanOf(v).total, INT64_MAX);
}

// Editing an amount on the sheet: the totals follow, the tax stays.
TEST(SheetValuesTest, RecomputeAfterAnEdit) {
    QuoteSheetData data;
    // SetSheetValues loads the paperback values; Tax is then set by hand to 100 before the edit.
    SetSheetValues(data, testing::PaperbackFull().values);
    const double taxBefore = data.values.Tax = 100;
    data.values.PrintInner += 100;
    // PrintTotal becomes 1234.5678 + 6500 = 7734.5678. The grand total adds the other amount and
    // the unchanged tax. whole.total sums the truncated parts.
    RecomputeSheetTotals(data);
    EXPECT_DOUBLE_EQ(data.values.PrintTotal, 7734.5678);
    EXPECT_DOUBLE_EQ(data.values.PostPressTotal, 3495.2505);
    EXPECT_DOUBLE_EQ(data.values.GrandTotal,
                     25500 + 8480 + 7734.5678 + 6841.846 + 3495.2505 + 25 + 100);
    EXPECT_EQ(data.values.Tax, taxBefore);
    EXPECT_EQ(data.whole.print, 7734);
    EXPECT_EQ(data.whole.total, 25500 + 8480 + 7734 + 6841 + 25 + 100 + 3495);
}

TEST(SheetMessagesTest, ShownInTheInterfaceScript) {
    // The recorder captures what ShowSheetMessages shows while it lives; traditional script
    // converts each message.
    MessageRecorder recorder;
    ShowSheetMessages({"未选择封面颜色!", "未选择度!"}, UiScript::Traditional);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"未選擇封面顏色!", "未選擇度!"}));
}

TEST(SheetDateTest, TodayHasYearMonthDay) {
    const std::string today = TodayText();
    EXPECT_NE(today.find("年"), std::string::npos);
    EXPECT_NE(today.find("月"), std::string::npos);
    // 日 is three bytes in UTF-8, so the last three bytes of the text are compared.
    EXPECT_EQ(today.substr(today.size() - 3), "日");
}

} // namespace
} // namespace varokin::quote
