// The card readers' fast paths against the plain whole-text ones: decoding a file piece by
// piece gives the whole file's text, and a plain card text walked in one pass gives the book
// the XML record's search gives.
#include "cards/card_exchange.h"
#include "cards/card_text_decoder.h"
#include "cards/card_xml_damage.h"
#include "cards/card_xml_plain.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/tests/book_contents.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/testing/temp_folder.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace varokin::cards {
namespace {

std::string Utf16(std::string_view utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : codepage::Utf8ToUtf16(utf8)) {
        const char lo = static_cast<char>(u & 0xFF);
        const char hi = static_cast<char>(u >> 8);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// Text of a few megabytes whose characters of every width (and, in the damaged variants,
// invalid bytes) fall across every piece boundary; an odd number of bytes per line shifts them.
std::string Lines(std::string_view line) {
    std::string text;
    while (text.size() < (std::size_t{5} << 20) / 2)
        text += line;
    return text;
}

std::string Joined(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')))
            continue;
        out += text[i];
    }
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string expected; // the whole-text decoders' result
};

std::vector<DecodeCase> DecodeCases() {
    const std::string line = Lines("名片,€ 😀 Zhang\r\n");
    const std::string gb = codepage::Utf8ToLegacy(line) + "\x81"; // a lead byte cut at the end
    std::string badGb = Lines("A\x81\x30\xFF\x80名\r\n");
    std::string badUtf8 = Lines("名\xE4\xB8 \xF0\x9F\x98\x80\xC0\xAF,\n");
    // A vCard folded inside its characters, the folds falling across every piece boundary: the
    // folds stay for the vCard reader to undo.
    const std::string folded = Lines("N:\xE5\x90\r\n \x8D\xF0\x9F\n\t\x98\x80\r\n");
    std::u16string lone = codepage::Utf8ToUtf16(Lines("😀 名"));
    lone += u'\xD800'; // a high surrogate without its partner at the very end
    std::string loneBytes = "\xFF\xFE";
    for (char16_t u : lone) {
        loneBytes += static_cast<char>(u & 0xFF);
        loneBytes += static_cast<char>(u >> 8);
    }
    return {
        {"gb18030", gb, codepage::LegacyToUtf8(gb)},
        {"gb18030_invalid", badGb, codepage::LegacyToUtf8(badGb)},
        {"utf8", line, line},
        {"utf8_marked", "\xEF\xBB\xBF" + line, line},
        {"utf8_folded", folded, folded},
        {"utf8_marked_folded", "\xEF\xBB\xBF" + folded, folded},
        {"utf8_marked_invalid", "\xEF\xBB\xBF" + badUtf8,
         codepage::Utf16ToUtf8(codepage::Utf8ToUtf16(badUtf8))},
        {"utf16le", Utf16(line, false) + "x", line}, // a last odd byte is no character
        {"utf16be", Utf16(line, true), line},
        {"utf16_lone_surrogate", loneBytes, codepage::Utf16ToUtf8(lone)},
    };
}

TEST(PieceDecoding, FileInPiecesGivesTheWholeFilesText) {
    varokin::testing_support::TempFolder folder;
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const auto path = folder / c.name;
        ASSERT_EQ(WriteFileAtomically(path, c.bytes), WriteStatus::Ok);
        std::string text;
        int pieces = 0;
        ASSERT_TRUE(DecodeForeignFileInPieces(path, kCardFileLimit, [&](std::string_view piece) {
            text += piece;
            ++pieces;
        }));
        EXPECT_GT(pieces, 1);
        EXPECT_TRUE(text == c.expected);
        EXPECT_TRUE(DecodeForeignText(c.bytes) == c.expected);
    }
}

TEST(PieceDecoding, CardFileTextIsJoinedAcrossPieces) {
    for (const DecodeCase& c : DecodeCases()) {
        // Card files know UTF-16LE, UTF-8 and GB18030; they have no folded lines.
        const std::string_view name = c.name;
        if (name == "utf16be" || name.ends_with("folded"))
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodeJoinedCardText(c.bytes) == Joined(c.expected));
    }
}

// Folds (CR LF or LF, then one space or tab) inside a character are taken out before UTF-8 is
// judged; nothing else is forgiven.
TEST(PieceDecoding, Utf8IsJudgedWithFoldsTakenOut) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"plain", "名片 😀", true},
        {"CR LF space inside a character", "\xE5\r\n \x90\x8D", true},
        {"LF tab inside a character", "\xF0\x9F\n\t\x98\x80", true},
        {"two folds inside one character", "\xF0\r\n \x9F\n \x98\x80", true},
        {"fold between characters", "名\r\n 片", true},
        {"CR LF without a blank", "\xE5\r\n\x90\x8D", false},
        {"lone CR and a space", "\xE5\r \x90\x8D", false},
        {"fold with two blanks", "\xE5\r\n  \x90\x8D", false},
        {"character cut at the end", "名\xE5\x90", false},
        {"fold at the end inside a character", "\xE5\x90\r\n ", false},
        {"overlong form", "\xC0\r\n \xAF", false},
        {"surrogate", "\xED\xA0\r\n \x80", false},
        {"GB18030", "\xD5\xC5\xC8\xFD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsUtf8OnceUnfolded(c.bytes), c.utf8);
    }
}

TEST(PieceDecoding, FilesThatCannotBeReadGiveNothing) {
    varokin::testing_support::TempFolder folder;
    int pieces = 0;
    const auto count = [&](std::string_view) { ++pieces; };
    EXPECT_FALSE(DecodeForeignFileInPieces(folder / "missing.csv", kCardFileLimit, count));
    EXPECT_FALSE(DecodeForeignFileInPieces(folder.Path(), kCardFileLimit, count));
    ASSERT_EQ(WriteFileAtomically(folder / "big.csv", std::string(100, 'x')), WriteStatus::Ok);
    EXPECT_FALSE(DecodeForeignFileInPieces(folder / "big.csv", 99, count));
    EXPECT_EQ(pieces, 0);
}

using testing::ContentsOf;

constexpr const char* kV2 = R"(<?xml version="2.0" encoding="gb2312" ?>)";
constexpr const char* kV1 = R"(<?xml version="1.0" encoding="gb2312" ?>)";

struct PlainCase {
    const char* name;
    std::string text;
    bool version1 = false;
};

std::vector<PlainCase> PlainCases() {
    const std::string v2 = kV2;
    const std::string v1 = kV1;
    return {
        {"writer_layout",
         v2 + "<CardGroups><CardGroup><GroupName>我的名片</GroupName><GroupMember>"
              "<CardInfo><Name>张三</Name><Sex>1</Sex><Company>A&amp;B</Company></CardInfo>"
              "</GroupMember></CardGroup><CardGroup><GroupName>客户</GroupName><GroupMember>"
              "<CardInfo><Name>李四</Name><Sex>0</Sex></CardInfo></GroupMember></CardGroup>"
              "</CardGroups>"},
        {"name_after_members_first_name_and_members_count",
         v2 + "<CardGroups><CardGroup><GroupMember><CardInfo><Name>甲</Name></CardInfo>"
              "</GroupMember><GroupName>一</GroupName><GroupName>二</GroupName><GroupMember>"
              "<CardInfo><Name>乙</Name></CardInfo></GroupMember></CardGroup></CardGroups>"},
        {"empty_elements",
         v2 + "<CardGroups><CardGroup/><CardGroup><GroupName/><GroupMember/></CardGroup>"
              "<CardGroup><GroupName>空</GroupName><GroupMember><CardInfo/><CardInfo><Name/>"
              "<Sex/></CardInfo></GroupMember></CardGroup></CardGroups>"},
        {"first_of_two_tags_unknown_tags_blanks_and_angle_text",
         v2 + "  <CardGroups> <CardGroup>\t<GroupName> 组 </GroupName> <GroupMember> "
              "<CardInfo> <Name>一</Name><Name>二</Name><Pager>1</Pager>"
              "<Describe>a > b</Describe> </CardInfo> </GroupMember> </CardGroup> </CardGroups> "},
        {"no_declaration_and_empty_root", "version: xml version=\"2.0\" <CardGroups/>"},
        {"version1_cards",
         v1 + "<CardGroups><Card><Name>王五</Name><Sex>男</Sex></Card><Card><Name>赵六</Name>"
              "<Sex>女</Sex></Card><Card><Name>无性别</Name></Card></CardGroups>",
         true},
    };
}

TEST(PlainCardText, OnePassWalkReadsWhatTheXmlRecordReads) {
    for (const PlainCase& c : PlainCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsPlainCardText(c.text, c.version1));
        // A comment after the root changes nothing the record finds but makes the text not plain.
        const std::string recordOnly = c.text + "<!-- -->";
        ASSERT_FALSE(IsPlainCardText(recordOnly, c.version1));
        for (const bool withDefaultGroup : {true, false}) {
            CardBook plain;
            CardBook record;
            if (!withDefaultGroup) {
                plain.RemoveGroup(&plain.Group(0));
                record.RemoveGroup(&record.Group(0));
            }
            EXPECT_EQ(ReadCardText(plain, c.text), CardFileStatus::Ok);
            EXPECT_EQ(ReadCardText(record, recordOnly), CardFileStatus::Ok);
            EXPECT_EQ(ContentsOf(plain), ContentsOf(record));
        }
    }
}

TEST(PlainCardText, MarkupBeyondTheCardTreeIsLeftToTheXmlRecord) {
    const std::string v2 = kV2;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"attribute", v2 + R"(<CardGroups><CardGroup id="1"></CardGroup></CardGroups>)"},
        {"mismatched_end", v2 + "<CardGroups><CardGroup></GroupName></CardGroups>"},
        {"element_in_a_value",
         v2 + "<CardGroups><CardGroup><GroupName><b>x</b></GroupName></CardGroup></CardGroups>"},
        {"unknown_child_of_a_group",
         v2 + "<CardGroups><CardGroup><Note>x</Note></CardGroup></CardGroups>"},
        {"version1_card_in_a_version2_file", v2 + "<CardGroups><Card></Card></CardGroups>"},
        {"second_root", v2 + "<CardGroups></CardGroups><CardGroups></CardGroups>"},
        {"unclosed_root", v2 + "<CardGroups>"},
        {"tag_without_end", v2 + "<CardGroups></CardGroups><"},
        {"zero_byte", v2 + std::string("<CardGroups>\0</CardGroups>", 26)},
        {"declaration_with_length", R"(<?xml version="2.0" LENGTH="3"?><CardGroups/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsPlainCardText(c.text, false));
    }
}

// Pieces that keep a text plain when put between two tags: elements the walk knows, in places
// where they fit and where they do not, and text.
constexpr std::array<std::string_view, 12> kPieces = {
    "<CardInfo><Name>新</Name><Sex>0</Sex></CardInfo>",
    "<CardInfo/>",
    "<GroupName>另名</GroupName>",
    "<GroupMember><CardInfo><Tel>1</Tel></CardInfo></GroupMember>",
    "<CardGroup><GroupName>插入</GroupName></CardGroup>",
    "<Card><Name>旧版</Name><Sex>男</Sex></Card>",
    "<Name>重名</Name>",
    "<Sex>1</Sex>",
    "<Company/>",
    "  text > more ",
    "&lt;&amp;",
    "<CardGroup/>",
};

// Random edits of a writer-made book at tag boundaries: every edited text that is still plain
// must read the same through the one-pass walk and through the XML record.
TEST(PlainCardText, EditedFilesReadTheSameBothWays) {
    CardBook book;
    for (int g = 0; g < 3; ++g) {
        const std::size_t group =
            g == 0 ? 0 : (book.AddGroup("组" + std::to_string(g)), book.GroupCount() - 1);
        for (int c = 0; c < 3; ++c) {
            auto card = std::make_unique<CardRecord>();
            card->Name = "名" + std::to_string(g) + std::to_string(c);
            card->Sex = c % 2;
            card->Tel = "010-" + std::to_string(c);
            book.AddCard(group, std::move(card));
        }
    }
    std::string v2 = ComposeCardXml(book);
    v2.erase(std::remove(v2.begin(), v2.end(), '\r'), v2.end());
    v2.erase(std::remove(v2.begin(), v2.end(), '\n'), v2.end());
    std::string v1 = std::string(kV1) + "<CardGroups><Card><Name>甲</Name><Sex>男</Sex></Card>"
                                        "<Card><Name>乙</Name><Sex>女</Sex></Card></CardGroups>";
    std::mt19937 random(20261213);
    int plainCompared = 0;
    for (int round = 0; round < 3000; ++round) {
        const bool version1 = round % 3 == 0;
        std::string text = version1 ? v1 : v2;
        for (int edit = 0; edit < 3; ++edit) {
            // The positions right after a '>' (or the very start): edits never split a tag.
            std::vector<std::size_t> cuts;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == '>')
                    cuts.push_back(i + 1);
            const std::size_t at = cuts[random() % cuts.size()];
            if (random() % 3 == 0) { // remove everything up to a later boundary
                const std::size_t to = cuts[random() % cuts.size()];
                if (to > at)
                    text.erase(at, to - at);
            } else {
                text.insert(at, kPieces[random() % kPieces.size()]);
            }
        }
        if (!IsPlainCardText(text, version1) || RepairCutCardText(text))
            continue;
        ++plainCompared;
        CardBook plain;
        CardBook record;
        ASSERT_EQ(ReadCardText(plain, text), ReadCardText(record, text + "<!-- -->")) << text;
        ASSERT_EQ(ContentsOf(plain), ContentsOf(record)) << text;
    }
    EXPECT_GT(plainCompared, 300); // the edits must leave many texts plain to prove anything
}

} // namespace
} // namespace varokin::cards
