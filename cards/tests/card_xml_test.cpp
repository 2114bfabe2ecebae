/*
 * Tests for reading and writing card files. They cover the exact text the writer composes for
 * export and for the store, and which characters it escapes. They also cover how the reader finds
 * the version and encoding, how read groups merge into a book that already has cards, how values
 * and line breaks decode, and how damaged or unreadable files are reported. Most tests build a
 * book with Add, Card, FullCard or RichBook, then write it with ComposeCardXml (UTF-8 text) or
 * EncodeCardFile (encoded bytes). They read it back with ReadCardBytes, ReadCardText or
 * ReadCardFile and compare books group by group with Contents. The last test checks the message
 * that ShowCardFileMessage shows for each status.
 */
#include "cards/card_status.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/tests/book_contents.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/testing/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using TempDir = varokin::testing_support::TempFolder;

// Builds a card with only a name and a Sex value; every other field stays empty. This lets a test
// compare a card it read with Card(name) as a whole.
CardRecord Card(const char* name, int sex = 0) {
    CardRecord card;
    card.Name = name;
    card.Sex = sex;
    return card;
}

// Sets the eighteen fields of the writer's card line, in that line's order, each to a distinct
// value. A value read into the wrong member then shows up in a comparison.
CardRecord FullCard() {
    CardRecord c;
    c.Company = "北京印刷厂";
    c.Dept = "销售部";
    c.Name = "张三";
    c.Job = "经理";
    c.Adress = "北京市朝阳区建国路88号";
    c.Sex = 1;
    c.Post = "100020";
    c.Tel = "010-12345678";
    c.Fax = "010-12345679";
    c.Email = "zhang@example.com";
    c.Mobile = "13800138000";
    c.QQ = "12345";
    c.MSN = "zhang@hotmail.com";
    c.Net = "www.example.com";
    c.Birthday = "1975年3月8日";
    c.Native = "河北";
    c.Famtel = "010-87654321";
    c.Describe = "老客户";
    return c;
}

// Takes the card by value and moves it into a new heap record owned by the book. Callers can pass
// a temporary or a copy they keep using.
void Add(CardBook& book, size_t group, CardRecord card) {
    book.AddCard(group, std::make_unique<CardRecord>(std::move(card)));
}

// Groups as (name, cards) for comparing whole books.
const auto Contents = testing::ContentsOf;

// Converts composed UTF-8 text to the legacy code page bytes that EncodeCardFile produces, which
// gives the expected bytes of a written file.
std::string Gbk(std::string_view utf8) {
    return codepage::Utf8ToLegacy(utf8);
}

// Writes the byte order mark FF FE, then each UTF-16 unit low byte first, so U+4E2D becomes 2D 4E.
// A character outside the BMP arrives as two surrogate units, and each is written the same way.
std::string Utf16LeWithMark(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : codepage::Utf8ToUtf16(utf8)) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// The text with its declaration naming another encoding.
std::string DeclaredAs(std::string text, std::string_view encoding) {
    // Looks for the writer's own declaration text. EXPECT_NE records a failure if that text is not
    // in the composed file.
    const std::string ours = R"(encoding="gb2312")";
    const std::size_t at = text.find(ours);
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, ours.size(), "encoding=\"" + std::string(encoding) + "\"");
}

// A device that never ends (or a file beyond any shop's book) is refused, not read until the
// memory runs out.
TEST(CardXmlReader, AnEndlessFileIsRefusedAtTheSizeLimit) {
    CardBook book;
    // The reader stops at its size limit, reports CannotOpen and adds nothing to the book.
    EXPECT_EQ(ReadCardFile(book, "/dev/zero"), CardFileStatus::CannotOpen);
    EXPECT_EQ(book.TotalCards(), 0u);
}

TEST(CardXmlWriter, EmptyBookIsWrittenByteForByte) {
    // Every line ends with CRLF except the closing CardGroups tag, which has no line end after it.
    // An empty book still writes its one group, the default group, with that group's name.
    const std::string expected = "<?xml version=\"2.0\" encoding=\"gb2312\" ?>\r\n"
                                 "<CardGroups>\r\n"
                                 "<CardGroup>\r\n"
                                 "<GroupName>\xCE\xD2\xB5\xC4\xC3\xFB\xC6\xAC</GroupName>\r\n"
                                 "<GroupMember>\r\n"
                                 "</GroupMember>\r\n"
                                 "</CardGroup>\r\n"
                                 "</CardGroups>";
    EXPECT_EQ(EncodeCardFile(CardBook()), expected);
}

TEST(CardXmlWriter, CardLineHoldsTheEighteenFieldsInOrder) {
    CardBook book;
    CardRecord card = FullCard();
    card.Sex = 7; // any non-zero value is written as 1
    Add(book, 0, card);
    const std::string line =
        "<CardInfo><Company>北京印刷厂</Company><Dept>销售部</Dept><Name>张三</Name>"
        "<Job>经理</Job><Adress>北京市朝阳区建国路88号</Adress><Sex>1</Sex><Post>100020</Post>"
        "<Tel>010-12345678</Tel><Fax>010-12345679</Fax><Email>zhang@example.com</Email>"
        "<Mobile>13800138000</Mobile><QQ>12345</QQ><MSN>zhang@hotmail.com</MSN>"
        "<Net>www.example.com</Net><Birthday>1975年3月8日</Birthday><Native>河北</Native>"
        "<Famtel>010-87654321</Famtel><Describe>老客户</Describe></CardInfo>\r\n";
    const std::string text = ComposeCardXml(book);
    // The card sits on a line of its own between the two GroupMember lines. EncodeCardFile gives
    // exactly the composed text converted by Gbk.
    EXPECT_NE(text.find("<GroupMember>\r\n" + line + "</GroupMember>\r\n"), std::string::npos);
    EXPECT_EQ(EncodeCardFile(book), Gbk(text));

    CardBook male;
    Add(male, 0, Card("李四", 0));
    // Sex 0 stays 0, and any other value is written as 1, so the file holds only 0 or 1.
    EXPECT_NE(ComposeCardXml(male).find("<Sex>0</Sex>"), std::string::npos);
}

TEST(CardXmlWriter, OnlyAngleBracketsAndAmpersandsAreEscaped) {
    struct Case {
        const char* value;
        const char* written;
    };
    // An existing reference is escaped again, so "&amp;" becomes "&amp;amp;" and reads back as
    // typed. Quotes, apostrophes, semicolons and raw CRLF pass unchanged in the default output.
    const Case cases[] = {
        {"a<b>&c", "a&lt;b&gt;&amp;c"},
        {"&amp;", "&amp;amp;"},
        {"\"引号\" 'x' ;", "\"引号\" 'x' ;"},
        {"两行\r\n文字", "两行\r\n文字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CardBook book;
        CardRecord card = Card(c.value);
        Add(book, 0, card);
        EXPECT_NE(ComposeCardXml(book).find(std::string("<Name>") + c.written + "</Name>"),
                  std::string::npos);
    }
}

// Exported files keep a line break as a line break for other programs; the store writes CR and
// LF as character references, and a text that merely looks like one stays text.
TEST(CardXmlWriter, OnlyTheStoreWritesLineBreaksAsReferences) {
    struct Case {
        const char* value;
        const char* exchange;
        const char* store;
    };
    // In the store, "\n\r" becomes "&#10;&#13;", one reference per character. The literal text
    // "&#10;" has its ampersand escaped in both uses, so it reads back as text, not as a line
    // feed.
    const Case cases[] = {
        {"两行\r\n文字", "两行\r\n文字", "两行&#13;&#10;文字"},
        {"\n\r", "\n\r", "&#10;&#13;"},
        {"&#10;", "&amp;#10;", "&amp;#10;"},
        {"a<b", "a&lt;b", "a&lt;b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CardBook book;
        Add(book, 0, Card(c.value));
        const std::string name = [](const std::string& text) {
            // 6 is the length of "<Name>", so from points at the first character of the value.
            // With "a<b", the store text holds "<Name>a&lt;b</Name>" and the substring is
            // "a&lt;b".
            const size_t from = text.find("<Name>") + 6;
            return text.substr(from, text.find("</Name>") - from);
        }(ComposeCardXml(book, CardXmlUse::Store));
        EXPECT_EQ(name, c.store);
        EXPECT_NE(ComposeCardXml(book).find(std::string("<Name>") + c.exchange + "</Name>"),
                  std::string::npos);
        // The store's text has only the line ends of its own layout.
        const std::string store = ComposeCardXml(book, CardXmlUse::Store);
        // All of the layout's own line ends are CRLF pairs. Equal counts therefore show that no
        // lone CR or LF from a value reached the store text.
        EXPECT_EQ(std::count(store.begin(), store.end(), '\n'),
                  std::count(store.begin(), store.end(), '\r'));
        // A value's line end is written as references, so no raw CRLF stands just before the
        // closing tag.
        EXPECT_EQ(store.find("\r\n</Name>"), std::string::npos);
    }
}

// A byte that is not valid UTF-8 cannot be converted and is written as '#'. The bytes on either
// side are kept.
TEST(CardXmlWriter, UnmappableBytesBecomeHash) {
    CardBook book;
    Add(book, 0,
        Card("a\xFF"
             "b"));
    EXPECT_NE(EncodeCardFile(book).find("<Name>a#b</Name>"), std::string::npos);
}

TEST(CardXmlWriter, FileThatCannotBeCreatedIsReported) {
    TempDir dir;
    std::filesystem::create_directories(dir / "taken");
    // An existing directory at the target path and an empty path both fail with CannotWrite. A new
    // file in the same folder succeeds.
    EXPECT_EQ(WriteCardFile(CardBook(), dir / "taken"), CardFileStatus::CannotWrite);
    EXPECT_EQ(WriteCardFile(CardBook(), ""), CardFileStatus::CannotWrite);
    EXPECT_EQ(WriteCardFile(CardBook(), dir / "ok.xml"), CardFileStatus::Ok);
}

// A book with every kind of group: the default one with cards, two groups sharing a name, an
// empty group without a name, and values that need care.
CardBook RichBook() {
    CardBook book;
    // The default group gets two cards: the full card first, then 李四.
    Add(book, 0, FullCard());
    Add(book, 0, Card("李四"));
    book.AddGroup("客户");
    Add(book, 1, Card("a<b>&c", 1));
    // A second group with the same name stays a separate group, at index 2.
    book.AddGroup("客户");
    CardRecord odd = Card("王五");
    odd.Company = "&lt; stays &lt;";
    odd.Native = "䶮 😀"; // outside code page 936 and outside the BMP
    Add(book, 2, odd);
    // An unnamed group with no cards, at index 3. That makes four groups and four cards in all.
    book.AddGroup("");
    return book;
}

TEST(CardXmlReader, WriteThenReadIntoAFreshBookGivesTheSameBook) {
    TempDir dir;
    const CardBook written = RichBook();
    ASSERT_EQ(WriteCardFile(written, dir / "cards.xml"), CardFileStatus::Ok);
    CardBook read;
    ASSERT_EQ(ReadCardFile(read, dir / "cards.xml"), CardFileStatus::Ok);
    // The file's default group merges into the fresh book's own default group, so the read book
    // has four groups, like the written one.
    EXPECT_EQ(Contents(read), Contents(written)); // one default group, not two
}

TEST(CardXmlReader, ReadingTwiceDuplicatesGroupsAndDoublesTheDefaultGroup) {
    const std::string bytes = EncodeCardFile(RichBook());
    CardBook book;
    ASSERT_EQ(ReadCardBytes(book, bytes), CardFileStatus::Ok);
    // The second read appends the file's other groups again. The default group's cards still go
    // into the book's single default group.
    ASSERT_EQ(ReadCardBytes(book, bytes), CardFileStatus::Ok);
    const auto contents = Contents(book);
    std::vector<std::string> names;
    for (const auto& g : contents)
        names.push_back(g.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"我的名片", "客户", "客户", "", "客户", "客户", ""}));
    // The default group holds FullCard and 李四 from the first read, then FullCard and 李四 again at
    // indexes 2 and 3.
    ASSERT_EQ(contents[0].second.size(), 4u);
    EXPECT_EQ(contents[0].second[2], FullCard());
    EXPECT_EQ(contents[0].second[3].Name, "李四");
}

TEST(CardXmlReader, FileDefaultGroupBecomesTheDefaultWhenTheBookHasNone) {
    const std::string text = "<?xml version=\"2.0\"?><CardGroups>"
                             "<CardGroup><GroupName>我的名片</GroupName><GroupMember>"
                             "<CardInfo><Name>a</Name></CardInfo></GroupMember></CardGroup>"
                             "<CardGroup><GroupName>我的名片</GroupName><GroupMember>"
                             "<CardInfo><Name>b</Name></CardInfo></GroupMember></CardGroup>"
                             "</CardGroups>";
    CardBook book;
    book.RenameGroup(&book.Group(0), "客户");
    // After the rename, no group in the book carries the default name. The file's first default
    // group is therefore added as a new group at index 1.
    ASSERT_EQ(ReadCardText(book, text), CardFileStatus::Ok);
    ASSERT_EQ(book.GroupCount(), 2u);
    EXPECT_EQ(book.Group(1).Name, "我的名片");
    ASSERT_EQ(book.Group(1).Cards.size(), 2u); // the second one merged into the first
    EXPECT_EQ(book.Group(1).Cards[1]->Name, "b");
}

TEST(CardXmlReader, VersionMarkerMayStandAnywhere) {
    const std::string body = "<CardGroups><CardGroup><GroupName>客户</GroupName><GroupMember>"
                             "<CardInfo><Name>张三</Name><Sex>0</Sex></CardInfo>"
                             "</GroupMember></CardGroup></CardGroups>";
    const std::string texts[] = {
        "<?xml version=\"2.0\" encoding=\"gb2312\" ?>" + body,
        body + "<!-- xml version=\"2.0\" -->",
        "<?xml encoding=\"gb2312\" ?><Note>xml version=\"2.0\"</Note>" + body,
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        // The version is found from the text xml version="2.0" wherever it stands: in the
        // declaration, in a trailing comment, or inside an element.
        EXPECT_EQ(DetectCardXmlVersion(text), CardXmlVersion::V2);
        CardBook book;
        ASSERT_EQ(ReadCardBytes(book, Gbk(text)), CardFileStatus::Ok);
        ASSERT_EQ(book.GroupCount(), 2u);
        // Index 1, because the book's own default group stays at index 0.
        EXPECT_EQ(book.Group(1).Name, "客户");
        ASSERT_EQ(book.Group(1).Cards.size(), 1u);
        EXPECT_EQ(book.Group(1).Cards[0]->Name, "张三");
    }
}

TEST(CardXmlReader, Version1PutsEveryCardIntoTheDefaultGroup) {
    // A version 1.0 file holds Card elements directly under CardGroups, with no groups, and writes
    // Sex as a word.
    const std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<CardGroups>\r\n"
                             "<Card><Name>张三</Name><Sex>男</Sex><Tel>1</Tel></Card>\r\n"
                             "<Card><Name>李娜</Name><Sex>女</Sex></Card>\r\n"
                             "<Card><Name>无</Name><Sex>0</Sex></Card>\r\n"
                             "</CardGroups>";
    CardBook book;
    Add(book, 0, Card("原有"));
    book.AddGroup("客户");
    // The three cards follow the existing card 原有 in the default group. The 客户 group gets none of
    // them, and no group is added.
    ASSERT_EQ(ReadCardBytes(book, Gbk(text)), CardFileStatus::Ok);
    ASSERT_EQ(book.GroupCount(), 2u);
    const auto& cards = book.Group(0).Cards;
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[1]->Name, "张三");
    // 男 reads as 0 and 女 reads as 1.
    EXPECT_EQ(cards[1]->Sex, 0);
    EXPECT_EQ(cards[1]->Tel, "1");
    EXPECT_EQ(cards[2]->Sex, 1);
    EXPECT_EQ(cards[3]->Sex, 1); // only the word 男 is male in version 1.0

    CardBook withoutDefault;
    withoutDefault.RenameGroup(&withoutDefault.Group(0), "客户");
    // With no group under the default name, the version 1.0 cards go into a new group with that
    // name, added after 客户.
    ASSERT_EQ(ReadCardBytes(withoutDefault, Gbk(text)), CardFileStatus::Ok);
    ASSERT_EQ(withoutDefault.GroupCount(), 2u);
    EXPECT_EQ(withoutDefault.Group(1).Name, "我的名片");
    EXPECT_EQ(withoutDefault.Group(1).Cards.size(), 3u);
}

TEST(CardXmlReader, EncodingsOfTheFile) {
    const std::string text = ComposeCardXml(RichBook());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The caller gives no hint about encoding. Two cases are told apart by their byte order marks,
    // one is GB18030 with no mark, and three are UTF-8 with no mark under different declarations.
    // Every case must read back as RichBook.
    const Case cases[] = {
        {"GB18030", Gbk(text)},
        {"UTF-16LE with mark", Utf16LeWithMark(text)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text},
        // Other programs (and hand edits) save without a mark, whatever the declaration says.
        {"UTF-8 without mark, declared gb2312", text},
        {"UTF-8 without mark, declared UTF-8", DeclaredAs(text, "UTF-8")},
        {"UTF-8 without mark, declared utf-8", DeclaredAs(text, "utf-8")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardBook book;
        ASSERT_EQ(ReadCardBytes(book, c.bytes), CardFileStatus::Ok);
        // The expected value is a fresh RichBook, since the read book started with its own default
        // group.
        EXPECT_EQ(Contents(book), Contents(RichBook()));
    }
}

// Taking valid UTF-8 for UTF-8 must never misread a store this program wrote in GB18030: each
// book below reads back into the same book and writes the same bytes again. The names hold
// characters whose GB18030 bytes alone are valid UTF-8 (一 is D2 BB, 么 is C3 B4), and the
// ASCII book has nothing but the default group's name in Chinese.
TEST(CardXmlReader, Gb18030StoresReadBackByteExact) {
    CardBook asciiOnly;
    // Apart from the default group's name, which the writer adds, this book is pure ASCII.
    Add(asciiOnly, 0, Card("Zhang San"));
    asciiOnly.AddGroup("customers");
    Add(asciiOnly, 1, Card("Li Si", 1));
    CardBook fewNames;
    // The GB18030 bytes of these names are also valid UTF-8, so the reader must not take them for
    // UTF-8.
    Add(fewNames, 0, Card("一业"));
    fewNames.AddGroup("为么");
    Add(fewNames, 1, Card("Wang"));
    Add(fewNames, 1, Card("伟"));
    struct Case {
        const char* name;
        const CardBook* book;
    };
    const CardBook rich = RichBook();
    const Case cases[] = {{"ASCII names only", &asciiOnly},
                          {"a few Chinese names", &fewNames},
                          {"every kind of value", &rich}};
    for (const auto& c : cases) {
        // Both outputs are checked: the store, with references for line breaks, and the exchange
        // file, with raw line breaks.
        for (CardXmlUse use : {CardXmlUse::Store, CardXmlUse::Exchange}) {
            SCOPED_TRACE(c.name);
            const std::string bytes = EncodeCardFile(*c.book, use);
            CardBook read;
            ASSERT_EQ(ReadCardBytes(read, bytes), CardFileStatus::Ok);
            EXPECT_EQ(Contents(read), Contents(*c.book));
            // Writing the read book again must give exactly the same bytes, so no character
            // changed on the way through.
            EXPECT_TRUE(EncodeCardFile(read, use) == bytes);
        }
    }
}

TEST(CardXmlReader, LineBreaksAreDroppedWithoutASeparator) {
    CardBook book;
    CardRecord card = Card("张三");
    card.Describe = "第一行\r\n第二行\n第三行\r";
    Add(book, 0, card);
    // The exchange output keeps the line breaks raw inside the value.
    const std::string bytes = EncodeCardFile(book);
    EXPECT_NE(bytes.find(Gbk("第一行\r\n第二行\n第三行\r</Describe>")), std::string::npos);
    CardBook read;
    ASSERT_EQ(ReadCardBytes(read, bytes), CardFileStatus::Ok);
    ASSERT_EQ(read.Group(0).Cards.size(), 1u);
    // A CR not at the end of a line stays; every line end goes.
    EXPECT_EQ(read.Group(0).Cards[0]->Describe, "第一行第二行第三行\r");
}

// Entities and character references in values, as the store writes them and as other
// programs may; anything that is not a well-formed reference to a character stays as written.
TEST(CardXmlReader, ValuesDecodeEntitiesAndCharacterReferences) {
    struct Case {
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"两行&#13;&#10;文字", "两行\r\n文字"},
        {"&#x4E2D;&#X56FD;&#x1F600;", "中国😀"},
        {"&#128512;&#00065;", "😀A"},
        {"&quot;&apos;&lt;&gt;&amp;", "\"'<>&"},
        {"&amp;#10;&amp;lt;", "&#10;&lt;"},
        {"&#0;&#xD800;&#1114112;&#x110000;", "&#0;&#xD800;&#1114112;&#x110000;"},
        {"&#;&#x;&#12a;&#12 &#-5;&#99999999999999999999;",
         "&#;&#x;&#12a;&#12 &#-5;&#99999999999999999999;"},
        {"&nbsp;&#", "&nbsp;&#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string text = std::string("<?xml version=\"2.0\"?><CardGroups><CardGroup>"
                                             "<GroupName>g</GroupName><GroupMember><CardInfo>"
                                             "<Name>") +
                                 c.written + "</Name></CardInfo></GroupMember></CardGroup>" +
                                 "</CardGroups>";
        CardBook book;
        ASSERT_EQ(ReadCardText(book, text), CardFileStatus::Ok);
        // The file's group g comes after the book's default group.
        ASSERT_EQ(book.GroupCount(), 2u);
        ASSERT_EQ(book.Group(1).Cards.size(), 1u);
        EXPECT_EQ(book.Group(1).Cards[0]->Name, c.read);
    }
}

TEST(CardXmlReader, JoinRemovesOneLineEndPerLine) {
    struct Case {
        const char* bytes;
        const char* joined;
    };
    // A line end is CRLF, LF, or a CR at the very end of the input; a CR followed by more text
    // stays. In "a\r\r\nb" the CRLF goes and the first CR stays, which gives "a\rb".
    const Case cases[] = {
        {"a\r\nb\nc\r", "abc"}, {"a\r\r\nb", "a\rb"}, {"a\rb", "a\rb"}, {"\n\n\r\n", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(JoinCardFileLines(c.bytes), c.joined);
    }
}

TEST(CardXmlReader, MissingTagsLeaveTheirFieldsEmpty) {
    const std::string text = "<?xml version=\"2.0\"?><CardGroups><CardGroup><GroupMember>"
                             "<CardInfo><Name>只有名字</Name></CardInfo>"
                             "<CardInfo><Sex>x</Sex></CardInfo>"
                             "</GroupMember></CardGroup></CardGroups>";
    CardBook book;
    ASSERT_EQ(ReadCardText(book, text), CardFileStatus::Ok);
    ASSERT_EQ(book.GroupCount(), 2u);
    EXPECT_EQ(book.Group(1).Name, ""); // no GroupName: an unnamed group
    ASSERT_EQ(book.Group(1).Cards.size(), 2u);
    EXPECT_EQ(*book.Group(1).Cards[0], Card("只有名字"));
    // A card with no Sex tag reads as Sex 0, the Card default compared above. The text x reads as
    // 1.
    EXPECT_EQ(book.Group(1).Cards[1]->Sex, 1);
}

TEST(CardXmlReader, FailuresLeaveTheBookAsItWas) {
    TempDir dir;
    // This file has a CardGroups element but no version marker.
    ASSERT_EQ(WriteFileAtomically(dir / "plain.txt", "<CardGroups></CardGroups>"), WriteStatus::Ok);
    struct Case {
        std::filesystem::path path;
        CardFileStatus status;
    };
    const Case cases[] = {
        {dir / "missing.xml", CardFileStatus::CannotOpen},
        {dir.Path(), CardFileStatus::CannotOpen},
        {dir / "plain.txt", CardFileStatus::UnknownVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        CardBook book;
        Add(book, 0, Card("留下"));
        EXPECT_EQ(ReadCardFile(book, c.path), c.status);
        ASSERT_EQ(book.GroupCount(), 1u);
        EXPECT_EQ(book.TotalCards(), 1u);
    }
}

// A file cut short is reported, and every complete group and card before the cut is read.
TEST(CardXmlReader, FileCutShortIsDamagedAndKeepsWhatPrecedesTheCut) {
    const std::string text = ComposeCardXml(RichBook());
    // Byte offset in the UTF-8 text where the last card's name starts.
    const size_t inLastCard = text.find("王五");
    // One Chinese character is 3 bytes in UTF-8, so this cut falls just after the first character
    // of the default group's name.
    const size_t inFirstName = text.find("我的名片") + 3;
    const std::string utf16 = Utf16LeWithMark(text);
    struct Case {
        const char* name;
        std::string bytes;
        size_t groups;
        size_t cards;
    };
    // RichBook has four groups and four cards. The text has no final line end, so dropping the
    // last byte removes only the closing '>': everything is read, but the status is Damaged. A cut
    // before 王五 still counts that card's group, without the card, giving three groups and three
    // cards. A cut inside the first group name keeps only the book's own default group. The two
    // UTF-16 cases read like the missing-byte case.
    const Case cases[] = {
        {"last byte missing", Gbk(text.substr(0, text.size() - 1)), 4, 4},
        {"cut inside the last card", Gbk(text.substr(0, inLastCard)), 3, 3},
        {"cut inside the first group name", Gbk(text.substr(0, inFirstName)), 1, 0},
        {"UTF-16 missing its last byte", utf16.substr(0, utf16.size() - 1), 4, 4},
        {"UTF-16 missing its last character", utf16.substr(0, utf16.size() - 2), 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardBook book;
        EXPECT_EQ(ReadCardBytes(book, c.bytes), CardFileStatus::Damaged);
        EXPECT_EQ(book.GroupCount(), c.groups);
        EXPECT_EQ(book.TotalCards(), c.cards);
    }
    CardBook whole;
    // The uncut text reads Ok, so Damaged comes from the cut alone.
    EXPECT_EQ(ReadCardBytes(whole, Gbk(text)), CardFileStatus::Ok);
    EXPECT_EQ(Contents(whole), Contents(RichBook()));
}

TEST(CardFileMessages, EachFailureShowsItsTextInTheBookScript) {
    MessageRecorder recorder;
    // Ok shows no message, so these six calls record five texts.
    ShowCardFileMessage(CardFileStatus::Ok, UiScript::Simplified);
    ShowCardFileMessage(CardFileStatus::CannotOpen, UiScript::Simplified);
    ShowCardFileMessage(CardFileStatus::UnknownVersion, UiScript::Simplified);
    ShowCardFileMessage(CardFileStatus::CannotWrite, UiScript::Simplified);
    ShowCardFileMessage(CardFileStatus::Damaged, UiScript::Simplified);
    // The traditional book's text is the simplified text passed through ToUiScript.
    ShowCardFileMessage(CardFileStatus::UnknownVersion, UiScript::Traditional);
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{
                  "导入失败!", "不能导入名片，请使用最新版本!", "导出失败!",
                  "名片文件已损坏，只读出了损坏处之前的名片!",
                  ToUiScript("不能导入名片，请使用最新版本!", UiScript::Traditional)}));
    // Failures are shown with the information icon too, not only Ok.
    for (const auto& m : recorder.Messages())
        EXPECT_EQ(m.icon, MessageIcon::Information);
}

} // namespace
} // namespace varokin::cards
