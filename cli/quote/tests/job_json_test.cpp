/*
 * Checks how JobFromJsonText reads a job and how JobToJson writes one. Each choice may be given as
 * an index or as its caption, and both forms must give the same JobSpec. Absent keys and nulls
 * leave the default value in place. Every refused value must produce an error that names the key
 * and, where there is one, the allowed range or list of captions. The last test writes a job with
 * many non-default fields and reads it back to an equal JobSpec, so the writer and the reader must
 * agree on every field that is set.
 */
#include "cli/quote/job_json.h"

#include <gtest/gtest.h>
#include <string>

namespace varokin::quotecli {
namespace {

using namespace varokin::pricing;

// Both texts describe the same paperback, so every caption here must resolve to exactly the index
// written in the other text; for example, cover weight "157" must be index 7 and inner weight
// "90g" must be index 3, or the equality below fails.
TEST(JobJsonTest, IndicesAndCaptionsGiveTheSameJob) {
    const JobReadResult byIndex = JobFromJsonText(R"({
        "form": 0, "sizeStandard": 0, "folio": 4, "doDesign": true, "doPlates": true,
        "doPrinting": true, "coverColors": 0, "lamination": 1, "binding": 1, "innerMulti": 1,
        "pagesMulti": 64, "coverPaper": {"origin": 0, "weight": 7, "type": 0},
        "innerPaper": {"origin": 1, "weight": 3, "type": 2}, "plateKind": 0, "run": 3000})");
    const JobReadResult byCaption = JobFromJsonText(R"({
        "form": "平装本", "sizeStandard": "大度", "folio": "16", "doDesign": true,
        "doPlates": true, "doPrinting": true, "coverColors": "4+0", "lamination": "光胶",
        "binding": "有线胶装", "innerMulti": "4+4", "pagesMulti": 64,
        "coverPaper": {"origin": "进口", "weight": "157", "type": "铜版"},
        "innerPaper": {"origin": "国产", "weight": "90g", "type": "胶版"},
        "plateKind": "PS版印刷", "run": 3000})");
    ASSERT_TRUE(byIndex.Ok()) << byIndex.error;
    ASSERT_TRUE(byCaption.Ok()) << byCaption.error;
    EXPECT_EQ(byIndex.job, byCaption.job);
    // Folio index 4 and folio caption "16" must both land on K16.
    EXPECT_EQ(byIndex.job.folio, Folio::K16);
    // PaperChoice holds origin, weight and type in that order: inner paper 1, 3, 2.
    EXPECT_EQ(byIndex.job.innerPaper, (PaperChoice{1, 3, 2}));
}

TEST(JobJsonTest, MissingKeysAndNullsGiveAFreshJob) {
    const JobReadResult empty = JobFromJsonText("{}");
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(empty.job, JobSpec{});
    // A weight of -1 counts as no weight, since this job must equal a default JobSpec just as the
    // nulls do.
    const JobReadResult nulls = JobFromJsonText(
        R"({"form":null,"lamination":null,"run":null,"withTax":null,"coverPaper":null,
            "innerPaper":{"origin":null,"weight":-1}})");
    ASSERT_TRUE(nulls.Ok()) << nulls.error;
    EXPECT_EQ(nulls.job, JobSpec{});
}

// The form caption has spaces around and between its characters and must still read as
// SingleSheet, so spaces inside a caption are ignored when it is matched.
TEST(JobJsonTest, OtherCaptionsAreAccepted) {
    const JobReadResult r = JobFromJsonText(
        R"({"form":" 单  张 ","folio":"对开","uv":"满版UV","innerMono":"2+2",
            "monoPlateKind":"文字制版","plateKind":"CTP","binding":"无线胶装","lamination":"哑胶"})");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.job.form, ProductForm::SingleSheet);
    EXPECT_EQ(r.job.folio, Folio::K2);
    EXPECT_EQ(r.job.uv, UvKind::Full);
    EXPECT_EQ(r.job.innerMono, InnerMonoColors::C2_2);
    EXPECT_EQ(r.job.monoPlateKind, MonoPlateKind::TextOnly);
    EXPECT_EQ(r.job.plateKind, PlateKind::CTP);
    EXPECT_EQ(r.job.binding, Binding::GlueOnly);
    EXPECT_EQ(r.job.lamination, Lamination::Matt);
}

// Each case is checked by searching for every listed fragment in the error, so the rest of the
// wording and the order of the fragments may change freely.
TEST(JobJsonTest, BadValuesNameTheKeyAndWhatIsAllowed) {
    struct Case {
        const char* json;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {R"({"colour": 1})", {"key \"colour\"", "unknown key", "coverColors"}},
        {R"({"form": 4})", {"key \"form\"", "out of range", "0-3", "\"平装本\""}},
        {R"({"folio": -1})", {"key \"folio\"", "0-6"}},
        {R"({"folio": 1.5})", {"key \"folio\"", "1.5"}},
        {R"({"coverColors": "4+2"})", {"key \"coverColors\"", "\"4+2\"", "\"6+6\""}},
        {R"({"lamination": true})", {"key \"lamination\"", "expected an index or a caption"}},
        {R"({"doDesign": 1})", {"key \"doDesign\"", "true or false"}},
        {R"({"run": "3000"})", {"key \"run\"", "whole number 0-9999999"}},
        {R"({"run": 10000000})", {"key \"run\"", "out of range", "0-9999999"}},
        {R"({"pagesMulti": -4})", {"key \"pagesMulti\"", "out of range"}},
        {R"({"goldArea": 2.5})", {"key \"goldArea\"", "whole number"}},
        {R"({"coverPaper": 3})", {"key \"coverPaper\"", "origin"}},
        {R"({"coverPaper": {"weight": 12}})",
         {"key \"coverPaper.weight\"", "-1", "0-11", "\"300\""}},
        {R"({"innerPaper": {"kind": 1}})", {"key \"innerPaper.kind\"", "origin, weight, type"}},
        {R"({"innerPaper": {"type": "纸"}})", {"key \"innerPaper.type\"", "\"蒙肯\""}},
        {R"({"goldStamping": true, "silverStamping": true})", {"goldStamping", "silverStamping"}},
        {R"([1])", {"JSON object"}},
        {R"({"run": 1,})", {"invalid JSON", "line 1"}},
    };
    // ASSERT_FALSE ends the test at the first job that is wrongly accepted, before its error text
    // is searched.
    for (const Case& c : cases) {
        const JobReadResult r = JobFromJsonText(c.json);
        ASSERT_FALSE(r.Ok()) << c.json;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.error.find(m), std::string::npos) << c.json << " -> " << r.error;
    }
}

// Covers values that the other tests never set, such as a weight of -1 inside a paper object and
// otherAmount at 9999999, the top of the whole-number range.
TEST(JobJsonTest, WrittenJobsReadBack) {
    JobSpec job;
    job.form = ProductForm::Hardcover;
    job.folio = Folio::K64;
    job.coverColors = ColorScheme::C6_5;
    job.uv = UvKind::Partial;
    job.innerMono = InnerMonoColors::C1_1;
    job.monoPlateKind = MonoPlateKind::TextOnly;
    job.coverPaper = {1, -1, 3};
    job.otherAmount = 9999999;
    job.withTax = true;
    const JobReadResult back = JobFromJsonText(JobToJson(job));
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.job, job);
}

} // namespace
} // namespace varokin::quotecli
