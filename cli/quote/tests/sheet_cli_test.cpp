// varokin-quote's quote sheet options: --his, --pdf, --png, --layout, --open-his and the job
// file's "sheet" object.
#include "cli/quote/quote_tool.h"
#include "cli/quote/sheet_cli.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/testing/write_faults.h"
#include "quote/history_file.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_record.h"

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace varokin::quotecli {
namespace {

namespace fs = std::filesystem;

// Both folders come from build macros: the sheet fixtures hold expected outputs such as the
// paperback history file, the quote fixtures hold history files that the tests open.
const fs::path kSheetFixtures = VAROKIN_SHEET_FIXTURES;
const fs::path kHistoryFixtures = VAROKIN_QUOTE_FIXTURES;

// The worked paperback of the pricing engine (大度 16开, 4+0 cover, 4+4 × 64 pages, run 3000:
// total 42276元, 14.092元/册) with the texts typed on its sheet.
const std::string kPaperbackJob = R"({
  "form": "平装本", "sizeStandard": "大度", "folio": "16开",
  "doDesign": true, "doPlates": true, "doPrinting": true,
  "coverColors": "4+0", "lamination": "光胶", "binding": "有线胶装",
  "innerMulti": "4+4", "pagesMulti": 64,
  "coverPaper": {"origin": "进口", "weight": "157", "type": "铜版"},
  "innerPaper": {"origin": "国产", "weight": "90", "type": "胶版"},
  "plateKind": "PS版印刷", "run": 3000,
  "sheet": {"OperationName": "年度画册", "LinkMan": "张三", "Explain": "封面烫金另议",
            "QuoteMan": "李四", "QuoteTel": "13800000000", "Post": "10000",
            "Time": "2024年3月5日", "Company": "北京印刷厂"}
})";

// Result of one in-process tool run: the status RunQuoteTool returned and all it wrote to its
// output and error streams.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// A missing file reads as a placeholder naming its path, so an equality check fails with a message
// showing which file was absent.
std::string FileBytes(const fs::path& path) {
    return ReadWholeFile(path).value_or("<missing " + path.string() + ">");
}

// Runs a command and returns its standard output.
std::string Capture(const std::string& command, int* status = nullptr) {
    // When popen fails the output is empty and *status keeps the caller's value; otherwise status
    // becomes the exit code, or -1 when the shell did not exit normally, such as when killed by a
    // signal.
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int rc = pclose(pipe);
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

// The macro is empty when the build found no pdftotext; tests that read PDF text then skip or
// leave out those checks.
bool HavePdfToText() {
    return std::string(VAROKIN_PDFTOTEXT).size() > 0;
}

// The PDF's text as pdftotext extracts it, and its page count.
std::string PdfText(const fs::path& pdf) {
    // The '-' sends the text to standard output and 2>&1 folds error messages into it, so an
    // unreadable PDF yields text lacking the expected words.
    return Capture(std::string(VAROKIN_PDFTOTEXT) + " -enc UTF-8 '" + pdf.string() + "' - 2>&1");
}

int PdfPages(const fs::path& pdf) {
    const std::string text = PdfText(pdf);
    int pages = 0;
    // pdftotext ends each page with a form feed, so a one-page PDF gives 1 and a failed extraction
    // gives 0.
    for (char c : text)
        pages += c == '\f' ? 1 : 0;
    return pages;
}

// Each test gets a fresh temporary folder holding job.json with the paperback job, so no test sees
// another's outputs.
class SheetCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk-sheet-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the string's own writable buffer is passed and
        // then used as the folder path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        job = (dir / "job.json").string();
        ASSERT_EQ(WriteFileAtomically(job, kPaperbackJob), WriteStatus::Ok);
    }
    void TearDown() override {
        std::error_code ignored;
        // Removal errors are ignored so a failed cleanup cannot fail a test that passed.
        fs::remove_all(dir, ignored);
    }

    // Runs the tool in this process with empty standard input; the arguments are what a user would
    // type after the program name.
    static ToolRun Quote(std::vector<std::string> args) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = RunQuoteTool(args, in, out, err);
        return {status, out.str(), err.str()};
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    std::string job;
};

// The history file must match the fixture byte for byte, and writing it must not suppress the
// printed breakdown whose total is 42276.
TEST_F(SheetCliTest, WritesTheHistoryFileOfThePricedJob) {
    const ToolRun run = Quote({job, "--his", Path("q.his")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("42276"), std::string::npos); // the usual breakdown is still printed
    EXPECT_EQ(FileBytes(Path("q.his")), FileBytes(kSheetFixtures / "paperback_3000.his"));
}

TEST_F(SheetCliTest, TimeDefaultsToToday) {
    const std::string undated = Path("undated.json");
    ASSERT_EQ(WriteFileAtomically(undated, R"({"form": 3, "sizeStandard": 0, "folio": 0,
        "doDesign": true, "coverColors": 0})"),
              WriteStatus::Ok);
    // The --his=FILE spelling works as well as a separate value; this job gives choices as numbers
    // and has no sheet object, so Time falls back to today's text and form 3 is saved as its text.
    ASSERT_EQ(Quote({undated, "--his=" + Path("d.his")}).status, 0);
    const quote::QuoteRecord record = quote::ReadHistoryFile(Path("d.his"), UiScript::Simplified);
    EXPECT_EQ(record.Text(quote::HistorySlot::Time), quote::TodayText());
    EXPECT_EQ(record.Text(quote::HistorySlot::ProductForm), "单张");
}

// One A4 page per layout whose text holds the sheet's captions and amounts.
TEST_F(SheetCliTest, DrawsEachLayoutAsAOnePagePdf) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Layout 1 lists every cost line with the sheet's texts, layout 2 still has the cost breakdown
    // but no lamination line, and layout 3 shows the total and notes without the breakdown.
    const struct {
        int layout;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {1,
         {"报价单", "费用明细", "版式设计费", "封面:", "19200元", "64 P", "内页", "后工序费",
          "过胶:", "420元", "PS版:36块", "549.186元", "42276元", "14.092元/册", "年度画册", "李四",
          "封面烫金另议", "报价人签名:"},
         {}},
        {2, {"报价单", "费用明细", "20700元", "6441.846元", "42276元", "14.092元/册"}, {"过胶:"}},
        {3, {"报价单", "合计", "42276元", "14.092元/册", "说明", "北京印刷厂"}, {"费用明细"}},
    };
    for (const auto& c : cases) {
        const std::string pdf = Path("q" + std::to_string(c.layout) + ".pdf");
        const ToolRun run = Quote({job, "--pdf", pdf, "--layout", std::to_string(c.layout)});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = PdfText(pdf);
        for (const std::string& word : c.present)
            EXPECT_NE(text.find(word), std::string::npos) << "layout " << c.layout << ": " << word;
        for (const std::string& word : c.absent)
            EXPECT_EQ(text.find(word), std::string::npos) << "layout " << c.layout << ": " << word;
        EXPECT_EQ(PdfPages(pdf), 1);
        std::error_code ec;
        // Each PDF is also kept in the build's sheet output folder; copy errors land in ec and are
        // ignored, so this step never fails the test.
        fs::create_directories(VAROKIN_SHEET_OUTPUT_DIR, ec);
        fs::copy_file(pdf, fs::path(VAROKIN_SHEET_OUTPUT_DIR) / fs::path(pdf).filename(),
                      fs::copy_options::overwrite_existing, ec);
    }
}

// The printer's draft is made beside the PDF under our temporary name (a killed run leaves it
// for the next write into that folder to remove), never in the system's temporary folder.
TEST_F(SheetCliTest, ThePdfDraftLeavesNothingBehindAndNeedsNoTemporaryFolder) {
    const char* previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    // With TMPDIR naming a folder that does not exist, a draft made in the system temporary folder
    // would fail the run; the old value, or its absence, is restored before any assertion can
    // return early.
    setenv("TMPDIR", Path("no-such-folder").c_str(), 1);
    const ToolRun run = Quote({job, "--pdf", Path("q.pdf")});
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    // Only the job file and the finished PDF may remain, so no draft is left beside the PDF.
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{fs::path(job).filename().string(), "q.pdf"}));
}

TEST_F(SheetCliTest, DrawsAPngAtScreenScale) {
    const ToolRun run = Quote({job, "--png", Path("q.png"), "--layout", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("q.png"))));
    // A layout 2 sheet at screen scale is 600 × 950 pixels, with the header's top rule black and
    // the corner white.
    EXPECT_EQ(image.size(), QSize(600, 950));
    EXPECT_EQ(image.pixelColor(300, 80), QColor(Qt::black)); // the header's top line
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    std::error_code ec;
    fs::create_directories(VAROKIN_SHEET_OUTPUT_DIR, ec);
    fs::copy_file(Path("q.png"), fs::path(VAROKIN_SHEET_OUTPUT_DIR) / "cli-layout2.png",
                  fs::copy_options::overwrite_existing, ec);
}

TEST_F(SheetCliTest, OpensAHistoryFile) {
    const std::string his = (kHistoryFixtures / "hardcover.his").string();
    // Opening alone prints the file as INI sections, every key listed even when empty, and amounts
    // keep their 元 unit, negatives included.
    const ToolRun printed = Quote({"--open-his", his});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(printed.out.find("[PastWorkPrice]\nPastGlue=300元\n"), std::string::npos);
    EXPECT_NE(printed.out.find("Sil=800元\n"), std::string::npos);
    EXPECT_NE(printed.out.find("Gol=\n"), std::string::npos); // every key, written or not
    EXPECT_NE(printed.out.find("[PriceStat]\nTax=123元\nOtherPrice=-30元\n"), std::string::npos);

    // Saving it again as the history viewer does gives the same file.
    const ToolRun saved = Quote({"--open-his", his, "--his", Path("again.his")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(FileBytes(Path("again.his")), FileBytes(his));

    if (HavePdfToText()) {
        // With --pdf the file is drawn and nothing is printed; the words come from the hardcover
        // sheet, including a negative other-price and a CTP plate count.
        const ToolRun drawn = Quote({"--open-his", his, "--pdf", Path("h.pdf"), "--layout", "1"});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(drawn.out, ""); // drawing instead of printing
        const std::string text = PdfText(Path("h.pdf"));
        for (const char* word : {"精装壳:", "6000元", "烫银:", "-30元", "32903元", "16.451元/册",
                                 "CTP版:30块", "正度32开"})
            EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

// A quote saved while the program ran in traditional script is read in that script: saved
// again it keeps every byte (it used to be read as simplified and saved with its product
// texts gone), and it is drawn in traditional script.
TEST_F(SheetCliTest, TraditionalHistoryFileIsReadAndSavedInItsOwnScript) {
    const std::string simplified = FileBytes(kHistoryFixtures / "hardcover.his");
    // The traditional file is built from the simplified fixture: parsed, turned into layout 1
    // sheet data and written in traditional script, so its texts are stored in the legacy code
    // page, as the find below checks.
    quote::QuoteSheetData data =
        quote::QuoteSheetOf(quote::ParseHistoryFile(simplified, UiScript::Simplified), 1);
    ASSERT_EQ(quote::WriteHistoryFile(Path("t.his"), quote::QuoteRecordOf(data),
                                      quote::HistoryPresenceOf(data), UiScript::Traditional),
              WriteStatus::Ok);
    const std::string traditional = FileBytes(Path("t.his"));
    ASSERT_NE(traditional.find(codepage::Utf8ToLegacy("ProductForm=精裝本")), std::string::npos);

    // Opened, its texts print as UTF-8 in traditional script with no warning on standard error.
    const ToolRun printed = Quote({"--open-his", Path("t.his")});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "");
    EXPECT_NE(printed.out.find("ProductForm=精裝本\n"), std::string::npos) << printed.out;
    EXPECT_NE(printed.out.find("Sil=800元\n"), std::string::npos);

    // Saving over the very path it was read from must reproduce the traditional bytes exactly.
    const ToolRun saved = Quote({"--open-his", Path("t.his"), "--his", Path("t.his")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(FileBytes(Path("t.his")), traditional);

    if (HavePdfToText()) {
        const ToolRun drawn = Quote({"--open-his", Path("t.his"), "--pdf", Path("t.pdf")});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_NE(PdfText(Path("t.pdf")).find("精裝殼"), std::string::npos);
    }
}

// A file that is not a whole quote is refused: nothing printed, nothing saved from it.
TEST_F(SheetCliTest, OpenHistoryRefusesWhatIsNotAQuote) {
    // Each broken case is cut from or set beside the whole fixture, so only the cut or the foreign
    // content differs from a file that opens.
    const std::string whole = FileBytes(kHistoryFixtures / "hardcover.his");
    const std::size_t totalAt = whole.find("PriceTotal=");
    ASSERT_NE(totalAt, std::string::npos);
    // Cases are an empty file, a binary header followed by the start of a quote (the explicit
    // length 32 keeps its embedded zero bytes), a quote cut before PriceTotal, one cut before
    // ProductForm, and an INI file with other sections; why is the phrase the error must contain.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty.his", "", "empty"},
        {"binary.his",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0[Product]\r\nProductForm=",
                     32),
         "binary"},
        {"cut.his", whole.substr(0, totalAt), "cut short"},
        {"cut-early.his", whole.substr(0, whole.find("ProductForm=")), "not a quote"},
        {"other.ini", "[DesignPrice]\r\n2k=1000\r\n", "not a quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(Path(c.name), c.bytes), WriteStatus::Ok);
        // Each bad file must give status 2, print nothing, name why in the error and leave no
        // saved copy; opened without --his it must print nothing either.
        const ToolRun run = Quote({"--open-his", Path(c.name), "--his", Path("saved.his")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Path("saved.his")));
        EXPECT_EQ(Quote({"--open-his", Path(c.name)}).out, "");
    }
    // The whole file still opens.
    ASSERT_EQ(WriteFileAtomically(Path("whole.his"), whole), WriteStatus::Ok);
    // The same fixture written the same way opens, so the refusals above come from the cuts and
    // contents, not from how the files were written.
    EXPECT_EQ(Quote({"--open-his", Path("whole.his")}).status, 0);
}

// Texts from the file are shown, not obeyed by the terminal.
TEST_F(SheetCliTest, OpenHistoryShowsControlCharactersHarmlessly) {
    std::string bytes = FileBytes(kHistoryFixtures / "hardcover.his");
    const std::size_t name = bytes.find("OperationName=");
    ASSERT_NE(name, std::string::npos);
    // Inserting 14 characters on puts the control bytes right after "OperationName=", inside that
    // text.
    bytes.insert(name + 14, "\x1B]0;owned\x07\x1B[2J");
    ASSERT_EQ(WriteFileAtomically(Path("esc.his"), bytes), WriteStatus::Ok);
    const ToolRun run = Quote({"--open-his", Path("esc.his")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(run.out.find('\x07'), std::string::npos);
    // Each escape and bell byte comes out as the three-byte UTF-8 replacement character while the
    // printable rest stays, so no control code reaches the terminal.
    EXPECT_NE(run.out.find("OperationName=\xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J"),
              std::string::npos)
        << run.out;
}

TEST_F(SheetCliTest, RefusesBadRequests) {
    const std::string bad = Path("bad.json");
    // An empty job text leaves bad.json alone; those rows use the fixture job or no job file.
    // Status 2 marks a refused request and 3 a job that could not be priced, e.g. one without a
    // folio.
    const struct {
        std::vector<std::string> args;
        std::string job; // written to bad.json when not empty
        int status;
        const char* message;
    } cases[] = {
        {{job, "--pdf", Path("x.pdf"), "--layout", "4"}, "", 2, "--layout: \"4\" is not a layout"},
        {{job, "--his", Path("x.his"), "--layout", "2"}, "", 2, "--layout needs --pdf or --png"},
        {{job, "--his"}, "", 2, "--his needs a value"},
        {{job, "--his", Path("a.his"), "--his", Path("b.his")}, "", 2, "--his is given twice"},
        {{"--batch", "--his", Path("x.his")}, "", 2, "not with --batch or --runs"},
        {{job, "--runs", "1000,2000", "--pdf", Path("x.pdf")}, "", 2, "not with --batch or --runs"},
        {{"--show-prices", "--png", Path("x.png")},
         "",
         2,
         "--his, --pdf and --png need a job file"},
        {{"--open-his", Path("none.his")}, "", 2, "cannot read the history file"},
        {{"--open-his", "/dev/zero"}, "", 2, "/dev/zero is larger than 1 MiB"},
        {{"--open-his", Path("none.his"), job}, "", 2, "--open-his takes no job file"},
        {{bad, "--his", Path("x.his")},
         R"({"form": 3, "sheet": {"Adress": 5}})",
         2,
         "key \"sheet.Adress\": must be a string, not 5"},
        {{bad, "--his", Path("x.his")},
         R"({"form": 3, "sheet": {"Address": "x"}})",
         2,
         "key \"sheet.Address\": unknown key; allowed keys: OperationName"},
        {{bad, "--his", Path("x.his")},
         R"({"form": 3, "sheet": []})",
         2,
         "key \"sheet\": must be an object of texts"},
        {{bad, "--his", Path("x.his")},
         R"({"form": 3, "sheet": {"Explain": ")" + std::string(300, 'x') + R"("}})",
         2,
         "key \"sheet.Explain\": at most 299 characters"},
        {{bad, "--his", Path("x.his")},
         R"({"form": 3, "sheet": {"Other": "x"}, "colour": 1})",
         2,
         "key \"colour\": unknown key"},
        // No folio: the calculation stops and nothing is written.
        {{bad, "--his", Path("x.his"), "--png", Path("x.png")},
         R"({"form": 3})",
         3,
         "no history file or sheet was written"},
    };
    for (const auto& c : cases) {
        if (!c.job.empty()) {
            ASSERT_EQ(WriteFileAtomically(bad, c.job), WriteStatus::Ok);
        }
        const ToolRun run = Quote(c.args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << "\n" << run.err;
        // No row may leave x.his, x.png or x.pdf behind, whichever option it named.
        EXPECT_FALSE(fs::exists(Path("x.his")) || fs::exists(Path("x.png")) ||
                     fs::exists(Path("x.pdf")))
            << c.message;
    }
}

TEST_F(SheetCliTest, FailedWritesAreReported) {
    // old.his holds known bytes so the failed replace can be seen to leave it untouched.
    ASSERT_EQ(WriteFileAtomically(Path("old.his"), "old"), WriteStatus::Ok);
    const ToolRun run = [&] {
        // The fault lives only inside the lambda, so it has ended before the checks below read
        // old.his back.
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotReplace);
        return Quote({job, "--his", Path("old.his"), "--png", Path("q.png")});
    }();
    // Status 1 with both failures reported shows the tool still tries the PNG after the history
    // write fails.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write " + Path("old.his")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot draw " + Path("q.png")), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(Path("old.his")), "old");
}

// A job without inner colours still prices; the sheet says what the quote sheet window would.
TEST_F(SheetCliTest, SheetMessagesGoToStandardError) {
    const std::string noInner = Path("noinner.json");
    // Form 0 with folio 4 and no innerMulti still prices with status 0; the sheet's warning goes
    // to standard error with a "quote sheet:" prefix and the history file is still written.
    ASSERT_EQ(WriteFileAtomically(noInner, R"({"form": 0, "sizeStandard": 0, "folio": 4,
        "doDesign": true, "coverColors": "4+0"})"),
              WriteStatus::Ok);
    const ToolRun run = Quote({noInner, "--his", Path("n.his")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("quote sheet: 未选择内页颜色!"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(Path("n.his")));
}

TEST(SheetCliHelpTest, HelpListsTheSheetOptions) {
    const std::string help = HelpText();
    for (const char* option : {"--his FILE", "--pdf FILE", "--png FILE", "--layout 1|2|3",
                               "--open-his FILE", "\"sheet\""})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The built program, as a user runs it: no application object exists before the drawing.
TEST_F(SheetCliTest, TheProgramWritesHistoryAndPdf) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (int layout = 1; layout <= 3; ++layout) {
        const std::string pdf = Path("p" + std::to_string(layout) + ".pdf");
        int status = -1;
        // env -u removes QT_QPA_PLATFORM for the child only; its messages are folded into the
        // captured output and discarded, so only the exit status and files are checked, with p.his
        // rewritten for each layout.
        Capture("env -u QT_QPA_PLATFORM '" + std::string(VAROKIN_QUOTE_EXE) + "' '" + job +
                    "' --his '" + Path("p.his") + "' --pdf '" + pdf + "' --layout " +
                    std::to_string(layout) + " 2>&1",
                &status);
        ASSERT_EQ(status, 0) << "layout " << layout;
        EXPECT_EQ(FileBytes(Path("p.his")), FileBytes(kSheetFixtures / "paperback_3000.his"));
        EXPECT_EQ(PdfPages(pdf), 1);
        EXPECT_NE(PdfText(pdf).find("42276元"), std::string::npos);
    }
}

} // namespace
} // namespace varokin::quotecli
