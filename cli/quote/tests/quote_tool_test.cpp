/*
 * Drives the quote tool through RunQuoteTool with in-memory streams and checks exit statuses, text
 * and JSON output, error messages and the files written; the last test does the same through the
 * installed program and a shell. Each fixture test gets its own temporary folder, made by mkdtemp
 * in SetUp and removed with everything in it by TearDown; WriteJob writes job files into that
 * folder. Jobs are built by Paperback, which starts from the paperback example with its cover
 * colours left out, so it stops at the cover-colour check until kCover adds the colours back.
 * Failed output is simulated by the FullDisk stream buffer in-process, and by /dev/full for the
 * program.
 */
#include "cli/quote/json.h"
#include "cli/quote/quote_tool.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"
#include "pricing/price_table.h"
#include "pricing/quote_result.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace varokin::quotecli {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// True when the build uses AddressSanitizer, detected through GCC's macro or through Clang's
// __has_feature; the memory-limit case in the program test is skipped then.
constexpr bool kBuiltWithAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBuiltWithAddressSanitizer = true;
#else
constexpr bool kBuiltWithAddressSanitizer = false;
#endif
#else
constexpr bool kBuiltWithAddressSanitizer = false;
#endif

namespace fs = std::filesystem;

// Example jobs are read in place from the source tree; the trailing slash lets a file name be
// appended directly.
const std::string kExamples = std::string(VAROKIN_SOURCE_DIR) + "/examples/";

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class QuoteToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in the buffer itself, which is why it gets the string's
        // writable data(); it returns null when it fails.
        std::string pattern = (fs::temp_directory_path() / "vk-quote-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps teardown from throwing; if removal fails, the folder is
        // simply left behind.
        fs::remove_all(dir, ignored);
    }

    // The tool runs in this process; input is what "-" and --batch read. The returned status is
    // the tool's exit status.
    static ToolRun Quote(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = RunQuoteTool(args, in, out, err);
        return {status, out.str(), err.str()};
    }

    // EXPECT rather than ASSERT, because this helper returns a value. Writing an existing name
    // again replaces that file, which is how one "job.json" serves many cases.
    std::string WriteJob(const std::string& name, const std::string& json) {
        const fs::path path = dir / name;
        EXPECT_EQ(WriteFileAtomically(path, json), WriteStatus::Ok);
        return path.string();
    }

    fs::path dir;
};

// A parse failure is reported together with the text, but the test goes on with whatever value the
// parser left.
json::Value ParseJson(const std::string& text) {
    const json::ParseResult r = json::Parse(text);
    EXPECT_TRUE(r.Ok()) << r.error << "\n" << text;
    return r.value;
}

// The paperback example without cover colours, with some keys replaced or added:
// Paperback({{"run", "0"}}) prices 0 copies.
std::string Paperback(std::vector<std::pair<std::string, std::string>> changes = {}) {
    // Values are raw JSON text, so "null" becomes JSON null and a string must carry its own
    // quotes. A change whose key is already present overwrites it in place; any other change is
    // appended, so {{"run","0"}} replaces run and {kCover} adds coverColors.
    std::vector<std::pair<std::string, std::string>> keys{
        {"form", "0"},
        {"sizeStandard", "0"},
        {"folio", "4"},
        {"doDesign", "true"},
        {"doPlates", "true"},
        {"doPrinting", "true"},
        {"lamination", "1"},
        {"binding", "1"},
        {"innerMulti", "1"},
        {"pagesMulti", "64"},
        {"plateKind", "0"},
        {"run", "3000"},
        {"coverPaper", R"({"origin":0,"weight":7,"type":0})"},
        {"innerPaper", R"({"origin":1,"weight":3,"type":2})"}};
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& key : keys)
            if (key.first == change.first) {
                key.second = change.second;
                replaced = true;
            }
        if (!replaced)
            keys.push_back(change);
    }
    std::string json = "{";
    for (const auto& [key, value] : keys)
        json += (json.size() > 1 ? "," : "") + json::Quote(key) + ":" + value;
    return json + "}";
}
// Cover colour index 0 gets a job past the cover-colour check.
const std::pair<std::string, std::string> kCover{"coverColors", "0"};

TEST_F(QuoteToolTest, TheExamplePaperbackPricesTo42276) {
    const ToolRun r = Quote({kExamples + "paperback.json"});
    EXPECT_EQ(r.status, kExitPriced) << r.err;
    // The first line of output, up to the first 合计, is the cost breakdown.
    EXPECT_EQ(r.out.substr(0, r.out.find("合计")),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0\n");
    for (const char* line :
         {"\n合计:42276元,单价:14.092元\n", "\n版式设计费: 20700元\n", "\n  封面设计: 1500元\n",
          "\n  封面纸张: 549.186元\n", "\n  封面用纸: 0.825令\n", "\n  内页印版: 32块\n",
          "\n材料费: 6441.846元\n", "\n合计: 42276.846元\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The saddle-stitch cost is zero for this job, so its line must not be printed at all.
    EXPECT_EQ(r.out.find("骑马订"), std::string::npos) << "zero lines are left out";
    EXPECT_EQ(r.err, "");
}

TEST_F(QuoteToolTest, TheExampleSingleSheetPricesTo20801) {
    const ToolRun r = Quote({kExamples + "single-sheet.json"});
    EXPECT_EQ(r.status, kExitPriced) << r.err;
    EXPECT_NE(r.out.find("\n合计:20801元,单价:1.04元\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  裁切: 133.333元\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  CTP版: 900元\n"), std::string::npos) << r.out;
}

// The result object carries every quote field at full precision, in QuoteFieldNames order. The
// headline numbers are cut, not rounded: GrandTotal 42276.846 gives grandTotalYuan 42276, and
// 42276 / 3000 gives unitPrice 14.092.
TEST_F(QuoteToolTest, JsonCarriesEveryFieldAtFullPrecision) {
    const ToolRun r = Quote({"--json", kExamples + "paperback.json"});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    const json::Value v = ParseJson(r.out);
    EXPECT_EQ(v.Find("message")->type, json::Type::Null);
    EXPECT_EQ(v.Find("unitPrice")->number, 14.092);
    EXPECT_EQ(v.Find("grandTotalYuan")->number, 42276);
    const json::Value* result = v.Find("result");
    ASSERT_EQ(result->object.size(), pricing::kQuoteFieldCount);
    for (std::size_t i = 0; i < pricing::kQuoteFieldCount; ++i)
        EXPECT_EQ(result->object[i].name, pricing::QuoteFieldNames()[i]);
    EXPECT_NEAR(result->Find("GrandTotal")->number, 42276.846, 1e-9);
    EXPECT_NEAR(result->Find("CoverPaperCost")->number, 549.186, 1e-9);
}

TEST_F(QuoteToolTest, ChecksStopWithTheirMessage) {
    struct Case {
        std::string job;
        std::string message;
    };
    // The first case has no cover colours; each other case adds them and changes one key so that
    // exactly one check trips. Text output is the message alone; JSON output gives the message, a
    // null unitPrice and a grandTotalYuan of 0.
    const Case cases[] = {
        {Paperback(), "未选择封面颜色!"},
        {Paperback({kCover, {"pagesMulti", "6"}}), "4+4色P数须为4的倍数!"},
        {Paperback({kCover, {"run", "0"}}), "印数不能为0!"},
        {Paperback({kCover, {"goldStamping", "true"}, {"goldArea", "599"}}),
         "烫金面积超出了满版面积!"},
        {Paperback({kCover, {"uv", "1"}, {"uvArea", "599"}}), "局部UV超出了满版面积!"},
        {Paperback({kCover, {"form", "2"}, {"innerMono", "1"}, {"pagesMono", "4"}}),
         "内页P数最好不大于64P!"},
        {Paperback({kCover, {"plateKind", "null"}}), "未选择PS或CTP版!"},
        {Paperback({kCover, {"sizeStandard", "null"}}), "未选择大正度!"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteJob("job.json", c.job);
        const ToolRun text = Quote({path});
        EXPECT_EQ(text.status, kExitStopped) << c.message;
        EXPECT_EQ(text.out, c.message + "\n");
        const ToolRun js = Quote({path, "--json"});
        EXPECT_EQ(js.status, kExitStopped);
        const json::Value v = ParseJson(js.out);
        EXPECT_EQ(v.Find("message")->string, c.message);
        EXPECT_EQ(v.Find("unitPrice")->type, json::Type::Null);
        EXPECT_EQ(v.Find("grandTotalYuan")->number, 0);
    }
}

// Paperback() has no cover colours; the JSON result still holds the sums worked out before the
// stop (post-press 1455, cover paper 549.186), while GrandTotal stays 0.
TEST_F(QuoteToolTest, AStopInMaterialsStillReportsThePartialResult) {
    const ToolRun r = Quote({WriteJob("job.json", Paperback()), "--json"});
    ASSERT_EQ(r.status, kExitStopped);
    const json::Value v = ParseJson(r.out);
    const json::Value* result = v.Find("result");
    EXPECT_EQ(result->Find("PostPressTotal")->number, 1455);
    EXPECT_NEAR(result->Find("CoverPaperCost")->number, 549.186, 1e-9);
    EXPECT_EQ(result->Find("GrandTotal")->number, 0);
}

TEST_F(QuoteToolTest, NumbersNotCalledForAreNotChecked) {
    // An area without its finishing and pages without their colours are ignored, as the window
    // never asks for them.
    const ToolRun r = Quote(
        {WriteJob("job.json", Paperback({kCover, {"goldArea", "100000"}, {"pagesMono", "3"}}))});
    EXPECT_EQ(r.status, kExitPriced) << r.out << r.err;
}

// The extra amount is added to the whole: 42276 + 500 = 42776, and 42776 / 3000 = 14.2587, shown
// as 14.258, so the unit price is cut to three decimals. With tax at the default rate of 0.07,
// 42276.846 × 0.07 = 2959.38 gives 2959, and 45236 / 3000 = 15.0787 gives 15.078.
TEST_F(QuoteToolTest, ExtraAmountAndTaxAreAppliedLikeTheWindow) {
    ToolRun r = Quote({WriteJob("job.json", Paperback({kCover, {"otherAmount", "500"}}))});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    EXPECT_NE(r.out.find(",其他项目:+500,计税:0\n合计:42776元,单价:14.258元\n"), std::string::npos)
        << r.out;
    r = Quote({WriteJob("job.json", Paperback({kCover, {"withTax", "true"}}))});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    EXPECT_NE(r.out.find(",计税:2959\n合计:45236元,单价:15.078元\n"), std::string::npos) << r.out;
}

TEST_F(QuoteToolTest, BadInputExitsWith2AndSaysWhy) {
    const std::string good = kExamples + "paperback.json";
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Every bad argument, file or option must give kExitBadInput with the reason on standard error
    // and nothing at all on standard output. A file holding other INI sections, like q.his, is
    // refused as a price file.
    const Case cases[] = {
        {{(dir / "missing.json").string()}, "cannot read the job file"},
        {{WriteJob("bad.json", "{\"run\": 3000,}")}, "invalid JSON"},
        {{WriteJob("key.json", "{\"runs\": 3000}")}, "key \"runs\": unknown key"},
        {{WriteJob("type.json", "{\"withTax\": \"yes\"}")},
         "key \"withTax\": expected true or false"},
        {{WriteJob("range.json", "{\"folio\": 7}")},
         "key \"folio\": 7 is out of range; allowed: 0-6"},
        {{good, "--colour"}, "unknown option --colour"},
        {{}, "no job given"},
        {{good, good}, "only one job file"},
        {{good, "--prices", (dir / "none.ini").string()}, "cannot read the price file"},
        {{good, "--prices", WriteJob("empty.ini", "")}, "is not a price file"},
        {{good, "--prices", WriteJob("q.his", "[OperationName]\r\nOperationName=x\r\n")},
         "is not a price file"},
        {{good, "--prices", "x.ini", "--profile"}, "exclude each other"},
        {{good, "--runs", "1000,,3000"}, "--runs"},
        {{good, "--runs", "abc"}, "--runs"},
        {{good, "--batch"}, "--batch"},
        {{"--runs", "1000"}, "--runs needs a job file"},
        {{good, "--prices"}, "--prices needs a value"},
        {{good, "--json=yes"}, "--json takes no value"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Quote(c.args);
        EXPECT_EQ(r.status, kExitBadInput) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.mentions;
    }
}

TEST_F(QuoteToolTest, JobFromStandardInput) {
    // "-" takes the job from the input stream.
    const ToolRun r = Quote({"-", "--json"}, Paperback({kCover}));
    EXPECT_EQ(r.status, kExitPriced) << r.err;
    EXPECT_EQ(ParseJson(r.out).Find("grandTotalYuan")->number, 42276);
}

TEST_F(QuoteToolTest, QuantityBreaks) {
    const std::string job = kExamples + "paperback.json";
    // A space after a comma is accepted. Run 0 prints its stop message in its own row, while the
    // other runs are still priced.
    ToolRun r = Quote({job, "--runs", "1000, 3000,0"});
    EXPECT_EQ(r.status, kExitStopped); // run 0 is refused like on the keypad
    EXPECT_NE(r.out.find("印数\t合计(元)\t单价(元/册)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n3000\t42276\t14.092\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n0\t印数不能为0!\n"), std::string::npos) << r.out;

    // The --runs=value form works as well, and JSON output gives one object per run in the order
    // given.
    r = Quote({job, "--runs=3000,10000", "--json"});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    const json::Value v = ParseJson(r.out);
    const json::Value* runs = v.Find("runs");
    ASSERT_EQ(runs->array.size(), 2u);
    EXPECT_EQ(runs->array[0].Find("run")->number, 3000);
    EXPECT_EQ(runs->array[0].Find("grandTotalYuan")->number, 42276);
    EXPECT_EQ(runs->array[1].Find("run")->number, 10000);
    EXPECT_GT(runs->array[1].Find("grandTotalYuan")->number, 42276);
}

TEST_F(QuoteToolTest, BatchWritesOneLinePerJob) {
    const std::string input = Paperback({kCover}) + "\n\n" + Paperback() + "\r\n" +
                              "{\"form\": 9}\n" + Paperback({kCover, {"run", "10000"}});
    const ToolRun r = Quote({"--batch"}, input);
    // One refused line makes the whole batch exit kExitBadInput, even though the other lines were
    // priced or stopped.
    EXPECT_EQ(r.status, kExitBadInput);
    std::istringstream lines(r.out);
    std::vector<json::Value> results;
    for (std::string line; std::getline(lines, line);)
        results.push_back(ParseJson(line));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].Find("grandTotalYuan")->number, 42276);
    EXPECT_EQ(results[1].Find("message")->string, "未选择封面颜色!");
    EXPECT_EQ(results[2].Find("line")->number, 4);
    EXPECT_NE(results[2].Find("error")->string.find("key \"form\""), std::string::npos);
    EXPECT_EQ(results[3].Find("message")->type, json::Type::Null);

    // Without bad lines, one stopped job sets kExitStopped; a trailing newline, and even empty
    // input, still exits kExitPriced.
    EXPECT_EQ(Quote({"--batch"}, Paperback({kCover}) + "\n" + Paperback()).status, kExitStopped);
    EXPECT_EQ(Quote({"--batch"}, Paperback({kCover}) + "\n").status, kExitPriced);
    EXPECT_EQ(Quote({"--batch"}, "").status, kExitPriced);
}

TEST_F(QuoteToolTest, PriceFilesInAndOut) {
    // The "out" folder does not exist yet; the save must still succeed, so the tool creates it.
    const fs::path saved = dir / "out" / "prices.ini";
    ToolRun r = Quote({"--save-prices", saved.string()});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    EXPECT_EQ(r.out, "");
    pricing::PriceTable table;
    ASSERT_EQ(table.LoadFrom(saved), pricing::PriceLoadStatus::Loaded);
    EXPECT_EQ(table, pricing::PriceTable::Defaults());

    // A shop that charges half the plates and 17 % tax.
    ASSERT_EQ(WritePrivateProfileString("PsPlatePrice", "PsPlate", "25", saved), WriteStatus::Ok);
    ASSERT_EQ(WritePrivateProfileString("TaxRate", "TaxRate", "0.17", saved), WriteStatus::Ok);
    r = Quote({WriteJob("job.json", Paperback({kCover, {"withTax", "true"}})), "--prices",
               saved.string(), "--json"});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    const json::Value quote = ParseJson(r.out);
    const json::Value* result = quote.Find("result");
    EXPECT_EQ(result->Find("PlateCost")->number, 900);
    EXPECT_NEAR(result->Find("Tax")->number, (42276.846 - 900) * 0.17, 1e-6);

    r = Quote({"--prices", saved.string(), "--show-prices", "--json"});
    ASSERT_EQ(r.status, kExitPriced) << r.err;
    const json::Value shown = ParseJson(r.out);
    const json::Value* prices = shown.Find("prices");
    ASSERT_EQ(prices->array.size(), pricing::kPriceValueCount);
    // Index 119 is PsPlatePrice.PsPlate and index 131 is TaxRate.TaxRate, the same numbering that
    // the text form of --show-prices prints.
    EXPECT_EQ(prices->array[119].number, 25);
    EXPECT_EQ(prices->array[131].number, 0.17);

    r = Quote({"--show-prices"});
    EXPECT_NE(r.out.find(" 61  BookSignleColorPrice.Price1 = 30\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("131  TaxRate.TaxRate = 0.07\n"), std::string::npos) << r.out;
}

TEST_F(QuoteToolTest, AFailedSaveExitsWith1) {
    // While this guard lives, atomic writes report CannotReplace, so the save fails without the
    // disk having to fail.
    varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotReplace);
    const ToolRun r =
        Quote({kExamples + "paperback.json", "--save-prices", (dir / "p.ini").string()});
    EXPECT_EQ(r.status, kExitWriteFailed);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
    EXPECT_EQ(r.out, "");
}

TEST_F(QuoteToolTest, SavingIntoAFileThatCannotBeReadFailsAndKeepsIt) {
    const fs::path file = dir / "shop.ini";
    const std::string before = "[Extra]\r\nKeep=1\r\n";
    ASSERT_EQ(WriteFileAtomically(file, before), WriteStatus::Ok);
    // The lambda ends the unreadable scope before the file is read back. An existing file that
    // cannot be read must not be overwritten, or its other sections, such as [Extra], would be
    // lost.
    const ToolRun r = [&] {
        varokin::testing_support::ScopedUnreadable unreadable(file);
        return Quote({"--save-prices", file.string()});
    }();
    EXPECT_EQ(r.status, kExitWriteFailed);
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(file).value_or(""), before);
}

TEST_F(QuoteToolTest, ProfilePricesComeFromTheDataRootAndNothingIsWritten) {
    // VAROKIN_HOME is pointed at the temporary folder and restored at the end. A profile's prices
    // are read from userpar/<name>.ini under it.
    const char* previous = std::getenv("VAROKIN_HOME");
    const std::string saved = previous ? previous : "";
    setenv("VAROKIN_HOME", dir.c_str(), 1);
    pricing::PriceTable shop = pricing::PriceTable::Defaults();
    // Index 4 is the 16开 entry, so a design total of 0 shows that the profile's file was the one
    // used; the default gives 20700.
    shop.DesignPrice[4] = 0; // this shop does not charge design on 16开
    ASSERT_EQ(shop.SaveTo(dir / "userpar" / "shop.ini"), WriteStatus::Ok);

    const std::string job = kExamples + "paperback.json";
    ToolRun r = Quote({job, "--profile=shop", "--json"});
    EXPECT_EQ(ParseJson(r.out).Find("result")->Find("DesignTotal")->number, 0);
    r = Quote({job, "--profile=../../shop", "--json"}); // stays inside userpar
    EXPECT_EQ(ParseJson(r.out).Find("result")->Find("DesignTotal")->number, 0);
    r = Quote({job, "--profile=nobody", "--json"}); // no price file: the built-in prices
    EXPECT_EQ(ParseJson(r.out).Find("result")->Find("DesignTotal")->number, 20700);

    // Counts every regular file under the folder: only the shop's price file may exist, so reading
    // a profile writes nothing.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "only the price file written by the test";
    if (previous)
        setenv("VAROKIN_HOME", saved.c_str(), 1);
    else
        unsetenv("VAROKIN_HOME");
}

TEST_F(QuoteToolTest, HelpExplainsTheOptions) {
    const ToolRun r = Quote({"--help"});
    // Help is a success and exits kExitPriced.
    EXPECT_EQ(r.status, kExitPriced);
    for (const char* word : {"--json", "--prices", "--profile", "--show-prices", "--save-prices",
                             "--runs", "--batch", "Exit status", "coverPaper", "grandTotalYuan"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// A stream buffer that accepts nothing, like standard output on a full disk.
class FullDisk : public std::streambuf {
protected:
    // overflow answering eof and xsputn accepting 0 bytes make every write fail, so the stream
    // sets badbit and the tool can notice it.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(QuoteToolTest, EveryOutputPathFailsWhenStandardOutputCannotBeWritten) {
    const std::string job = kExamples + "paperback.json";
    const std::string his = (fs::path(VAROKIN_SOURCE_DIR) / "quote/tests/fixtures/hardcover.his");
    const std::vector<std::vector<std::string>> cases = {
        {job},
        {job, "--json"},
        {job, "--runs", "1000,3000"},
        {job, "--runs", "1000", "--json"},
        {"--show-prices"},
        {"--batch"},
        {"--open-his", his},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + " " + args.back());
        // Two jobs, for the --batch case; the other cases leave the input unread.
        std::istringstream in(Paperback({kCover}) + "\n" + Paperback({kCover}) + "\n");
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        // Every output path must return 1 and say why on standard error, including help and the
        // history-file view.
        EXPECT_EQ(RunQuoteTool(args, in, out, err), 1);
        EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos)
            << err.str();
    }
}

// A user whose locale writes decimal commas: drawing a sheet starts Qt's application object,
// which takes that locale; the tool must put the numbers' decimal point back at once.
TEST_F(QuoteToolTest, TheUsersLocaleNeverReachesNumbers) {
    // A locale with decimal commas is set before the run. A build without drawing answers "cannot
    // draw" and exits kExitWriteFailed; otherwise the PNG must be drawn and the job priced.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const ToolRun r = Quote({kExamples + "paperback.json", "--png", (dir / "q.png").string()});
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(r.status,
              r.err.find("cannot draw") == std::string::npos ? kExitPriced : kExitWriteFailed);
    // After the tool has run, the C library must format with a decimal point again: 2.5, not 2,5.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
    std::setlocale(LC_ALL, "C.UTF-8");
}

// The installed tool itself, as `make run` starts it.
TEST(QuoteProgramTest, PricesTheExampleAndReportsItsExitStatus) {
    // Runs the program through a shell with standard error joined to the pipe, and returns its
    // exit code, or -1 if it ended by a signal. Paths are single-quoted for the shell.
    const auto run = [](const std::string& args, std::string& out, std::string prefix = "") {
        const std::string command = prefix + VAROKIN_QUOTE_EXE + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        char buffer[4096];
        out.clear();
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run("'" + kExamples + "paperback.json'", out), 0);
    EXPECT_NE(out.find("合计:42276元"), std::string::npos) << out;
    EXPECT_EQ(run("--no-such-option", out), 2);
    // An empty job on standard input is bad input.
    EXPECT_EQ(run("- < /dev/null", out), 2);

    // A job file larger than the memory the process may use: a message and exit 2, no abort.
    // (AddressSanitizer reserves terabytes of address space and cannot start under ulimit -v.)
    if (!kBuiltWithAddressSanitizer) {
        varokin::testing_support::TempFolder folder;
        const fs::path huge = folder / "huge.json";
        ASSERT_EQ(WriteFileAtomically(huge, "{}"), WriteStatus::Ok);
        // 1 << 30 is a 1 GiB file; under ulimit -v 400000 (in KiB, about 400 MB) it cannot be
        // loaded, so the tool must say so and exit 2 instead of aborting.
        fs::resize_file(huge, std::uintmax_t{1} << 30); // sparse: costs no disk
        EXPECT_EQ(run("'" + huge.string() + "'", out, "ulimit -v 400000; "), 2) << out;
        EXPECT_NE(out.find("not enough memory"), std::string::npos) << out;
    }

    // A full disk behind standard output is a failure, said on standard error.
    const std::string full = " 2>&1 > /dev/full; echo \"status $?\"";
    for (const std::string& args : {"'" + kExamples + "paperback.json'", std::string("--help"),
                                    "--batch < '" + kExamples + "paperback.json'"}) {
        SCOPED_TRACE(args);
        run(args + full, out);
        EXPECT_NE(out.find("cannot write to standard output"), std::string::npos) << out;
        EXPECT_NE(out.find("status 1"), std::string::npos) << out;
    }
}

} // namespace
} // namespace varokin::quotecli
