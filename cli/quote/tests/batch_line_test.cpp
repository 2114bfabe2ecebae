#include "cli/quote/batch_line.h"
#include "cli/quote/job_json.h"
#include "pricing/tests/worked_jobs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin::quotecli {
namespace {

using namespace std::string_literals;

// A batch line, and what the full reader must make of it.
struct Line {
    std::string text;
    bool valid;
    bool mayDefer = false; // valid, yet the fast reader may leave it to the full reader
};

std::string Nested(int depth) {
    return R"({"coverPaper":{"origin":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

std::vector<Line> Lines() {
    using pricing::testjobs::Paperback;
    using pricing::testjobs::SingleSheet;
    return {
        // Jobs.
        {JobToJson(Paperback(3000)), true},
        {JobToJson(SingleSheet(20000)), true},
        {"{}", true},
        {R"(  {"run" : 5 , "form":0}  )"s + "\t", true},
        {R"({"form":"\u5e73\u88c5\u672c","\u0066olio":"16\u5f00","uv":"\u6ee1\u7248UV"})", true},
        {R"({"form":" 单  张 ","coverColors":"6+6","plateKind":"CTP","lamination":"哑胶"})", true},
        {R"({"run":1e3,"pagesMulti":64E0,"folio":4.0,"goldArea":0.0e5,"uvArea":-0,"otherAmount":9999999})",
         true},
        {R"({"run":2999.99999999999999999999,"goldArea":1000.000000000000000000000000001})", true},
        {R"({"pagesMulti":)" + std::string(60, '0').insert(0, "1") + "e-60,\"uvArea\":-0.0}", true},
        {R"({"run":1E-400})", true, true},
        {R"({"form":null,"lamination":null,"run":null,"withTax":null,"coverPaper":null,
             "innerPaper":{"weight":"300g","origin":null,"type":-1}})",
         true},
        {R"({"coverPaper":{"type":3,"origin":1}})", true},
        {R"({"withTax":true,"form":2,"singleSided":false,"monoPlateKind":"纯文字制版"})", true},
        {"\xEF\xBB\xBF{\"run\":1}", true, true},
        // Numbers a job does not take.
        {R"({"run":1e400})", false},
        {R"({"run":18446744073709551616})", false},
        {R"({"run":-9223372036854775809})", false},
        {R"({"run":10000000})", false},
        {R"({"run":-1})", false},
        {R"({"run":2.5})", false},
        {R"({"folio":1.5})", false},
        {R"({"form":88888888888.)" + std::string(160, '8') + "}", false},
        // Duplicate keys, also behind an escape or in the paper object.
        {R"({"run":1,"run":1})", false},
        {R"({"run":1,"form":0,"\u0072un":1})", false},
        {R"({"coverPaper":{"origin":0,"origin":0}})", false},
        {R"({"coverPaper":{"origin":0,"type":0,"weight":0,"type":0}})", false},
        // Unknown keys, wrong types, whole-job rules.
        {R"({"run":1,"sheet":{"Company":"x"}})", false},
        {R"({"colour":1})", false},
        {R"({"coverPaper":{"kind":1}})", false},
        {R"({"doDesign":1})", false},
        {R"({"run":"3000"})", false},
        {R"({"form":true})", false},
        {R"({"form":"\ud83d\ude00"})", false},
        {R"({"form":"\u0000"})", false},
        {R"({"run":[1]})", false},
        {R"({"coverPaper":[0,1,2]})", false},
        {R"({"coverPaper":{"origin":{"x":0}}})", false},
        {R"({"goldStamping":true,"silverStamping":true})", false},
        {Nested(70), false},
        {"[1]", false},
        {R"("x")", false},
        {"null", false},
        // Not JSON.
        {"", false},
        {"{", false},
        {R"({"run":1)", false},
        {R"({"run":1,})", false},
        {R"({"run":1}{})", false},
        {R"({"run":1} x)", false},
        {R"({"run":1}})", false},
        {R"({"run" 1})", false},
        {R"({"run":1 "form":0})", false},
        {R"({"run":01})", false},
        {R"({"run":1.})", false},
        {R"({"run":1e})", false},
        {R"({"run":+1})", false},
        {R"({"run":NaN})", false},
        {R"({"withTax":tru})", false},
        {R"({"withTax":nul})", false},
        {R"({"withTax":truex})", false},
        {"{\"form\":\"a\tb\"}", false},
        {"{\"ru\nn\":1}", false},
        {R"({"form":"\x"})", false},
        {R"({"form":"\ud800"})", false},
        {"{\"form\":\"\xC0\xAF\"}", false},
        {"{\"form\":\"\xE5\xB9\"}", false},
        {"{\"run\":1}\0"s, false},
        {"{\"run\":1\0}"s, false},
    };
}

// The fast reader never takes a line the full reader refuses, takes every ordinary job, and
// gives the same job; Read gives exactly the full reader's job and message for every line.
TEST(BatchLineTest, AgreesWithTheFullReader) {
    BatchLineReader reader; // one reader for all lines, as in a batch: nothing leaks between them
    std::vector<Line> lines = Lines();
    const std::vector<Line> reversed(lines.rbegin(), lines.rend());
    lines.insert(lines.end(), reversed.begin(), reversed.end());
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        const JobReadResult full = JobFromJsonText(line.text);
        EXPECT_EQ(full.Ok(), line.valid) << full.error;

        const std::optional<pricing::JobSpec> fast = reader.ReadFast(line.text);
        if (fast) {
            EXPECT_TRUE(full.Ok());
            EXPECT_EQ(*fast, full.job);
        } else {
            EXPECT_FALSE(full.Ok() && !line.mayDefer) << "a valid job left to the full reader";
        }

        const JobReadResult read = reader.Read(line.text);
        EXPECT_EQ(read.error, full.error);
        EXPECT_EQ(read.job, full.job);
    }
}

} // namespace
} // namespace varokin::quotecli
