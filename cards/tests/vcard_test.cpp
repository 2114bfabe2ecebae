#include "cards/vcard.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using TempDir = varokin::testing_support::TempFolder;

const std::filesystem::path kFixtures = VAROKIN_CARDS_FIXTURES;

std::vector<CardRecord> ParseFixture(const char* name) {
    const auto bytes = ReadWholeFile(kFixtures / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return ParseVCards(DecodeForeignText(bytes.value_or("")));
}

TEST(VCardReader, PhoneExportVersion3) {
    const auto cards = ParseFixture("phone_export.vcf");
    ASSERT_EQ(cards.size(), 2u);
    CardRecord zhang;
    zhang.Name = "张三";
    zhang.Company = "北京印刷厂";
    zhang.Dept = "销售部";
    zhang.Job = "经理";
    zhang.Tel = "010-12345678";
    zhang.Mobile = "13800138000";
    zhang.Fax = "010-12345679";
    zhang.Famtel = "010-87654321";
    zhang.Email = "zhang@example.com";
    zhang.Adress = "中国北京市朝阳区建国路88号";
    zhang.Post = "100020";
    zhang.Net = "http://www.example.com";
    zhang.Birthday = "1975年3月8日";
    zhang.Describe = "老客户, 喜欢精装本\n第二行";
    zhang.QQ = "12345";
    zhang.MSN = "zhang@hotmail.com";
    EXPECT_EQ(cards[0], zhang);

    const CardRecord& smith = cards[1];
    EXPECT_EQ(smith.Name, "John Smith"); // no FN: from N, given name first
    EXPECT_EQ(smith.Tel, "+1 555 0100");
    EXPECT_EQ(smith.Famtel, "+1 555 0101");
    EXPECT_EQ(smith.Adress, "1 Main St Suite 5, Springfield, IL, USA");
    EXPECT_EQ(smith.Post, "62701");
    EXPECT_EQ(smith.Describe, "A very long note that a phone folds over several lines because "
                              "vCard lines are limited to seventy-five octets.");
}

TEST(VCardReader, Version21QuotedPrintableWithCharsets) {
    const auto cards = ParseFixture("legacy21.vcf");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].Name, "李娜"); // GB2312 bytes
    EXPECT_EQ(cards[0].Mobile, "13900000000");
    EXPECT_EQ(cards[0].Fax, "021-1234");
    EXPECT_EQ(cards[0].Describe, "第一行\r\n第二行"); // soft line break joined
}

TEST(VCardReader, Version4) {
    const auto cards = ParseFixture("modern40.vcf");
    ASSERT_EQ(cards.size(), 1u);
    const CardRecord& c = cards[0];
    EXPECT_EQ(c.Name, "王芳");
    EXPECT_EQ(c.Sex, 1);
    EXPECT_EQ(c.Mobile, "+86-139-0000-0000");
    EXPECT_EQ(c.QQ, "888888");
    EXPECT_EQ(c.MSN, "wang@live.cn");
    EXPECT_EQ(c.Birthday, "年3月8日");
    EXPECT_EQ(c.Email, "wang@example.com, fang@example.org");
}

TEST(VCardReader, OddInputsAreSurvived) {
    struct Case {
        const char* name;
        const char* text;
        size_t cards;
    };
    const Case cases[] = {
        {"no cards", "hello\r\n", 0},
        {"unterminated card kept", "BEGIN:VCARD\r\nFN:a", 1},
        {"empty card dropped", "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n", 0},
        {"nested agent skipped",
         "BEGIN:VCARD\nFN:a\nAGENT:\nBEGIN:VCARD\nFN:b\nEND:VCARD\nTEL:1\nEND:VCARD\n", 1},
        {"stray end", "END:VCARD\nBEGIN:VCARD\nFN:a\nEND:VCARD\n", 1},
        {"line without colon", "BEGIN:VCARD\nFN:a\ngarbage\nEND:VCARD\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseVCards(c.text).size(), c.cards);
    }
    const auto nested = ParseVCards(cases[3].text);
    EXPECT_EQ(nested[0].Name, "a");
    EXPECT_EQ(nested[0].Tel, "1");
}

// A property folded over very many lines is read in one pass. Each continuation line below ends
// in "=", which makes the reader ask whether the head declares quoted-printable; a head whose
// value colon never comes (or only inside quotes) used to be searched again for every line.
// With this many lines, reading the head once per line would outlast the test's time limit.
TEST(VCardReader, ManyFoldedLinesAreReadOnce) {
    constexpr int kLines = 640000;
    for (const char* head : {"X-NOTE", "NOTE;X-TAG=\"a:b"}) {
        SCOPED_TRACE(head);
        std::string text = std::string("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:张三\r\n") + head;
        text.reserve(text.size() + 5 * kLines + 64);
        for (int i = 0; i < kLines; ++i)
            text += "\r\n x=";
        text += "\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\r\n=E5=8D=B0\r\nEND:VCARD\r\n";
        const auto cards = ParseVCards(text);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].Name, "张三");
        EXPECT_EQ(cards[0].Describe, "a印");
    }
}

CardRecord TrickyCard() {
    CardRecord c;
    c.Company = "印刷, 装订; 一条龙";
    c.Dept = "";
    c.Name = "欧阳\\娜娜";
    c.Job = "经理";
    c.Adress =
        std::string(40, 'x') + "北京市朝阳区建国路八十八号院七号楼三单元五零一室，靠近地铁站";
    c.Sex = 1;
    c.Post = "100020";
    c.Tel = "010-1";
    c.Fax = "010-2";
    c.Email = "a@b.c";
    c.Mobile = "139";
    c.QQ = "123";
    c.MSN = "m@live.cn";
    c.Net = "http://x.cn/?a=1,b=2";
    c.Birthday = "1975年3月8日";
    c.Native = "河北";
    c.Famtel = "010-3";
    c.Describe = "第一行\n第二行: 冒号";
    return c;
}

TEST(VCardWriter, OwnExportReadsBackUnchanged) {
    CardRecord empty;
    empty.Name = "空";
    const CardRecord tricky = TrickyCard();
    const std::string text = ComposeVCards({&tricky, &empty});
    const auto cards = ParseVCards(text);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], tricky);
    EXPECT_EQ(cards[1], empty);
}

TEST(VCardWriter, LinesAreFoldedAt75BytesWithoutCuttingCharacters) {
    const CardRecord tricky = TrickyCard();
    const std::string text = ComposeVCards({&tricky});
    EXPECT_TRUE(text.starts_with("BEGIN:VCARD\r\nVERSION:3.0\r\nN:欧阳\\\\娜娜;;;;\r\n"));
    EXPECT_NE(text.find("ORG:印刷\\, 装订\\; 一条龙\r\n"), std::string::npos);
    EXPECT_NE(text.find("NOTE:第一行\\n第二行: 冒号\r\n"), std::string::npos);
    size_t folded = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos); // every line ends with CRLF
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(codepage::IsValidUtf8(line)) << line;
        folded += line.starts_with(" ");
        start = end + 2;
    }
    EXPECT_GE(folded, 1u);
}

TEST(VCardWriter, BirthdaysTravelAsDatesWhenTheyAreDates) {
    struct Case {
        const char* stored;
        const char* bday;     // the BDAY line, or "" for none
        const char* readBack; // the birthday after a round trip
    };
    const Case cases[] = {
        {"1975年3月8日", "BDAY:1975-03-08", "1975年3月8日"},
        {"1975年03月08日", "BDAY:1975-03-08", "1975年03月08日"}, // own text kept beside it
        {"75年3月8日", "", "75年3月8日"},
        {"1975年13月8日", "", "1975年13月8日"},
        {"年月日", "", ""}, // the empty form birthday has nothing to carry
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CardRecord card;
        card.Name = "x";
        card.Birthday = c.stored;
        const std::string text = ComposeVCards({&card});
        EXPECT_EQ(text.find("BDAY:") != std::string::npos, *c.bday != '\0');
        if (*c.bday) {
            EXPECT_NE(text.find(std::string(c.bday) + "\r\n"), std::string::npos);
        }
        const auto cards = ParseVCards(text);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].Birthday, c.readBack);
    }
}

TEST(VCardFiles, ImportIntoANamedGroupAndExport) {
    TempDir dir;
    CardBook book;
    auto outcome = ImportVCardFile(book, kFixtures / "phone_export.vcf", "手机导入");
    EXPECT_EQ(outcome.status, CardFileStatus::Ok);
    EXPECT_EQ(outcome.cards, 2u);
    ASSERT_EQ(book.GroupCount(), 2u);
    EXPECT_EQ(book.Group(1).Name, "手机导入");
    outcome = ImportVCardFile(book, kFixtures / "modern40.vcf", "我的名片");
    EXPECT_EQ(book.GroupCount(), 2u);
    EXPECT_EQ(book.Group(0).Cards.size(), 1u);

    ASSERT_EQ(ExportVCardFile(book, dir / "out.vcf"), CardFileStatus::Ok);
    CardBook again;
    ASSERT_EQ(ImportVCardFile(again, dir / "out.vcf", "x").status, CardFileStatus::Ok);
    EXPECT_EQ(again.TotalCards(), 3u);

    ASSERT_EQ(WriteFileAtomically(dir / "empty.vcf", "no cards here"), WriteStatus::Ok);
    EXPECT_EQ(ImportVCardFile(book, dir / "empty.vcf", "x").status, CardFileStatus::NotRecognised);
    EXPECT_EQ(ImportVCardFile(book, dir / "missing.vcf", "x").status, CardFileStatus::CannotOpen);
    EXPECT_EQ(book.TotalCards(), 3u);
}

TEST(VCardFiles, ForeignTextDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"utf-8", "张三", "张三"},
        {"utf-8 mark", "\xEF\xBB\xBF张三", "张三"},
        {"utf-16le mark", std::string("\xFF\xFE\x20\x5F\x09\x4E", 6), "张三"},
        {"utf-16be mark", std::string("\xFE\xFF\x5F\x20\x4E\x09", 6), "张三"},
        {"gbk", "\xD5\xC5\xC8\xFD", "张三"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeForeignText(c.bytes), c.text);
    }
}

// RFC 6350 lets a writer fold between any two octets, so a phone may fold inside a character;
// the file is still UTF-8 and each character comes back whole, read from a file or a text.
TEST(VCardFiles, CharactersFoldedInsideThemselvesComeBackWhole) {
    TempDir dir;
    std::string note; // 备注 over and over, folded every 75 octets wherever the cut falls
    for (int i = 0; i < 30; ++i)
        note += "备注";
    std::string foldedNote = "NOTE:" + note;
    for (std::size_t at = 75; at < foldedNote.size(); at += 77)
        foldedNote.insert(at, "\r\n ");
    struct Case {
        const char* name;
        std::string bytes;
        const char* fullName;
        std::string describe;
    };
    const Case cases[] = {
        {"CR LF and a space inside a character",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xE6\x9D\r\n \x8E\xE5\x9B\x9B\r\nEND:VCARD\r\n", "李四",
         ""},
        {"LF and a tab inside a character", "BEGIN:VCARD\nFN:欧阳\xE5\xA8\n\t\x9C娜\nEND:VCARD\n",
         "欧阳娜娜", ""},
        {"after a UTF-8 mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\r\nFN:\xE6\x9D\r\n \x8E\r\nEND:VCARD\r\n",
         "李", ""},
        {"long note cut every 75 octets",
         "BEGIN:VCARD\r\nFN:陈一\r\n" + foldedNote + "\r\nEND:VCARD\r\n", "陈一", note},
        // Folds are no excuse to take GB18030 for UTF-8: 张三丰 in GB18030, folded.
        {"GB18030 folded between characters",
         "BEGIN:VCARD\r\nFN:\xD5\xC5\xC8\xFD\r\n \xB7\xE1\r\nEND:VCARD\r\n", "张三丰", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseVCards(DecodeForeignText(c.bytes));
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].Name, c.fullName);
        EXPECT_EQ(parsed[0].Describe, c.describe);

        ASSERT_EQ(WriteFileAtomically(dir / "folded.vcf", c.bytes), WriteStatus::Ok);
        CardBook book;
        ASSERT_EQ(ImportVCardFile(book, dir / "folded.vcf", "手机").status, CardFileStatus::Ok);
        ASSERT_EQ(book.TotalCards(), 1u);
        EXPECT_EQ(book.Group(1).Cards[0]->Name, c.fullName);
        EXPECT_EQ(book.Group(1).Cards[0]->Describe, c.describe);
    }
}

// A phone exports a company's number with ORG only; such a card would be a blank row in the
// card tree, so it takes the company as its name. A name of its own always wins.
TEST(VCardReader, CardWithoutANameIsNamedAfterItsCompany) {
    struct Case {
        const char* name;
        const char* properties;
        const char* fullName;
    };
    const Case cases[] = {
        {"ORG only", "ORG:只有公司\r\nTEL:1\r\n", "只有公司"},
        {"ORG with a unit", "ORG:印刷厂;销售部\r\n", "印刷厂"},
        {"blank FN", "FN: \r\nORG:印刷厂\r\n", "印刷厂"},
        {"FN wins", "FN:张三\r\nORG:印刷厂\r\n", "张三"},
        {"N wins", "N:张;三;;;\r\nORG:印刷厂\r\n", "张三"},
        {"unit only: no company", "ORG:;销售部\r\n", ""},
        {"neither", "TEL:139\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cards = ParseVCards(std::string("BEGIN:VCARD\r\nVERSION:3.0\r\n") +
                                       c.properties + "END:VCARD\r\n");
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].Name, c.fullName);
    }
}

// An import under a name that does not tell its kind looks at the start of the file only; the
// cut at kVCardSniffBytes must not hide the first card of a large export in any encoding.
TEST(VCardFiles, FileLooksLikeVCardFromItsStart) {
    TempDir dir;
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三丰\r\nORG:北京印刷厂\r\nEND:VCARD\r\n";
    std::string manyCards;
    while (manyCards.size() < 2 * kVCardSniffBytes)
        manyCards += card;
    // Blank lines before the first card move the cut into the middle of a character.
    std::string utf8 = manyCards;
    while ((static_cast<unsigned char>(utf8[kVCardSniffBytes]) & 0xC0) != 0x80)
        utf8.insert(0, "\n");
    std::string utf16 = "\xFF\xFE";
    for (char16_t unit : codepage::Utf8ToUtf16(manyCards)) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    std::string xml = "<?xml version=\"2.0\" encoding=\"GB2312\"?>\r\n<CardGroups>";
    while (xml.size() < 2 * kVCardSniffBytes)
        xml += "<CardGroup><GroupName>BEGIN:VCARD</GroupName></CardGroup>\r\n";
    const std::string lateCard = std::string(kVCardSniffBytes, '\n') + card;
    struct Case {
        const char* name;
        std::string bytes;
        bool vcard;
    };
    const Case cases[] = {
        {"one card", card, true},
        {"utf-8 export cut inside a character", utf8, true},
        {"utf-16 export cut inside a code unit", utf16.substr(0, utf16.size() | 1), true},
        {"card xml", xml, false},
        {"first card beyond the start", lateCard, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(dir / "export.dat", c.bytes), WriteStatus::Ok);
        EXPECT_EQ(FileLooksLikeVCard(dir / "export.dat"), c.vcard);
    }
    EXPECT_FALSE(FileLooksLikeVCard(dir / "missing.dat"));
    EXPECT_FALSE(FileLooksLikeVCard(dir.Path()));
}

} // namespace
} // namespace varokin::cards
