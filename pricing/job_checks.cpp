/*
 * Turns a JobSpec into the first JobCheck it fails, and maps each JobCheck to its message text and
 * icon. The keypad checks for pages, run and area each begin with CheckSizeAndFolio, so a missing
 * size standard or folio is reported before the number itself. The calculation path,
 * CheckForCalculation, instead runs CheckFolioAndSize and then, only when printing is chosen, the
 * papers, plate kind and colours. Every check returns at its first failure, so the order of the
 * tests decides which single message is shown. The job is only read, never changed.
 */
#include "pricing/job_checks.h"

#include <cstdint>

namespace varokin::pricing {

namespace {

// Applies only to saddle-stitched jobs and bounds the sum of both inner page counts; 64 itself is
// accepted.
constexpr std::int32_t kSaddleStitchMaxPages = 64;

// An enumeration value outside its declared range counts as not chosen.
template <class Enum> bool Chosen(const std::optional<Enum>& value, int count) {
    // A set optional is tested against 0..count-1 through its integer value, so a cast-in value
    // such as 7 for the folio is rejected as if nothing were chosen.
    return value && static_cast<int>(*value) >= 0 && static_cast<int>(*value) < count;
}

bool ValidPageCount(std::int32_t pages) {
    // Zero and negative counts fail, even -4 whose remainder is 0; e.g. 6 fails with remainder 2,
    // while 8 passes.
    return pages > 0 && pages % 4 == 0;
}

// Size standard first, then folio: the order in which a number entry asks for them.
JobCheck CheckSizeAndFolio(const JobSpec& job) {
    if (!Chosen(job.sizeStandard, kSizeStandardCount))
        return JobCheck::NoSizeStandard;
    if (!Chosen(job.folio, kFolioCount))
        return JobCheck::NoFolio;
    return JobCheck::Accepted;
}

JobCheck CheckSaddlePages(const JobSpec& job) {
    // Widened to 64 bits before adding, so two large int32 counts cannot overflow; e.g. 48 multi +
    // 20 mono = 68 exceeds 64. A job without a form never equals SaddleStitched, so it skips the
    // limit.
    const auto total = static_cast<std::int64_t>(job.pagesMulti) + job.pagesMono;
    if (job.form == ProductForm::SaddleStitched && total > kSaddleStitchMaxPages)
        return JobCheck::SaddlePagesOver;
    return JobCheck::Accepted;
}

// The three results CheckPaper returns for a bad origin, weight or type, letting one function
// serve sheet, cover and inner paper.
struct PaperChecks {
    JobCheck origin, weight, type;
};

// Tests origin, then weight, then type, and reports only the first one outside its range;
// kPaperNotChosen (-1) fails the lower bound.
JobCheck CheckPaper(const PaperChoice& paper, const PaperChecks& checks) {
    if (paper.origin < 0 || paper.origin >= kPaperOriginCount)
        return checks.origin;
    if (paper.weight < 0 || paper.weight >= kPaperWeightCount)
        return checks.weight;
    if (paper.type < 0 || paper.type >= kPaperTypeCount)
        return checks.type;
    return JobCheck::Accepted;
}

} // namespace

// Every enumerator has a case; the return after the switch is reached only by a value cast in from
// outside the enumeration.
std::string_view MessageText(JobCheck check) {
    switch (check) {
    case JobCheck::Accepted:
        return "";
    case JobCheck::NoSizeStandard:
        return "未选择大正度!";
    case JobCheck::NoFolio:
        return "未选择开度!";
    case JobCheck::PagesMulti4x4:
        return "4+4色P数须为4的倍数!";
    case JobCheck::PagesMulti5x5:
        return "5+5色P数须为4的倍数!";
    case JobCheck::PagesMulti6x6:
        return "6+6色P数须为4的倍数!";
    case JobCheck::PagesMono1x1:
        return "1+1色P数须为4的倍数!";
    case JobCheck::PagesMono2x2:
        return "2+2色P数须为4的倍数!";
    case JobCheck::SaddlePagesOver:
        return "内页P数最好不大于64P!";
    case JobCheck::RunZero:
        return "印数不能为0!";
    case JobCheck::GoldAreaOver:
        return "烫金面积超出了满版面积!";
    case JobCheck::SilverAreaOver:
        return "烫银面积超出了满版面积!";
    case JobCheck::UvAreaOver:
        return "局部UV超出了满版面积!";
    case JobCheck::SheetPaperOrigin:
        return "未选择单张纸张进口或国产!";
    case JobCheck::SheetPaperWeight:
        return "未选择单张纸张克重!";
    case JobCheck::SheetPaperType:
        return "未选择单张纸张类型!";
    case JobCheck::CoverPaperOrigin:
        return "未选择封面纸张进口或国产!";
    case JobCheck::CoverPaperWeight:
        return "未选择封面纸张克重!";
    case JobCheck::CoverPaperType:
        return "未选择封面纸张类型!";
    case JobCheck::InnerPaperOrigin:
        return "未选择内页纸张进口或国产!";
    case JobCheck::InnerPaperWeight:
        return "未选择内页纸张克重!";
    case JobCheck::InnerPaperType:
        return "未选择内页纸张类型!";
    case JobCheck::NoPlateKind:
        return "未选择PS或CTP版!";
    case JobCheck::NoSheetColors:
        return "未选择单张颜色!";
    case JobCheck::NoCoverColors:
        return "未选择封面颜色!";
    case JobCheck::AmountOutOfRange:
        return "金额超出范围, 请检查单价!";
    }
    return "";
}

// Everything not listed, Accepted and the missing-choice checks included, takes the information
// icon.
MessageIcon MessageIconOf(JobCheck check) {
    switch (check) {
    case JobCheck::PagesMulti4x4:
    case JobCheck::PagesMulti5x5:
    case JobCheck::PagesMulti6x6:
    case JobCheck::PagesMono1x1:
    case JobCheck::PagesMono2x2:
    case JobCheck::SaddlePagesOver:
    case JobCheck::RunZero:
    case JobCheck::GoldAreaOver:
    case JobCheck::SilverAreaOver:
    case JobCheck::UvAreaOver:
    case JobCheck::AmountOutOfRange:
        return MessageIcon::Exclamation;
    default:
        return MessageIcon::Information;
    }
}

JobCheck CheckPagesMulti(const JobSpec& job) {
    if (const JobCheck c = CheckSizeAndFolio(job); c != JobCheck::Accepted)
        return c;
    // The message names the chosen multicolour scheme; None and C4_4 both fall to the default and
    // give the 4+4 message.
    if (!ValidPageCount(job.pagesMulti)) {
        switch (job.innerMulti) {
        case InnerMultiColors::C5_5:
            return JobCheck::PagesMulti5x5;
        case InnerMultiColors::C6_6:
            return JobCheck::PagesMulti6x6;
        default:
            return JobCheck::PagesMulti4x4;
        }
    }
    // Only a valid page count reaches the saddle-stitch limit, so a bad count and an excess total
    // are never reported together.
    return CheckSaddlePages(job);
}

JobCheck CheckPagesMono(const JobSpec& job) {
    if (const JobCheck c = CheckSizeAndFolio(job); c != JobCheck::Accepted)
        return c;
    // Any innerMono other than C2_2, None included, gives the 1+1 message.
    if (!ValidPageCount(job.pagesMono))
        return job.innerMono == InnerMonoColors::C2_2 ? JobCheck::PagesMono2x2
                                                      : JobCheck::PagesMono1x1;
    return CheckSaddlePages(job);
}

JobCheck CheckRun(const JobSpec& job) {
    if (const JobCheck c = CheckSizeAndFolio(job); c != JobCheck::Accepted)
        return c;
    // Zero and negative runs fail; 1 is the least run accepted.
    return job.run >= 1 ? JobCheck::Accepted : JobCheck::RunZero;
}

JobCheck CheckArea(const JobSpec& job, AreaKind which) {
    if (const JobCheck c = CheckSizeAndFolio(job); c != JobCheck::Accepted)
        return c;
    // Both optionals are known to be set and in range here, since CheckSizeAndFolio returned
    // Accepted. E.g. 大度 16开 gives 598.5, so a gold area of 598 passes and 599 gives GoldAreaOver.
    const double limit = FullArea(*job.sizeStandard, *job.folio);
    switch (which) {
    case AreaKind::Gold:
        return job.goldArea <= limit ? JobCheck::Accepted : JobCheck::GoldAreaOver;
    case AreaKind::Silver:
        return job.silverArea <= limit ? JobCheck::Accepted : JobCheck::SilverAreaOver;
    case AreaKind::Uv:
        // A single sheet skips only the partial-UV limit; its gold and silver areas are still
        // limited.
        if (IsSingleSheet(job))
            return JobCheck::Accepted;
        return job.uvArea <= limit ? JobCheck::Accepted : JobCheck::UvAreaOver;
    }
    // Reached only by an AreaKind value outside its three enumerators.
    return JobCheck::Accepted;
}

// The same two tests as CheckSizeAndFolio with folio first, so when both are missing the
// calculation reports NoFolio while the keypad reports NoSizeStandard.
JobCheck CheckFolioAndSize(const JobSpec& job) {
    if (!Chosen(job.folio, kFolioCount))
        return JobCheck::NoFolio;
    if (!Chosen(job.sizeStandard, kSizeStandardCount))
        return JobCheck::NoSizeStandard;
    return JobCheck::Accepted;
}

JobCheck CheckPapers(const JobSpec& job) {
    // A single sheet keeps its paper in coverPaper; only that is checked, with the sheet messages,
    // and innerPaper is ignored.
    if (IsSingleSheet(job))
        return CheckPaper(job.coverPaper, {JobCheck::SheetPaperOrigin, JobCheck::SheetPaperWeight,
                                           JobCheck::SheetPaperType});
    const JobCheck cover =
        CheckPaper(job.coverPaper, {JobCheck::CoverPaperOrigin, JobCheck::CoverPaperWeight,
                                    JobCheck::CoverPaperType});
    if (cover != JobCheck::Accepted)
        return cover;
    // The inner paper is examined only after the cover paper passes.
    return CheckPaper(job.innerPaper, {JobCheck::InnerPaperOrigin, JobCheck::InnerPaperWeight,
                                       JobCheck::InnerPaperType});
}

JobCheck CheckPlateKind(const JobSpec& job) {
    return Chosen(job.plateKind, kPlateKindCount) ? JobCheck::Accepted : JobCheck::NoPlateKind;
}

JobCheck CheckCoverColors(const JobSpec& job) {
    if (Chosen(job.coverColors, kColorSchemeCount))
        return JobCheck::Accepted;
    // The same coverColors field serves both forms; only the message differs.
    return IsSingleSheet(job) ? JobCheck::NoSheetColors : JobCheck::NoCoverColors;
}

JobCheck CheckForCalculation(const JobSpec& job) {
    if (const JobCheck c = CheckFolioAndSize(job); c != JobCheck::Accepted)
        return c;
    // Without printing, papers, plate kind and colours are not needed, so the job passes once
    // folio and size standard are chosen.
    if (!job.doPrinting)
        return JobCheck::Accepted;
    if (const JobCheck c = CheckPapers(job); c != JobCheck::Accepted)
        return c;
    if (const JobCheck c = CheckPlateKind(job); c != JobCheck::Accepted)
        return c;
    return CheckCoverColors(job);
}

} // namespace varokin::pricing
