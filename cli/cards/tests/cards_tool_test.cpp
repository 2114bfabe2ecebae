/*
 * Runs RunCardsTool end to end against fixture card files, with a fresh temporary directory for
 * each test. The tests check exit statuses, text and JSON output, conversion round trips, and how
 * failures are reported. Every call goes through the fixture's Run, which empties the captured out
 * and err streams first, so each assertion sees only that run's output. ReadCardFile and
 * WriteCardFile are called directly to inspect files the tool wrote or to build inputs the
 * fixtures lack. The messages recorder catches anything sent through ShowMessage, so a test can
 * require that failures appear only on err.
 */
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cli/cards/cards_tool.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <streambuf>

namespace varokin::cards {
namespace {

// The fixture directory comes from the VAROKIN_CARDS_FIXTURES macro, which must be defined when
// this file is compiled.
const std::filesystem::path kFixtures = VAROKIN_CARDS_FIXTURES;

class CardsTool : public ::testing::Test {
protected:
    // Two random_device values in the name make it unlikely that test runs sharing one temporary
    // directory pick the same subdirectory.
    CardsTool() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("varokin-cards-tool-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    // The error_code overload keeps a failed cleanup from throwing out of a destructor.
    ~CardsTool() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Clearing both streams matters in the looping tests: without it, out.str() would still hold
    // text from the earlier calls.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunCardsTool(args, out, err);
    }
    // P names a path inside the test's own directory and F names a fixture. Both return strings
    // because the tool takes its arguments as strings.
    std::string P(const std::string& name) const { return (dir / name).string(); }
    static std::string F(const std::string& name) { return (kFixtures / name).string(); }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
    // The recorder is live for the whole test. ErrorsAndExitStatuses clears it before each case
    // and then requires it to stay empty.
    MessageRecorder messages;
};

// Each fixture is converted to card XML, back to its own format (chosen by the output extension),
// and then to card XML again. For XML fixtures the two JSON renderings must be byte for byte
// equal; for vCard and CSV only the card count is compared.
TEST_F(CardsTool, ConvertsEveryInputKindToCardXmlAndBack) {
    struct Case {
        const char* fixture;
        size_t cards;
    };
    const Case cases[] = {
        {"version1.xml", 2},     {"version2.xml", 2},     {"utf16.xml", 2},
        {"phone_export.vcf", 2}, {"contacts_gbk.csv", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Streaming err.str() after a failed assertion shows the tool's own complaint in the test
        // log.
        ASSERT_EQ(Run({"convert", F(c.fixture), P("book.xml")}), kToolOk) << err.str();
        CardBook book;
        ASSERT_EQ(ReadCardFile(book, dir / "book.xml"), CardFileStatus::Ok);
        EXPECT_EQ(book.TotalCards(), c.cards);
        ASSERT_EQ(Run({"show", P("book.xml"), "--json"}), kToolOk);
        const std::string json = out.str();

        // And back into the fixture's own kind, then once more to card XML.
        const std::string ext = std::filesystem::path(c.fixture).extension().string();
        ASSERT_EQ(Run({"convert", P("book.xml"), P("back" + ext)}), kToolOk) << err.str();
        ASSERT_EQ(Run({"convert", P("back" + ext), P("again.xml")}), kToolOk) << err.str();
        ASSERT_EQ(Run({"show", P("again.xml"), "--json"}), kToolOk);
        if (ext == ".xml") {
            EXPECT_EQ(out.str(), json);
        } else {
            CardBook again;
            ASSERT_EQ(ReadCardFile(again, dir / "again.xml"), CardFileStatus::Ok);
            EXPECT_EQ(again.TotalCards(), c.cards);
        }
    }
}

// Pins the JSON layout for version2.xml. Groups appear in file order as name plus cards. Each
// card's fields start with Company. Sex is a bare number. An ampersand is written as a literal
// character, not as an XML entity. The output ends with the closing brackets and exactly one
// newline.
TEST_F(CardsTool, JsonHoldsGroupsAndTheEighteenFields) {
    ASSERT_EQ(Run({"show", F("version2.xml"), "--json"}), kToolOk);
    const std::string json = out.str();
    EXPECT_TRUE(
        json.starts_with(R"({"groups":[{"name":"我的名片","cards":[{"Company":"北京印刷厂",)"));
    EXPECT_NE(json.find(R"("Sex":0,"Post":"100020")"), std::string::npos);
    EXPECT_NE(json.find(R"("Describe":"老客户喜欢精装本"})"), std::string::npos);
    EXPECT_NE(json.find(R"({"name":"纸张供应商","cards":[)"), std::string::npos);
    EXPECT_NE(json.find(R"("Describe":"铜版纸 & 胶版纸")"), std::string::npos);
    EXPECT_TRUE(json.ends_with("]}]}\n"));
}

// Grouped search lists only the groups that have a hit, each as "name (hits of total)" followed by
// indented cards; the first group is absent here. With --flat the output starts with a count,
// singular for one card and plural otherwise. No hit at all prints a single line.
TEST_F(CardsTool, SearchGroupedAndFlat) {
    ASSERT_EQ(Run({"search", "女", F("version2.xml")}), kToolOk);
    EXPECT_EQ(out.str().find("我的名片"), std::string::npos);
    EXPECT_NE(out.str().find("纸张供应商 (1 of 1)\n  王芳 (女)"), std::string::npos);
    // The query "1" hits two cards of this fixture, so the count line uses the plural "cards".
    ASSERT_EQ(Run({"search", "1", F("version2.xml"), "--flat"}), kToolOk);
    EXPECT_TRUE(out.str().starts_with("2 cards\n  张三 (男)"));
    ASSERT_EQ(Run({"search", "王芳", F("version2.xml"), "--flat"}), kToolOk);
    EXPECT_TRUE(out.str().starts_with("1 card\n  王芳 (女)"));
    ASSERT_EQ(Run({"search", "没有", F("version2.xml")}), kToolOk);
    EXPECT_EQ(out.str(), "no card matches\n");
}

// The .txt and .dat extensions say nothing about the format, so --from and --to must choose it.
// The later show call has no --from, so out.dat must be recognised from its content, and its
// --group names the group the imported cards land in.
TEST_F(CardsTool, FormatsFromOptionsAndTheImportGroup) {
    std::filesystem::copy_file(kFixtures / "contacts_gbk.csv", dir / "contacts.txt");
    ASSERT_EQ(Run({"convert", P("contacts.txt"), P("out.dat"), "--from", "csv", "--to", "vcf",
                   "--group", "客户"}),
              kToolOk)
        << err.str();
    // The file starts with a CRLF-terminated vCard header even though it is named .dat, so --to
    // decided the format.
    EXPECT_TRUE(ReadWholeFile(dir / "out.dat")->starts_with("BEGIN:VCARD\r\n"));
    ASSERT_EQ(Run({"show", P("out.dat"), "--json", "--group", "客户"}), kToolOk); // sniffed
    EXPECT_NE(out.str().find(R"({"name":"客户","cards":[)"), std::string::npos);
}

// A stream buffer that accepts nothing, like standard output on a full disk.
class FullDisk : public std::streambuf {
protected:
    // Returning eof from overflow and 0 from xsputn makes every write fail, so the stream sets
    // badbit for CheckedExit to detect.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Covers every command that writes to out, including the no-match search and --help, so that none
// of them skips the check. Each run must return 1 (kToolUsage) and name the failure on err.
TEST_F(CardsTool, EveryOutputPathFailsWhenStandardOutputCannotBeWritten) {
    const std::vector<std::vector<std::string>> cases = {
        {"show", F("version2.xml")},
        {"show", F("version2.xml"), "--json"},
        {"search", "1", F("version2.xml")},
        {"search", "没有", F("version2.xml")},
        {"convert", F("version2.xml"), P("out.csv")},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + " " + args.back());
        // Each case gets a fresh buffer and stream, because a stream that has failed keeps its
        // badbit.
        FullDisk full;
        std::ostream fullOut(&full);
        std::ostringstream errors;
        EXPECT_EQ(RunCardsTool(args, fullOut, errors), 1);
        EXPECT_NE(errors.str().find("cannot write to standard output"), std::string::npos)
            << errors.str();
    }
}

// A card named with terminal control sequences retitles and clears nobody's terminal.
TEST_F(CardsTool, ControlCharactersInCardsAreShownNotObeyed) {
    // The book is built through the library writer so the saved file holds the raw control bytes.
    // These include an OSC title, a clear screen, the two-byte C1 CSI, an SGR code in a group
    // name, and a tab that must survive.
    CardBook book;
    auto card = std::make_unique<CardRecord>();
    card->Name = "\x1B]0;owned\x07\x1B[2J张三";
    card->Company = "北京\xC2\x9B"
                    "1m印刷厂"; // U+009B: CSI on some terminals
    card->Describe = "第一行\t第二行\x1B[31m";
    book.Group(0).Cards.push_back(std::move(card));
    book.AddGroup("\x1B[1m客户");
    ASSERT_EQ(WriteCardFile(book, dir / "esc.xml"), CardFileStatus::Ok);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", P("esc.xml")},
                                                 {"search", "张三", P("esc.xml")},
                                                 {"search", "张三", P("esc.xml"), "--flat"}}) {
        SCOPED_TRACE(args.front());
        ASSERT_EQ(Run(args), kToolOk) << err.str();
        // Each control character becomes exactly one U+FFFD and the printable text around it
        // stays. For example ESC ] 0 ; owned BEL ESC [ 2J becomes FFFD ]0;owned FFFD FFFD [2J.
        EXPECT_EQ(out.str().find('\x1B'), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find('\x07'), std::string::npos);
        EXPECT_NE(out.str().find("\xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J张三"),
                  std::string::npos)
            << out.str();
    }
    ASSERT_EQ(Run({"show", P("esc.xml")}), kToolOk);
    // A group added after the card is empty, so its header reads "(0)". The tab inside Describe is
    // kept, and the two bytes of U+009B give a single replacement because they decode to one code
    // point.
    EXPECT_NE(out.str().find("\xEF\xBF\xBD[1m客户 (0)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Describe: 第一行\t第二行\xEF\xBF\xBD[31m\n"), std::string::npos);
    EXPECT_NE(out.str().find("Company: 北京\xEF\xBF\xBD"
                             "1m印刷厂\n"),
              std::string::npos);
    // JSON keeps every character, escaped.
    ASSERT_EQ(Run({"show", P("esc.xml"), "--json"}), kToolOk);
    EXPECT_NE(out.str().find(R"("Name":"\u001b]0;owned\u0007\u001b[2J张三")"), std::string::npos)
        << out.str();
}

// Each case checks the exit status and that ShowMessage was never used. When a message is
// expected, err must hold exactly one line ending in ": " and the reader's or writer's text.
// plain.xml is XML but not a card file, and with --from csv it gives a different message. A
// directory as output target yields kToolCannotWrite, and --traditional switches the message text.
TEST_F(CardsTool, ErrorsAndExitStatuses) {
    ASSERT_EQ(WriteFileAtomically(dir / "plain.xml", "<a/>"), WriteStatus::Ok);
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* message; // the one line on standard error after the path, or "" for none
    };
    const std::vector<Case> cases = {
        {{"show", P("missing.xml")}, kToolBadInput, "导入失败!"},
        {{"show", P("plain.xml")}, kToolBadInput, "不能导入名片，请使用最新版本!"},
        {{"show", P("plain.xml"), "--from", "csv"}, kToolBadInput, "不能识别的名片文件!"},
        {{"convert", F("version2.xml"), dir.string()}, kToolCannotWrite, "导出失败!"},
        {{"show", P("missing.xml"), "--traditional"}, kToolBadInput, "導入失敗!"},
        {{"show"}, kToolUsage, ""},
        {{"show", "a", "--from", "doc"}, kToolUsage, ""},
        {{"show", "a", "--bogus"}, kToolUsage, ""},
        {{"frobnicate"}, kToolUsage, ""},
        {{}, kToolUsage, ""},
        {{"--help"}, kToolOk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        messages.Clear();
        EXPECT_EQ(Run(c.args), c.exit);
        // A tool tells a failure once, on standard error, never through a message box.
        EXPECT_TRUE(messages.Texts().empty());
        // An empty message skips the err checks, since usage errors are only checked by exit
        // status.
        if (*c.message) {
            const std::string text = err.str();
            EXPECT_TRUE(text.ends_with(std::string(": ") + c.message + "\n")) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        }
    }
    // --help exits 0, and its text must include an "Exit status" section.
    ASSERT_EQ(Run({"--help"}), kToolOk);
    EXPECT_NE(out.str().find("Exit status"), std::string::npos);
}

} // namespace
} // namespace varokin::cards
