/*
 * Tests the JobSpec defaults and the lookup helpers that turn enum values and table indices into
 * captions, names, counts and areas.
 */
#include "pricing/jobspec.h"

#include <gtest/gtest.h>

namespace varokin::pricing {
namespace {

// A fresh job has every optional choice empty, both papers at the -1 triple and a zero run, and it
// is not a single sheet.
TEST(JobSpecTest, AFreshJobHasNothingChosen) {
    const JobSpec job;
    EXPECT_FALSE(job.form || job.sizeStandard || job.folio || job.coverColors || job.plateKind ||
                 job.monoPlateKind);
    EXPECT_EQ(job.coverPaper, (PaperChoice{-1, -1, -1}));
    EXPECT_EQ(job.innerPaper, (PaperChoice{-1, -1, -1}));
    EXPECT_EQ(job.run, 0);
    EXPECT_FALSE(IsSingleSheet(job));
}

// Grid captions and job-line names differ in spacing and characters, and the weight caption lacks
// the g suffix. Out-of-range values give no caption.
TEST(JobSpecTest, CaptionsDifferBetweenGridAndJobLine) {
    EXPECT_EQ(Caption(ProductForm::SingleSheet), "单  张");
    EXPECT_EQ(ProductFormName(ProductForm::SingleSheet), "单张");
    EXPECT_EQ(Caption(ProductForm::SaddleStitched), "骑马订");
    EXPECT_EQ(ProductFormName(ProductForm::SaddleStitched), "骑马钉");
    EXPECT_EQ(Caption(Folio::K8), " 8");
    EXPECT_EQ(FolioName(Folio::K8), "8开");
    EXPECT_EQ(Caption(Folio::K2), "对开");
    EXPECT_EQ(PaperWeightCaption(7), "157");
    EXPECT_EQ(PaperWeightName(7), "157g");
    EXPECT_EQ(Caption(Lamination::None), "");
    EXPECT_EQ(Caption(static_cast<ColorScheme>(11)), "");
    EXPECT_EQ(PaperTypeCaption(-1), "");
}

// Paper weight indices 0 to 11 map to grams. Index 12 and the unlisted folio value 7 both give 0
// rather than failing.
TEST(JobSpecTest, SizesOfFoliosAndPapers) {
    EXPECT_EQ(FolioNumber(Folio::K2), 2);
    EXPECT_EQ(FolioNumber(Folio::K12), 12);
    EXPECT_EQ(FolioNumber(Folio::K64), 64);
    EXPECT_DOUBLE_EQ(FullArea(SizeStandard::Big, Folio::K16), 598.5);
    EXPECT_DOUBLE_EQ(FullArea(SizeStandard::Just, Folio::K2), 3952);
    EXPECT_EQ(FullArea(SizeStandard::Just, static_cast<Folio>(7)), 0);
    EXPECT_EQ(PaperWeightGrams(0), 60);
    EXPECT_EQ(PaperWeightGrams(11), 300);
    EXPECT_EQ(PaperWeightGrams(12), 0);
    EXPECT_EQ(kGridFolioOrder[0], Folio::K16);
    EXPECT_EQ(kGridFolioOrder[4], Folio::K2);
}

} // namespace
} // namespace varokin::pricing
