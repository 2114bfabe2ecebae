/*
 * Tests the job validation rules in three ways. It checks the text and icon each JobCheck reports.
 * It runs the per-field keypad checks on a sized paperback with one change. It runs
 * CheckForCalculation, where the reported problem depends on the order in which fields are tested.
 * Each keypad case starts from a fresh job, while the calculation steps stack their changes on one
 * job, so each step's expected check must come earlier in that order than every check already
 * broken.
 */
#include "pricing/job_checks.h"
#include "worked_jobs.h"

#include <functional>
#include <gtest/gtest.h>

namespace varokin::pricing {
namespace {

// Every message about a choice not yet made carries the Information icon. Every rule broken by a
// typed value carries Exclamation: page multiples, the saddle-stitched limit, a zero run and areas
// above the full area.
TEST(JobChecksTest, EveryMessageTextAndIcon) {
    struct Case {
        JobCheck check;
        std::string_view text;
        MessageIcon icon;
    };
    const auto I = MessageIcon::Information;
    const auto E = MessageIcon::Exclamation;
    const Case cases[] = {
        {JobCheck::Accepted, "", I},
        {JobCheck::NoSizeStandard, "未选择大正度!", I},
        {JobCheck::NoFolio, "未选择开度!", I},
        {JobCheck::PagesMulti4x4, "4+4色P数须为4的倍数!", E},
        {JobCheck::PagesMulti5x5, "5+5色P数须为4的倍数!", E},
        {JobCheck::PagesMulti6x6, "6+6色P数须为4的倍数!", E},
        {JobCheck::PagesMono1x1, "1+1色P数须为4的倍数!", E},
        {JobCheck::PagesMono2x2, "2+2色P数须为4的倍数!", E},
        {JobCheck::SaddlePagesOver, "内页P数最好不大于64P!", E},
        {JobCheck::RunZero, "印数不能为0!", E},
        {JobCheck::GoldAreaOver, "烫金面积超出了满版面积!", E},
        {JobCheck::SilverAreaOver, "烫银面积超出了满版面积!", E},
        {JobCheck::UvAreaOver, "局部UV超出了满版面积!", E},
        {JobCheck::SheetPaperOrigin, "未选择单张纸张进口或国产!", I},
        {JobCheck::SheetPaperWeight, "未选择单张纸张克重!", I},
        {JobCheck::SheetPaperType, "未选择单张纸张类型!", I},
        {JobCheck::CoverPaperOrigin, "未选择封面纸张进口或国产!", I},
        {JobCheck::CoverPaperWeight, "未选择封面纸张克重!", I},
        {JobCheck::CoverPaperType, "未选择封面纸张类型!", I},
        {JobCheck::InnerPaperOrigin, "未选择内页纸张进口或国产!", I},
        {JobCheck::InnerPaperWeight, "未选择内页纸张克重!", I},
        {JobCheck::InnerPaperType, "未选择内页纸张类型!", I},
        {JobCheck::NoPlateKind, "未选择PS或CTP版!", I},
        {JobCheck::NoSheetColors, "未选择单张颜色!", I},
        {JobCheck::NoCoverColors, "未选择封面颜色!", I},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageText(c.check), c.text);
        EXPECT_EQ(MessageIconOf(c.check), c.icon) << c.text;
    }
}

// A fresh paperback on 大度 16开 with one change, and the keypad check to run.
struct KeypadCase {
    // Label streamed with a failed expectation to identify the case.
    const char* name;
    std::function<void(JobSpec&)> change;
    // Wrapping each check in a lambda lets checks with different arguments, such as CheckArea with
    // its AreaKind, share one signature.
    std::function<JobCheck(const JobSpec&)> check;
    JobCheck expected;
};

// Only form, size standard and folio are set and run stays 0, so CheckRun fails on this job unless
// a case sets a run.
JobSpec SizedPaperback() {
    JobSpec job;
    job.form = ProductForm::Paperback;
    job.sizeStandard = SizeStandard::Big;
    job.folio = Folio::K16;
    return job;
}

TEST(JobChecksTest, KeypadRules) {
    const auto multi = [](const JobSpec& j) { return CheckPagesMulti(j); };
    const auto mono = [](const JobSpec& j) { return CheckPagesMono(j); };
    const auto run = [](const JobSpec& j) { return CheckRun(j); };
    // The gold limit on 大度 16开 is FullArea 598.5, so 598 passes and 599 fails.
    const auto gold = [](const JobSpec& j) { return CheckArea(j, AreaKind::Gold); };
    const auto silver = [](const JobSpec& j) { return CheckArea(j, AreaKind::Silver); };
    const auto uv = [](const JobSpec& j) { return CheckArea(j, AreaKind::Uv); };
    using J = JobSpec&;
    // The page checks treat zero and negative counts as errors even when they divide by four (0
    // and -4 fail). With no inner colours chosen, the multi check still reports the 4+4 message.
    const KeypadCase cases[] = {
        {"4+4 pages 0", [](J j) { j.innerMulti = InnerMultiColors::C4_4; }, multi,
         JobCheck::PagesMulti4x4},
        {"4+4 pages 4",
         [](J j) {
             // Both 4 and 64 pass on a paperback; the 64-page ceiling applies only to saddle
             // stitching.
             j.innerMulti = InnerMultiColors::C4_4;
             j.pagesMulti = 4;
         },
         multi, JobCheck::Accepted},
        {"4+4 pages 64",
         [](J j) {
             j.innerMulti = InnerMultiColors::C4_4;
             j.pagesMulti = 64;
         },
         multi, JobCheck::Accepted},
        {"5+5 pages 6",
         [](J j) {
             // 6 is not a multiple of 4, so the 5+5 message is expected.
             j.innerMulti = InnerMultiColors::C5_5;
             j.pagesMulti = 6;
         },
         multi, JobCheck::PagesMulti5x5},
        {"6+6 pages -4",
         [](J j) {
             j.innerMulti = InnerMultiColors::C6_6;
             j.pagesMulti = -4;
         },
         multi, JobCheck::PagesMulti6x6},
        {"no colours pages 2", [](J j) { j.pagesMulti = 2; }, multi, JobCheck::PagesMulti4x4},
        {"1+1 pages 0", [](J j) { j.innerMono = InnerMonoColors::C1_1; }, mono,
         JobCheck::PagesMono1x1},
        {"2+2 pages 10",
         [](J j) {
             // Under the same 2+2 rule, 10 fails and 8 passes.
             j.innerMono = InnerMonoColors::C2_2;
             j.pagesMono = 10;
         },
         mono, JobCheck::PagesMono2x2},
        {"2+2 pages 8",
         [](J j) {
             j.innerMono = InnerMonoColors::C2_2;
             j.pagesMono = 8;
         },
         mono, JobCheck::Accepted},
        {"saddle 48 + 20 on the mono entry",
         [](J j) {
             // 48 + 20 = 68 pages exceed the saddle-stitched limit of 64, and both page entries
             // report it because the limit is on their sum; 48 + 16 = 64 passes.
             j.form = ProductForm::SaddleStitched;
             j.pagesMulti = 48;
             j.pagesMono = 20;
         },
         mono, JobCheck::SaddlePagesOver},
        {"saddle 48 + 20 on the multi entry",
         [](J j) {
             j.form = ProductForm::SaddleStitched;
             j.pagesMulti = 48;
             j.pagesMono = 20;
         },
         multi, JobCheck::SaddlePagesOver},
        {"saddle 48 + 16",
         [](J j) {
             j.form = ProductForm::SaddleStitched;
             j.pagesMulti = 48;
             j.pagesMono = 16;
         },
         mono, JobCheck::Accepted},
        {"paperback 48 + 20",
         [](J j) {
             // The same 68 pages pass on the paperback form, so the limit is tied to saddle
             // stitching.
             j.pagesMulti = 48;
             j.pagesMono = 20;
         },
         mono, JobCheck::Accepted},
        {"run 0", [](J) {}, run, JobCheck::RunZero},
        {"run 1", [](J j) { j.run = 1; }, run, JobCheck::Accepted},
        {"gold 598 on 大度 16开", [](J j) { j.goldArea = 598; }, gold, JobCheck::Accepted},
        {"gold 599 on 大度 16开", [](J j) { j.goldArea = 599; }, gold, JobCheck::GoldAreaOver},
        {"silver 482 on 正度 16开",
         [](J j) {
             // On 正度 16开, 482 exceeds the full area, while 481, which the next case names as equal
             // to it, is accepted.
             j.sizeStandard = SizeStandard::Just;
             j.silverArea = 482;
         },
         silver, JobCheck::SilverAreaOver},
        {"silver equal to the full area",
         [](J j) {
             j.sizeStandard = SizeStandard::Just;
             j.silverArea = 481;
         },
         silver, JobCheck::Accepted},
        {"gold 5039 on a 大度 对开 sheet",
         [](J j) {
             // On a single sheet the 对开 folio sets the limit, and 5039 is still within it.
             j.form = ProductForm::SingleSheet;
             j.folio = Folio::K2;
             j.goldArea = 5039;
         },
         gold, JobCheck::Accepted},
        {"uv over the full area of a book", [](J j) { j.uvArea = 599; }, uv, JobCheck::UvAreaOver},
        {"uv over the full area of a sheet",
         [](J j) {
             // The UV limit is not applied to a single sheet: even 100000 is accepted there, while
             // 599 on the book fails.
             j.form = ProductForm::SingleSheet;
             j.uvArea = 100000;
         },
         uv, JobCheck::Accepted},
        {"no size standard comes first",
         [](J j) {
             // With both size standard and folio missing, the run check reports the size standard,
             // and the missing choice wins even though the run is positive.
             j.sizeStandard.reset();
             j.folio.reset();
             j.run = 5;
         },
         run, JobCheck::NoSizeStandard},
        {"no folio",
         [](J j) {
             // The missing folio is reported although 4 pages would pass the page rule.
             j.folio.reset();
             j.pagesMulti = 4;
         },
         multi, JobCheck::NoFolio},
        {"no folio for an area", [](J j) { j.folio.reset(); }, gold, JobCheck::NoFolio},
    };
    // Each case begins from a new job, so changes never leak between cases.
    for (const KeypadCase& c : cases) {
        JobSpec job = SizedPaperback();
        c.change(job);
        EXPECT_EQ(c.check(job), c.expected) << c.name;
    }
}

TEST(JobChecksTest, CalculationChecksInTheirOrder) {
    // Each step removes one more choice; the reported check is always the earliest one.
    JobSpec book = testjobs::Paperback();
    // The shared worked paperback passes every calculation check before any choice is removed.
    EXPECT_EQ(CheckForCalculation(book), JobCheck::Accepted);
    // Because the changes stack, this list read backwards gives the checking order: folio, size
    // standard, cover paper origin, weight, type, inner paper origin, weight, type, plate kind,
    // cover colours. Here the folio is checked before the size standard, the reverse of the keypad
    // checks.
    const std::pair<std::function<void(JobSpec&)>, JobCheck> bookSteps[] = {
        {[](JobSpec& j) { j.coverColors.reset(); }, JobCheck::NoCoverColors},
        {[](JobSpec& j) { j.plateKind.reset(); }, JobCheck::NoPlateKind},
        {[](JobSpec& j) { j.innerPaper.type = -1; }, JobCheck::InnerPaperType},
        {[](JobSpec& j) { j.innerPaper.weight = -1; }, JobCheck::InnerPaperWeight},
        {[](JobSpec& j) { j.innerPaper.origin = -1; }, JobCheck::InnerPaperOrigin},
        {[](JobSpec& j) { j.coverPaper.type = -1; }, JobCheck::CoverPaperType},
        {[](JobSpec& j) { j.coverPaper.weight = -1; }, JobCheck::CoverPaperWeight},
        {[](JobSpec& j) { j.coverPaper.origin = -1; }, JobCheck::CoverPaperOrigin},
        {[](JobSpec& j) { j.sizeStandard.reset(); }, JobCheck::NoSizeStandard},
        {[](JobSpec& j) { j.folio.reset(); }, JobCheck::NoFolio},
    };
    for (const auto& [change, expected] : bookSteps) {
        change(book);
        EXPECT_EQ(CheckForCalculation(book), expected) << MessageText(expected);
    }

    // For a single sheet, the cover colour and cover paper fields hold the sheet's choices, so
    // clearing them yields the sheet messages.
    JobSpec sheet = testjobs::SingleSheet();
    // Out-of-table values count as unchosen just like -1. Type 4, weight index 12 (which
    // PaperWeightGrams maps to 0) and origin 2 each produce the matching message.
    const std::pair<std::function<void(JobSpec&)>, JobCheck> sheetSteps[] = {
        {[](JobSpec& j) { j.coverColors.reset(); }, JobCheck::NoSheetColors},
        {[](JobSpec& j) { j.plateKind.reset(); }, JobCheck::NoPlateKind},
        {[](JobSpec& j) { j.coverPaper.type = 4; }, JobCheck::SheetPaperType},
        {[](JobSpec& j) { j.coverPaper.weight = 12; }, JobCheck::SheetPaperWeight},
        {[](JobSpec& j) { j.coverPaper.origin = 2; }, JobCheck::SheetPaperOrigin},
    };
    for (const auto& [change, expected] : sheetSteps) {
        change(sheet);
        EXPECT_EQ(CheckForCalculation(sheet), expected) << MessageText(expected);
    }
}

TEST(JobChecksTest, WithoutPrintingOnlyFolioAndSizeAreNeeded) {
    JobSpec job = SizedPaperback();
    // With design alone and no printing, paper, plate and colours may stay unset, and the sized
    // paperback is accepted.
    job.doDesign = true;
    EXPECT_EQ(CheckForCalculation(job), JobCheck::Accepted);
}

} // namespace
} // namespace varokin::pricing
