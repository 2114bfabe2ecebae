/*
 * Tests reading and writing cards as CSV. ImportCsvFile reads a file into a CardBook under the
 * group name it is given. ParseCardCsv turns text into cards, or gives no value when it finds no
 * known header. ComposeCardCsv and ExportCsvFile write a byte order mark, a caption row in the
 * chosen script and one row per card. Cases that use no fixture first write their input into a
 * temporary folder with WriteFileAtomically. A new book starts with one group, so imported cards
 * usually land in group 1.
 */
#include "cards/card_csv.h"
#include "platform/atomic_file.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using TempDir = varokin::testing_support::TempFolder;

// The fixture folder comes from the VAROKIN_CARDS_FIXTURES build definition.
const std::filesystem::path kFixtures = VAROKIN_CARDS_FIXTURES;

TEST(CardCsv, GbkFileFromASpreadsheet) {
    CardBook book;
    const auto outcome = ImportCsvFile(book, kFixtures / "contacts_gbk.csv", "表格导入");
    ASSERT_EQ(outcome.status, CardFileStatus::Ok);
    EXPECT_EQ(outcome.cards, 2u);
    ASSERT_EQ(book.GroupCount(), 2u);
    // Group 0 is the book's starting group; the import adds group 1.
    const CardGroup& group = book.Group(1);
    EXPECT_EQ(group.Name, "表格导入");
    ASSERT_EQ(group.Cards.size(), 2u); // the blank row is skipped
    CardRecord zhang;
    zhang.Name = "张三";
    // A quoted comma stays inside the cell.
    zhang.Company = "北京印刷厂,销售部";
    zhang.Mobile = "13800138000";
    // A line break inside quotes is kept as CR LF, not taken as a row end.
    zhang.Describe = "第一行\r\n第二行";
    zhang.Email = "zhang@example.com";
    EXPECT_EQ(*group.Cards[0], zhang);
    EXPECT_EQ(group.Cards[1]->Name, "李娜");
    EXPECT_EQ(group.Cards[1]->Sex, 1);
    // A doubled quote inside a quoted cell reads as one quote.
    EXPECT_EQ(group.Cards[1]->Describe, "说\"你好\"");
    EXPECT_EQ(group.Cards[1]->Email, "");
}

TEST(CardCsv, HeaderIsTheCardListCaptionsAfterAByteOrderMark) {
    CardRecord card;
    card.Name = "张三";
    card.Sex = 1;
    // Sex 1 is written as 女. The 18 captions give 18 cells per row, so an otherwise empty card
    // still gets 17 commas. Every row ends in CR LF.
    const std::string text = ComposeCardCsv({&card}, UiScript::Simplified);
    EXPECT_EQ(text, "\xEF\xBB\xBF"
                    "姓名,性别,单位,部门,职位,手机,电话,传真,Email,地址,邮编,网址,QQ,MSN,籍贯,生日,"
                    "家庭电话,其它\r\n"
                    "张三,女,,,,,,,,,,,,,,,,\r\n");
}

TEST(CardCsv, OwnExportReadsBackInBothScripts) {
    CardRecord tricky;
    tricky.Name = " 前后空格 ";
    tricky.Company = "a,b";
    tricky.Describe = "引号\"和\r\n换行";
    tricky.Birthday = "1975年3月8日";
    tricky.Sex = 1;
    CardRecord plain;
    plain.Name = "李四";
    for (UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        SCOPED_TRACE(static_cast<int>(script));
        // ParseCardCsv takes no script, so it must recognise the captions of either script.
        const auto cards = ParseCardCsv(ComposeCardCsv({&tricky, &plain}, script));
        ASSERT_TRUE(cards.has_value());
        ASSERT_EQ(cards->size(), 2u);
        // Spaces around a name that has other text are kept. The comma, quote and CR LF survive
        // because the writer quotes those cells.
        EXPECT_EQ((*cards)[0], tricky);
        EXPECT_EQ((*cards)[1], plain);
    }
}

TEST(CardCsv, HeaderRecognition) {
    struct Case {
        const char* name;
        const char* text;
        bool recognised;
        size_t cards;
    };
    // Latin tags match in any case, and a tab header switches the separator. Blank lines and
    // empty-cell rows before the header are skipped. A header with no rows gives an empty list
    // that still has a value. An open quote still yields its card here; only the file import
    // reports it as damaged.
    const Case cases[] = {
        {"tags in any case", "name,EMAIL\nx,y\n", true, 1},
        {"tab separated", "姓名\t手机\n张三\t139\n", true, 1},
        {"blank lines before the header", "\n,,\n姓名\n张三\n", true, 1},
        {"unknown header", "foo,bar\n1,2\n", false, 0},
        {"empty text", "", false, 0},
        {"header only", "姓名,性别\r\n", true, 0},
        {"unterminated quote", "姓名\n\"张三", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cards = ParseCardCsv(c.text);
        EXPECT_EQ(cards.has_value(), c.recognised);
        if (cards) {
            EXPECT_EQ(cards->size(), c.cards);
        }
    }
    const auto tabbed = ParseCardCsv("姓名\t手机\n张三\t139\n");
    // In the tab case, the second cell goes to the 手机 column, that is, Mobile.
    EXPECT_EQ((*tabbed)[0].Mobile, "139");
}

// A quote left open takes in every row after it: what was read is kept, but the import must
// not pass for a success. A quote that closes, even at the very end, is no damage.
TEST(CardCsv, QuoteLeftOpenIsDamaged) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        CardFileStatus status;
        std::vector<const char*> names;
        const char* lastDescribe;
    };
    // In the first case, the open quote in 甲's 其它 cell runs to the end of the text, so 乙 and 丙
    // become part of that cell and only 1 card is left. In the last case, "" is a literal quote,
    // but the cell is still open when the text ends.
    const Case cases[] = {
        {"open quote swallows the rows after it",
         "姓名,手机,其它\r\n甲,1,\"未闭合的引号\r\n乙,2,正常\r\n丙,3,正常\r\n",
         CardFileStatus::Damaged,
         {"甲"},
         "未闭合的引号\r\n乙,2,正常\r\n丙,3,正常\r\n"},
        {"open quote after good rows",
         "姓名,其它\n甲,好\n乙,\"坏\n",
         CardFileStatus::Damaged,
         {"甲", "乙"},
         "坏\n"},
        {"quote closed at the very end",
         "姓名,其它\n甲,\"两\n行\"",
         CardFileStatus::Ok,
         {"甲"},
         "两\n行"},
        {"doubled quote inside a closed cell",
         "姓名,其它\n甲,\"说\"\"好\"\"\"\n",
         CardFileStatus::Ok,
         {"甲"},
         "说\"好\""},
        {"ends on a doubled quote inside an open cell",
         "姓名,其它\n甲,\"说\"\"",
         CardFileStatus::Damaged,
         {"甲"},
         "说\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(dir / "in.csv", c.text), WriteStatus::Ok);
        CardBook book;
        const auto outcome = ImportCsvFile(book, dir / "in.csv", "表格");
        EXPECT_EQ(outcome.status, c.status);
        // outcome.cards counts the cards that were kept, even in a damaged import.
        EXPECT_EQ(outcome.cards, c.names.size());
        // A damaged import still adds its group with the cards it read.
        ASSERT_EQ(book.GroupCount(), 2u);
        const auto& cards = book.Group(1).Cards;
        ASSERT_EQ(cards.size(), c.names.size());
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->Name, c.names[i]);
        EXPECT_EQ(cards.back()->Describe, c.lastDescribe);
    }
}

// A row without a name would be a blank row in the card tree: it takes its company as its
// name. A name of its own always wins; a row with neither keeps its empty name.
TEST(CardCsv, CardWithoutANameIsNamedAfterItsCompany) {
    struct Case {
        const char* name;
        const char* text;
        const char* cardName;
        const char* company;
    };
    // A cell of spaces only counts as no name. Compare " 前后空格 " in the round trip, which keeps its
    // spaces.
    const Case cases[] = {
        {"no 姓名 column", "单位,手机\r\n无名公司,139\r\n", "无名公司", "无名公司"},
        {"empty 姓名 cell", "姓名,单位\r\n,印刷厂\r\n", "印刷厂", "印刷厂"},
        {"blank 姓名 cell", "姓名,单位\r\n  ,印刷厂\r\n", "印刷厂", "印刷厂"},
        {"name wins", "姓名,单位\r\n张三,印刷厂\r\n", "张三", "印刷厂"},
        {"neither", "姓名,单位,手机\r\n,,139\r\n", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cards = ParseCardCsv(c.text);
        ASSERT_TRUE(cards.has_value());
        ASSERT_EQ(cards->size(), 1u);
        EXPECT_EQ((*cards)[0].Name, c.cardName);
        EXPECT_EQ((*cards)[0].Company, c.company);
    }
}

TEST(CardCsv, FilesInTheirEncodings) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The GBK bytes must give the same card as the UTF-8 forms.
    const Case cases[] = {
        {"utf-8 with mark", "\xEF\xBB\xBF姓名,单位\r\n张三,印刷厂\r\n"},
        {"utf-8 without mark", "姓名,单位\r\n张三,印刷厂\r\n"},
        {"gbk",
         "\xD0\xD5\xC3\xFB,\xB5\xA5\xCE\xBB\r\n\xD5\xC5\xC8\xFD,\xD3\xA1\xCB\xA2\xB3\xA7\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(dir / "in.csv", c.bytes), WriteStatus::Ok);
        CardBook book;
        ASSERT_EQ(ImportCsvFile(book, dir / "in.csv", "我的名片").status, CardFileStatus::Ok);
        // Importing under 我的名片 leaves one group, and the card is found in group 0 rather than in a
        // new group.
        ASSERT_EQ(book.GroupCount(), 1u);
        ASSERT_EQ(book.Group(0).Cards.size(), 1u);
        EXPECT_EQ(book.Group(0).Cards[0]->Name, "张三");
        EXPECT_EQ(book.Group(0).Cards[0]->Company, "印刷厂");
    }
    CardBook book;
    ASSERT_EQ(WriteFileAtomically(dir / "bad.csv", "a,b\n1,2\n"), WriteStatus::Ok);
    // Neither the unknown header nor the missing file adds a group, so the count stays 1.
    EXPECT_EQ(ImportCsvFile(book, dir / "bad.csv", "x").status, CardFileStatus::NotRecognised);
    EXPECT_EQ(ImportCsvFile(book, dir / "missing.csv", "x").status, CardFileStatus::CannotOpen);
    EXPECT_EQ(book.GroupCount(), 1u);

    // An empty card gives the export a data row.
    book.AddCard(0, std::make_unique<CardRecord>());
    ASSERT_EQ(ExportCsvFile(book, dir / "out.csv"), CardFileStatus::Ok);
    EXPECT_TRUE(ReadWholeFile(dir / "out.csv")->starts_with("\xEF\xBB\xBF"));
    // A folder given as the target cannot be written.
    EXPECT_EQ(ExportCsvFile(book, dir.Path()), CardFileStatus::CannotWrite);
}

} // namespace
} // namespace varokin::cards
