/*
 * Checks L_CXmlRec, which parses an XML text into a flat list of nodes numbered in document order
 * and keeps a current node that finds and walks move. A path is split into steps by "/". A leading
 * "/" anchors the first step at the top level, "//" lets a step match at any depth, and [n] picks
 * the nth match counted from zero. [child="v"], [child] and [@attr=v] filter the matches. Values
 * come back as raw inner text, and attributes in an internal form of one element per attribute.
 * Edits rewrite the text and parse it again.
 */
#include "common/xml_rec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Bytes(const ZdcString& s) {
    return std::string(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

// Nodes in document order: 0 ?xml, 1 CardGroups, 2 the first CardGroup, 3 its GroupName, 4 the
// second CardGroup, 5 its GroupName.
constexpr const char* kTwoGroups =
    "<?xml version=\"1.0\"?><CardGroups><CardGroup><GroupName>A</GroupName></CardGroup>"
    "<CardGroup><GroupName>B</GroupName></CardGroup></CardGroups>";

// ---- the card reader's walk ----

TEST(XmlRecTest, CardReaderWalkOverTwoGroups) {
    L_CXmlRec book(kTwoGroups);
    ZdcString value;
    ZdcString attributes;
    // The first step is not anchored, so CardGroups is found even though node paths place it under
    // the declaration.
    EXPECT_EQ(book.FindFirst("CardGroups/CardGroup", value, attributes), 2);
    EXPECT_EQ(Bytes(value), "<GroupName>A</GroupName>");

    ZdcString whole;
    EXPECT_EQ(book.GetWholeNode(whole), 0);
    // The rebuilt tag is the name, a space and the written-back attributes; with no attributes
    // that leaves " >".
    EXPECT_EQ(Bytes(whole), "<CardGroup ><GroupName>A</GroupName></CardGroup>");

    // A record built from the whole node has that element as its node 0, so paths in it start with
    // the element's own name.
    L_CXmlRec group(whole);
    ZdcString name;
    EXPECT_EQ(group.FindFirst("CardGroup/GroupName", name), 1);
    EXPECT_EQ(Bytes(name), "A");

    // FindNext gives the next match on the same level, node 4. After the last match it returns -1,
    // sets 10505 and empties the value.
    EXPECT_EQ(book.FindNext(value, attributes), 4);
    EXPECT_EQ(Bytes(value), "<GroupName>B</GroupName>");
    EXPECT_EQ(book.FindNext(value, attributes), -1);
    EXPECT_EQ(book.GetLastError(), 10505);
    EXPECT_EQ(Bytes(value), "");
}

// A card file as the card writer lays it out: groups of CardInfo lines with eighteen fields.
std::string CardFile(const std::vector<std::pair<std::string, int>>& groups) {
    // Only Sex gets a plain number; every other field is group, field and card index joined, so
    // each card's text differs.
    static const char* const kFields[] = {
        "Company", "Dept",   "Name", "Job", "Adress", "Sex",      "Post",   "Tel",    "Fax",
        "Email",   "Mobile", "QQ",   "MSN", "Net",    "Birthday", "Native", "Famtel", "Describe"};
    std::string text = "<?xml version=\"2.0\" encoding=\"gb2312\" ?>\r\n<CardGroups>\r\n";
    for (const auto& [groupName, cards] : groups) {
        text += "<CardGroup>\r\n<GroupName>" + groupName + "</GroupName>\r\n<GroupMember>\r\n";
        for (int c = 0; c < cards; ++c) {
            text += "<CardInfo>";
            for (const char* field : kFields) {
                std::string v = std::string(field) == "Sex"
                                    ? std::to_string(c % 2)
                                    : groupName + "-" + field + std::to_string(c);
                text += std::string("<") + field + ">" + v + "</" + field + ">";
            }
            text += "</CardInfo>\r\n";
        }
        text += "</GroupMember>\r\n</CardGroup>\r\n";
    }
    return text + "</CardGroups>";
}

struct ReadCard {
    std::string name;
    std::string sex;
    std::string describe;
};
struct ReadGroup {
    std::string name;
    std::vector<ReadCard> cards;
};

// The walk the card reader does: one record per level, each built from GetWholeNode.
std::vector<ReadGroup> ReadCards(const std::string& text) {
    std::vector<ReadGroup> groups;
    L_CXmlRec book{ZdcString(text.c_str())};
    ZdcString value;
    ZdcString attributes;
    // FindNext stays among siblings under one parent, so each deeper level is read from a new
    // record built from GetWholeNode of the current match.
    for (int g = book.FindFirst("CardGroups/CardGroup", value, attributes); g >= 0;
         g = book.FindNext(value, attributes)) {
        ReadGroup group;
        ZdcString groupText;
        book.GetWholeNode(groupText);
        L_CXmlRec second(groupText);
        ZdcString field;
        // Checking for > 0 is enough here: the match is a child, so it is never node 0 of its
        // record.
        if (second.FindFirst("CardGroup/GroupName", field) > 0)
            group.name = Bytes(field);
        if (second.FindFirst("CardGroup/GroupMember", field) > 0) {
            ZdcString memberText;
            second.GetWholeNode(memberText);
            L_CXmlRec third(memberText);
            for (int c = third.FindFirst("GroupMember/CardInfo", value, attributes); c >= 0;
                 c = third.FindNext(value, attributes)) {
                ZdcString cardText;
                third.GetWholeNode(cardText);
                L_CXmlRec fourth(cardText);
                ReadCard card;
                if (fourth.FindFirst("CardInfo/Name", field) > 0)
                    card.name = Bytes(field);
                if (fourth.FindFirst("CardInfo/Sex", field) > 0)
                    card.sex = Bytes(field);
                if (fourth.FindFirst("CardInfo/Describe", field) > 0)
                    card.describe = Bytes(field);
                group.cards.push_back(card);
            }
        }
        groups.push_back(group);
    }
    return groups;
}

TEST(XmlRecTest, CardReaderWalkReadsEveryCardOfEveryGroup) {
    // The empty group checks that a GroupMember with no CardInfo gives an empty card list and the
    // walk goes on to the next group.
    const auto groups = ReadCards(CardFile({{"我的名片", 3}, {"Empty", 0}, {"Friends", 2}}));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "我的名片");
    ASSERT_EQ(groups[0].cards.size(), 3u);
    EXPECT_EQ(groups[0].cards[2].name, "我的名片-Name2");
    EXPECT_EQ(groups[0].cards[1].sex, "1");
    EXPECT_EQ(groups[0].cards[0].describe, "我的名片-Describe0");
    EXPECT_EQ(groups[1].name, "Empty");
    EXPECT_TRUE(groups[1].cards.empty());
    EXPECT_EQ(groups[2].name, "Friends");
    ASSERT_EQ(groups[2].cards.size(), 2u);
    EXPECT_EQ(groups[2].cards[1].name, "Friends-Name1");
}

TEST(XmlRecTest, CardReaderWalkSkipsWhatItCannotFind) {
    // A card without Name, a card whose Name has a wrong end tag: the rest is still read.
    const std::string text =
        "<?xml version=\"2.0\"?><CardGroups><CardGroup><GroupName>G</GroupName><GroupMember>"
        "<CardInfo><Sex>0</Sex></CardInfo><CardInfo><Name>n</Name></CardInfo>"
        "<CardInfo><Name>x</Nme><Sex>1</Sex></CardInfo><CardInfo><Name>m</Name></CardInfo></"
        "GroupMember>"
        "</CardGroup></CardGroups>";
    const auto groups = ReadCards(text);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "G");
    ASSERT_EQ(groups[0].cards.size(), 4u);
    EXPECT_EQ(groups[0].cards[0].name, "");
    EXPECT_EQ(groups[0].cards[0].sex, "0");
    EXPECT_EQ(groups[0].cards[1].name, "n");
    // The Name closed by a wrong end tag has no end, so its value is empty, while the Sex after it
    // is still found.
    EXPECT_EQ(groups[0].cards[2].name, "");
    EXPECT_EQ(groups[0].cards[2].sex, "1");
    EXPECT_EQ(groups[0].cards[3].name, "m");

    // A file cut inside its outer element: the outer element has no end, so the paths through
    // it find nothing (each step looks only inside the previous match's value).
    EXPECT_TRUE(ReadCards(text.substr(0, text.size() - 30)).empty());
}

// ---- finding ----

struct FindCase {
    // index is the expected node index or -1, and error the code GetLastError should report
    // afterwards.
    const char* text;
    const char* path;
    int index;
    const char* value;
    int error;
};

TEST(XmlRecTest, FindFirstResolvesPaths) {
    // Each step looks only at direct children of the previous match, so "A/C" fails while "A//C"
    // and "B/C" succeed. An unanchored first step may match at any depth. A failing first step
    // leaves the error at 0, while a failing later step sets 10505. Predicates apply in order:
    // "[0][N=b]" narrows to the first P, whose N is a, and finds nothing. Quoted predicate values
    // may hold slashes.
    const FindCase cases[] = {
        {"<A>1</A>", "A", 0, "1", 0},
        {"<A><B/></A>", "/B", -1, "", 0},
        {"<A><B/></A>", "B", 1, "", 0},
        {"<A><B/></A>", "/A/B", 1, "", 0},
        {"<A><Item>x</Item><Item>y</Item></A>", "A/Item[1]", 2, "y", 0},
        {"<A><Item>x</Item><Item>y</Item></A>", "A/Item", 1, "x", 0},
        {"<A><Item>x</Item><Item>y</Item></A>", "A/Item[2]", -1, "", 10505},
        {"<A><B><C>1</C></B></A>", "A/C", -1, "", 10505},
        {"<A><B><C>1</C></B></A>", "B/C", 2, "1", 0},
        {"<A><B><C>1</C></B></A>", "A//C", 2, "1", 0},
        {"<A><B><C>1</C></B></A>", "//C", 2, "1", 0},
        {"<A><B><C>1</C></B></A>", "B//C", 2, "1", 0},
        {"<A><B><C>1</C></B></A>", "/B//C", -1, "", 0},
        {"<A>a&amp;b</A>", "A", 0, "a&amp;b", 0},
        {"<A>1</A>", "Z", -1, "", 0},
        {"<A>1</A>", "", -1, "", 0},
        {"<A>1</A>", "A/", -1, "", 0},
        {"<A><B>1</B></A><A><B>2</B></A>", "A[1]/B", 3, "2", 0},
        {"<A><B>1</B></A><A><B>2</B></A>", "/A[1]/B", 3, "2", 0},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[N=\"b\"]", 3, "<N>b</N>", 0},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[N='b']/N", 4, "b", 0},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[N]", 1, "<N>a</N>", 0},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[Q]", -1, "", 10505},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[0][N=b]", -1, "", 10505},
        {"<L><P><N>a</N></P><P><N>b</N></P></L>", "L/P[N=b][1]", 3, "<N>b</N>", 0},
        {"<L><P id='1'>x</P><P id=\"2\">y</P></L>", "L/P[@id=2]", 2, "y", 0},
        {"<L><P id='1'>x</P><P id=\"2\">y</P></L>", "L/P[@id]", 1, "x", 0},
        {"<L><P id='1'>x</P><P id=\"2\">y</P></L>", "L/P[@name]", -1, "", 10505},
        {"<L><P><U>http://a/b</U></P></L>", "L/P[U=\"http://a/b\"]/U", 2, "http://a/b", 0},
        {"<L><P><U>x</U></P><P><U>y</U></P></L>", "//P[1]/U", 4, "y", 0},
    };
    for (const auto& c : cases) {
        L_CXmlRec rec(c.text);
        ZdcString value("old");
        ZdcString attributes("old");
        EXPECT_EQ(rec.FindFirst(c.path, value, attributes), c.index) << c.text << " " << c.path;
        EXPECT_EQ(Bytes(value), c.value) << c.text << " " << c.path;
        EXPECT_EQ(rec.GetLastError(), c.error) << c.text << " " << c.path;
        // After a failed find the current node is back at 0.
        EXPECT_EQ(rec.Index(), c.index < 0 ? 0 : c.index) << c.text << " " << c.path;
    }
}

TEST(XmlRecTest, FindFirstFromAStartIndexAndAnchored) {
    L_CXmlRec rec("<A><B>1</B></A><B>2</B>");
    ZdcString value;
    ZdcString attributes;
    // Nodes: 0 A, 1 B (in A), 2 B (top level).
    EXPECT_EQ(rec.FindFirst("B", value, attributes, 2), 2);
    EXPECT_EQ(Bytes(value), "2");
    // Anchored at the top, only the top-level B, node 2, qualifies.
    EXPECT_EQ(rec.FindFirst("B", value, attributes, 0, true), 2);
    // Start index 3 equals the node count and is rejected with 10507; -1 is rejected the same way.
    EXPECT_EQ(rec.FindFirst("B", value, attributes, 3), -1);
    EXPECT_EQ(rec.GetLastError(), 10507);
    EXPECT_EQ(rec.FindFirst("B", value, attributes, -1), -1);
    EXPECT_EQ(rec.GetLastError(), 10507);
}

TEST(XmlRecTest, FindNextStaysOnTheLevelAndStopsAtTheParentsEnd) {
    L_CXmlRec rec("<R><A><I>1</I><I>2</I></A><A><I>3</I></A></R>");
    ZdcString value;
    ZdcString attributes;
    EXPECT_EQ(rec.FindFirst("A/I", value, attributes), 2);
    EXPECT_EQ(rec.FindNext(value, attributes), 3);
    EXPECT_EQ(Bytes(value), "2");
    EXPECT_EQ(rec.FindNext(value, attributes), -1);
    EXPECT_EQ(rec.GetLastError(), 10505);

    // With "//" FindNext goes on with the same path across parents.
    EXPECT_EQ(rec.FindFirst("//I", value, attributes), 2);
    EXPECT_EQ(rec.FindNext(value, attributes), 3);
    EXPECT_EQ(rec.FindNext(value, attributes), 5);
    EXPECT_EQ(Bytes(value), "3");
    EXPECT_EQ(rec.FindNext(value, attributes), -1);

    L_CXmlRec empty;
    // An empty record with no earlier find fails with 10504.
    EXPECT_EQ(empty.FindNext(value, attributes), -1);
    EXPECT_EQ(empty.GetLastError(), 10504);
}

TEST(XmlRecTest, AttributesInInternalFormAndWrittenBack) {
    L_CXmlRec rec("<A x=\"1\" y='2'>v</A>");
    ZdcString value;
    ZdcString attributes;
    EXPECT_EQ(rec.FindFirst("A", value, attributes), 0);
    // Each attribute becomes an element holding its value, with the quotes removed.
    EXPECT_EQ(Bytes(attributes), "<x>1</x><y>2</y>");
    ZdcString whole;
    rec.GetWholeNode(whole);
    // There are two spaces: one from the tag writer and one that the written-back attribute text
    // begins with. Single quotes come back as double quotes.
    EXPECT_EQ(Bytes(whole), "<A  x=\"1\" y=\"2\">v</A>");
    ZdcString out;
    EXPECT_EQ(rec.GetIndicateProperty("A", "y", out), 0);
    EXPECT_EQ(Bytes(out), "2");
    // An absent attribute on an existing node is not an error and gives 0 with an empty value; an
    // absent node gives -1.
    EXPECT_EQ(rec.GetIndicateProperty("A", "z", out), 0);
    EXPECT_EQ(Bytes(out), "");
    EXPECT_EQ(rec.GetIndicateProperty("Q", "y", out), -1);
}

TEST(XmlRecTest, GetXMLPropertySplitsTagText) {
    struct Case {
        const char* tag;
        int count;
        const char* name;
        const char* attributes;
    };
    // The count is the number of attributes. A bare word with no "=" is dropped, and an
    // unterminated quote gives -1 while keeping the attributes read before it.
    const Case cases[] = {
        {"A", 0, "A", ""},
        {"  A  ", 0, "A", ""},
        {"A x=1", 1, "A", "<x>1</x>"},
        {"A x=\"a b\" y='c'", 2, "A", "<x>a b</x><y>c</y>"},
        {"A x=\"unterminated", -1, "A", ""},
        {"A x=1 y='open", -1, "A", "<x>1</x>"},
        {"A flag", 0, "A", ""},
        {"?xml version=\"1.0\" encoding=\"gb2312\" ?", 2, "?xml",
         "<version>1.0</version><encoding>gb2312</encoding>"},
    };
    for (const auto& c : cases) {
        ZdcString name;
        ZdcString attributes;
        EXPECT_EQ(L_CXmlRec::GetXMLProperty(c.tag, name, attributes), c.count) << c.tag;
        EXPECT_EQ(Bytes(name), c.name) << c.tag;
        EXPECT_EQ(Bytes(attributes), c.attributes) << c.tag;
    }
    ZdcString out;
    L_CXmlRec::ChangeToXML("k='v'", out);
    EXPECT_EQ(Bytes(out), "<k>v</k>");
    L_CXmlRec::ChangeToXML("bare", out);
    EXPECT_EQ(Bytes(out), "<bare></bare>");
    EXPECT_EQ(L_CXmlRec::ChangeXMLToOrigin(ZdcString("<a>1</a><b>x y</b>"), out), 2);
    // The written-back form starts each attribute with a space, which is the second space seen in
    // rebuilt tags.
    EXPECT_EQ(Bytes(out), " a=\"1\" b=\"x y\"");
}

TEST(XmlRecTest, AddDelSymbol) {
    ZdcString s("x");
    // true adds the symbol at both ends. false removes one at each end where present, so a lone
    // symbol becomes empty and a second removal changes nothing.
    L_CXmlRec::AddDelSymbol(s, '"', true);
    EXPECT_EQ(Bytes(s), "\"x\"");
    L_CXmlRec::AddDelSymbol(s, '"', false);
    EXPECT_EQ(Bytes(s), "x");
    L_CXmlRec::AddDelSymbol(s, '"', false);
    EXPECT_EQ(Bytes(s), "x");
    ZdcString one("\"");
    L_CXmlRec::AddDelSymbol(one, '"', false);
    EXPECT_EQ(Bytes(one), "");
}

// ---- tolerant parsing ----

struct ParseCase {
    const char* text;
    int nodes;
    int error;
};

TEST(XmlRecTest, ParsesAnyTextWithoutReadingOutOfBounds) {
    // An unfinished start tag drops all nodes and sets 10501, and lone end tags make no node. "<>"
    // makes a nameless node. An unclosed quote or a ">" inside quotes still yields one node. A
    // LENGTH attribute holds its bytes as value, so "<b>" inside three declared bytes is no node,
    // while a negative length is ignored.
    const ParseCase cases[] = {
        {"<A><B>", 2, 0},
        {"<A><B", 0, 10501},
        {"<", 0, 10501},
        {"</", 0, 0},
        {"</A", 0, 0},
        {"<A></B", 1, 0},
        {"", 0, 0},
        {"plain text", 0, 0},
        {"<>", 1, 0},
        {"</>", 0, 0},
        {"<A x=\"1>v</A>", 1, 0},
        {"<A x='>'>v</A>", 1, 0},
        {"<A LENGTH=\"100\">ab</A>", 1, 0},
        {"<A LENGTH=\"3\"><b></A>", 1, 0},
        {"<A LENGTH=\"-3\"><b></b></A>", 2, 0},
        {"</A></A><B><C/></B>", 2, 0},
        {"<?xml version=\"1.0\"?><A><B>x</B><C/></A>", 4, 0},
        {"<A/><B/>", 2, 0},
        {"<A>\0<B>", 1, 0},
    };
    for (const auto& c : cases) {
        // The constructor gets a C string, so "<A>\0<B>" ends at its zero and yields only A.
        L_CXmlRec rec(c.text);
        EXPECT_EQ(rec.NodeCount(), c.nodes) << c.text;
        EXPECT_EQ(rec.GetLastError(), c.error) << c.text;
        // Every query on every node stays inside the text.
        for (int i = 0; i < rec.NodeCount(); ++i) {
            L_CXmlField field = rec.Position(i);
            ZdcString whole;
            rec.GetWholeNode(whole);
            rec.GetNodePath(i);
        }
        ZdcString message;
        rec.CheckXMLValid(message);
        ZdcString formatted;
        rec.FormatOutPut(formatted);
    }
}

TEST(XmlRecTest, LevelsOfADeclarationAndEmptyElements) {
    L_CXmlRec rec("<?xml version=\"1.0\"?><A><B>x</B><C/></A>");
    ASSERT_EQ(rec.NodeCount(), 4);
    const char* names[] = {"?xml", "A", "B", "C"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Bytes(rec.Position(i).ID()), names[i]);
    // The declaration is node 0, and later nodes appear under it in node paths. Each step carries
    // its index among same-named siblings.
    EXPECT_EQ(Bytes(rec.GetNodePath(3)), "/?xml[0]/A[0]/C[0]");
    EXPECT_EQ(Bytes(rec.Position(2).Value()), "x");
    EXPECT_EQ(Bytes(rec.Position(3).Value()), "");
}

TEST(XmlRecTest, DeclaredLengthLetsTheValueHoldMarkup) {
    L_CXmlRec rec("<R><A LENGTH=\"7\">a<b>c</b>d</A><B>z</B></R>");
    ZdcString value;
    // The declared bytes are not scanned for tags, so the b inside is no node and B is node 2; the
    // value still runs to A's end tag.
    EXPECT_EQ(rec.FindFirst("R/A", value), 1);
    EXPECT_EQ(Bytes(value), "a<b>c</b>d");
    EXPECT_EQ(rec.FindFirst("R/B", value), 2);
    EXPECT_EQ(Bytes(value), "z");

    // No end tag: the declared length is the value's length, cut at the end of the text.
    L_CXmlRec cut("<A LENGTH=\"50\">abc");
    // With no end tag, the value is the declared length cut at the end of the text, 3 bytes.
    // Root() then shows an empty value and the error 15003.
    EXPECT_EQ(cut.FindFirst("A", value), 0);
    EXPECT_EQ(Bytes(value), "abc");
    EXPECT_EQ(Bytes(cut.Root().Value()), "");
    EXPECT_EQ(cut.GetLastError(), 15003);
}

TEST(XmlRecTest, CheckXMLValidReportsTheFirstUnclosedNode) {
    struct Case {
        const char* text;
        int result;
        const char* message;
    };
    // The result is the node index of the first node without an end tag, and the message gives its
    // byte offset: B starts at offset 3 and is node 1. A well-formed text also gives 0 but with an
    // empty message, so a result of 0 must be read together with the message.
    const Case cases[] = {
        {"<A><B>", 0, "Node At position 0 occur error, Table A has not tail table"},
        {"<A><B></B>", 0, "Node At position 0 occur error, Table A has not tail table"},
        {"<A><B></A>", 1, "Node At position 3 occur error, Table B has not tail table"},
        {"<A><B/></A>", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        L_CXmlRec rec(c.text);
        ZdcString message("old");
        EXPECT_EQ(rec.CheckXMLValid(message), c.result) << c.text;
        EXPECT_EQ(Bytes(message), c.message) << c.text;
    }
}

TEST(XmlRecTest, MismatchedEndTagsLeaveValuesEmpty) {
    L_CXmlRec rec("<A><B>x</C></A>");
    ZdcString value;
    // B has no end tag of its own, so its value is empty. A's value is the raw text between its
    // tags, the mismatched tag included.
    EXPECT_EQ(rec.FindFirst("B", value), 1);
    EXPECT_EQ(Bytes(value), "");
    EXPECT_EQ(rec.FindFirst("A", value), 0);
    EXPECT_EQ(Bytes(value), "<B>x</C>");
}

// ---- navigation ----

class XmlRecNavigationTest : public ::testing::Test {
protected:
    // 0 R, 1 A, 2 I, 3 I, 4 B, 5 I
    L_CXmlRec m_rec{"<R><A><I>1</I><I>2</I></A><B k=\"v\"><I>3</I></B></R>"};
};

TEST_F(XmlRecNavigationTest, RootLastAndPosition) {
    // Root moves the current node to 0, and Last moves it to the final node, 5.
    L_CXmlField& root = m_rec.Root();
    EXPECT_EQ(Bytes(root.ID()), "R");
    EXPECT_EQ(m_rec.Index(), 0);
    L_CXmlField& last = m_rec.Last();
    EXPECT_EQ(Bytes(last.Value()), "3");
    EXPECT_EQ(m_rec.Index(), 5);
    L_CXmlField field = m_rec.Position(4);
    EXPECT_EQ(Bytes(field.GetProperty()), "<k>v</k>");
    // The returned field's GetParentPos holds the node's own index here, 4.
    EXPECT_EQ(field.GetParentPos(), 4);
    field = m_rec.Position(6);
    EXPECT_EQ(m_rec.GetLastError(), 10507);
    ZdcString name, value, attributes;
    EXPECT_EQ(m_rec.Root(name, value, attributes), 0);
    EXPECT_EQ(Bytes(name), "R");
    L_CXmlRec empty;
    // On an empty record the Root that fills strings fails with 10502, and the Root that returns a
    // field sets 15002.
    EXPECT_EQ(empty.Root(name, value, attributes), -1);
    EXPECT_EQ(empty.GetLastError(), 10502);
    empty.Root();
    EXPECT_EQ(empty.GetLastError(), 15002);
}

TEST_F(XmlRecNavigationTest, FieldListsAndTheirWalk) {
    ZdcDynarray* list = m_rec.Field("//I");
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(Bytes(static_cast<L_CXmlField*>(list->Position(2))->Value()), "3");
    EXPECT_EQ(m_rec.Count("R/A/I"), 2);
    EXPECT_EQ(m_rec.GetAt("R/A/I", 1)->GetParentPos(), 3);
    EXPECT_EQ(m_rec.GetAt("R/A/I", 2), nullptr);
    EXPECT_EQ(m_rec.GetLastError(), 10505);
    // An empty path gives an empty list and sets 10506.
    EXPECT_EQ(m_rec.Field("")->Count(), 0);
    EXPECT_EQ(m_rec.GetLastError(), 10506);
    ZdcString value;
    // This form of Field returns 0 on success, not the node index.
    EXPECT_EQ(m_rec.Field("R/B/I", value), 0);
    EXPECT_EQ(Bytes(value), "3");
    EXPECT_EQ(m_rec.Field("R/Q", value), -1);
    EXPECT_EQ(m_rec.GetLastError(), 10505);
    EXPECT_EQ(m_rec.Index(), 0); // list queries leave the current node

    // First moves the current node to the first match. Next and Prev then step through the same
    // matches, and Next gives null after the last one.
    L_CXmlField* first = m_rec.First("//I");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_rec.Index(), 2);
    EXPECT_EQ(m_rec.Next()->GetParentPos(), 3);
    EXPECT_EQ(m_rec.Next()->GetParentPos(), 5);
    EXPECT_EQ(m_rec.Next(), nullptr);
    EXPECT_EQ(m_rec.Prev()->GetParentPos(), 3);
    EXPECT_EQ(m_rec.Last("//I")->GetParentPos(), 5);
    EXPECT_EQ(m_rec.First("Nothing"), nullptr);
    EXPECT_EQ(m_rec.GetLastError(), 10505);
    // With no path, First returns node 0.
    EXPECT_EQ(m_rec.First()->GetParentPos(), 0);
}

TEST_F(XmlRecNavigationTest, ChildParentAndGetItem) {
    ZdcString value, attributes;
    m_rec.FindFirst("R", value, attributes);
    ZdcDynarray* children = m_rec.Child();
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->Count(), 2);
    EXPECT_EQ(Bytes(static_cast<L_CXmlField*>(children->Position(1))->ID()), "B");

    m_rec.FindFirst("R/B/I", value, attributes);
    // Each Parent call moves the current node up: from I (5) to B (4), then to R, then to null
    // with 10505, because R has no parent.
    L_CXmlField* parent = m_rec.Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(Bytes(parent->ID()), "B");
    EXPECT_EQ(m_rec.Index(), 4);
    EXPECT_NE(m_rec.Parent(), nullptr);
    EXPECT_EQ(m_rec.Parent(), nullptr);
    EXPECT_EQ(m_rec.GetLastError(), 10505);

    ZdcString name;
    m_rec.FindFirst("R/A", value, attributes);
    // GetItem moves to the next sibling of the current node and reports it. A's sibling is B, and
    // B has none, so the second call fails.
    EXPECT_EQ(m_rec.GetItem(name, value, attributes), 0);
    EXPECT_EQ(Bytes(name), "B");
    EXPECT_EQ(Bytes(attributes), "<k>v</k>");
    EXPECT_EQ(m_rec.GetItem(name, value, attributes), -1);
    EXPECT_EQ(m_rec.GetLastError(), 10505);

    EXPECT_EQ(m_rec.GetNodeChildValue("I", value, 1), 0);
    EXPECT_EQ(Bytes(value), "2"); // the last child of that name
    EXPECT_EQ(m_rec.GetNodeChildValue("Q", value, 1), -1);
    EXPECT_EQ(m_rec.GetNodeChildValue("I", value, 99), -1);
}

TEST_F(XmlRecNavigationTest, NodePaths) {
    EXPECT_EQ(Bytes(m_rec.GetNodePath(3)), "/R[0]/A[0]/I[1]");
    EXPECT_EQ(Bytes(m_rec.GetNodePath(99)), "");
    ZdcString value;
    const ZdcString path = m_rec.GetNodePath(5);
    // A path from GetNodePath finds its node again.
    EXPECT_EQ(m_rec.FindFirst(path, value), 5);
}

TEST(XmlRecTest, GetNodePathOfTheSecondCardGroup) {
    L_CXmlRec rec(kTwoGroups);
    EXPECT_EQ(Bytes(rec.GetNodePath(4)), "/?xml[0]/CardGroups[0]/CardGroup[1]");
}

TEST(XmlRecTest, PathsByChildValueFindTheirNode) {
    // Nodes: 0 L, 1 G, 2 N "a", 3 C, 4 G, 5 N "b", 6 C, 7 C, 8 G, 9 the empty N.
    L_CXmlRec rec("<L><G><N>a</N><C>1</C></G><G><N>b</N><C>2</C><C>3</C></G><G><N></N></G></L>");
    ZdcString path;
    ZdcString value;
    for (int node : {4, 6, 7, 8}) {
        ASSERT_EQ(rec.GetNodePathByName("N", path, node), 0);
        EXPECT_EQ(rec.FindFirst(path, value), node) << Bytes(path);
    }
    rec.GetNodePathByName("N", path, 7);
    // Where the G holds an N with a value, that value replaces the sibling index in the path; C
    // keeps its index 1.
    EXPECT_EQ(Bytes(path), "/L[0]/G[N=\"b\"]/C[1]");
    rec.GetNodePathByName("N", path, 8);
    // The third G's N is empty, so its step falls back to the sibling index, 2.
    EXPECT_EQ(Bytes(path), "/L[0]/G[2]");
    EXPECT_EQ(rec.GetNodePathByName("N", path, 42), -1);
}

// ---- editing ----

struct EditCase {
    // name labels the case; result is what the edit returns, and expected is the record's whole
    // text afterwards.
    const char* name;
    const char* text;
    std::function<int(L_CXmlRec&)> edit;
    int result;
    const char* expected;
};

TEST(XmlRecTest, EditsChangeTheTextAndReparse) {
    // Runs FindFirst only so the match becomes the current node, which the editing call then acts
    // on.
    const auto at = [](L_CXmlRec& rec, const char* path) {
        ZdcString v;
        return rec.FindFirst(path, v);
    };
    // Edits act on the current node unless given a path or an index. Update fills an empty element
    // by writing out its end tag. Append places its text after the end of the node, after the
    // whole element for "A". InsertItem puts its text inside a parent: first, last or after a
    // named child. It replaces a leaf value, and "LAS::TVI_ROOT" stands for the top element.
    const EditCase cases[] = {
        {"update empty element", "<A><C/></A>",
         [&](L_CXmlRec& r) {
             at(r, "A/C");
             return r.Update(ZdcString("v"));
         },
         0, "<A><C>v</C></A>"},
        {"update value", "<A><C>old</C></A>",
         [&](L_CXmlRec& r) { return r.Update("A/C", ZdcString("new")); }, 0, "<A><C>new</C></A>"},
        {"update missing path", "<A/>", [&](L_CXmlRec& r) { return r.Update("Q", ZdcString("x")); },
         -1, "<A/>"},
        {"append after current", "<A><B>1</B></A>",
         [&](L_CXmlRec& r) {
             at(r, "A/B");
             return r.Append(ZdcString("<C>2</C>"));
         },
         0, "<A><B>1</B><C>2</C></A>"},
        {"append after empty element", "<A><B/></A>",
         [&](L_CXmlRec& r) {
             at(r, "A/B");
             return r.Append(ZdcString("<C/>"));
         },
         0, "<A><B/><C/></A>"},
        {"append to empty record", "", [&](L_CXmlRec& r) { return r.Append(ZdcString("<A/>")); }, 0,
         "<A/>"},
        {"append field", "<A></A>",
         [&](L_CXmlRec& r) {
             L_CXmlField f("F");
             f = ZdcString("v");
             f.SetProperty(ZdcString("<k>1</k>"));
             return r.Append(f);
         },
         0, "<A></A><F  k=\"1\">v</F>"},
        {"append by path", "<A><B>1</B><D/></A>",
         [&](L_CXmlRec& r) { return r.Append("A/B", ZdcString("<C/>")); }, 0,
         "<A><B>1</B><C/><D/></A>"},
        {"append by path at the end", "<A>1</A>",
         [&](L_CXmlRec& r) { return r.Append("A", ZdcString("<C/>")); }, 0, "<A>1</A><C/>"},
        {"insert before node", "<A><B/></A>",
         [&](L_CXmlRec& r) { return r.Insert(1, ZdcString("<Z/>")); }, 0, "<A><Z/><B/></A>"},
        {"insert out of range", "<A/>",
         [&](L_CXmlRec& r) { return r.Insert(3, ZdcString("<Z/>")); }, -1, "<A/>"},
        {"delete current", "<A><B>1</B><C/></A>",
         [&](L_CXmlRec& r) {
             at(r, "A/B");
             return r.Delete();
         },
         0, "<A><C/></A>"},
        {"delete path", "<A><B>1</B><C/></A>", [&](L_CXmlRec& r) { return r.Delete("A/C"); }, 0,
         "<A><B>1</B></A>"},
        {"delete unclosed", "<A><B>", [&](L_CXmlRec& r) { return r.Delete(); }, -1, "<A><B>"},
        {"insert item first", "<A><B/></A>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "A", "LAS::TVI_FIRST"); }, 0,
         "<A><Z/><B/></A>"},
        {"insert item last", "<A><B/></A>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "LAS::TVI_ROOT", "LAS::TVI_LAST"); }, 0,
         "<A><B/><Z/></A>"},
        {"insert item replaces a leaf value", "<A>text</A>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "A", "LAS::TVI_LAST"); }, 0,
         "<A><Z/></A>"},
        {"insert item into empty element", "<R><A/></R>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "R/A", "LAS::TVI_FIRST"); }, 0,
         "<R><A><Z/></A></R>"},
        {"insert item after child", "<A><B>1</B><B>2</B><C/></A>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "A", "B[1]"); }, 0,
         "<A><B>1</B><B>2</B><Z/><C/></A>"},
        {"insert item after missing child", "<A><B/></A>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "A", "Q"); }, 0, "<A><B/></A>"},
        {"insert item missing parent", "<A/>",
         [&](L_CXmlRec& r) { return r.InsertItem("<Z/>", "Q", "LAS::TVI_LAST"); }, -1, "<A/>"},
        {"update property", "<A x=\"1\">v</A>",
         [&](L_CXmlRec& r) { return r.UpdateProperty(ZdcString(" y=\"2\" ")); }, 0,
         "<A y=\"2\">v</A>"},
        {"update property of empty element", "<A/>",
         [&](L_CXmlRec& r) { return r.UpdateProperty(ZdcString("y=\"2\"")); }, 0, "<A y=\"2\" />"},
        {"update name", "<A><B x=\"1\">v</B></A>",
         [&](L_CXmlRec& r) {
             at(r, "A/B");
             return r.UpdateName(ZdcString("Longer"));
         },
         0, "<A><Longer x=\"1\">v</Longer></A>"},
        {"update name of empty element", "<A/>",
         [&](L_CXmlRec& r) { return r.UpdateName(ZdcString("Z")); }, 0, "<Z/>"},
        {"set property from name", "<A><B/><B x=\"1\">v</B></A>",
         [&](L_CXmlRec& r) { return r.SetPropertyFromName("B", ZdcString("y=\"2\""), 1); }, 0,
         "<A><B/><B y=\"2\">v</B></A>"},
        {"set property of empty element", "<A><B/></A>",
         [&](L_CXmlRec& r) { return r.SetPropertyFromName("B", ZdcString("y=\"2\""), 0); }, 0,
         "<A><B y=\"2\"/></A>"},
        {"set property missing", "<A/>",
         [&](L_CXmlRec& r) { return r.SetPropertyFromName("B", ZdcString("y"), 0); }, -1, "<A/>"},
    };
    // Each case gets a fresh record, so one edit cannot carry into the next case.
    for (const auto& c : cases) {
        L_CXmlRec rec(c.text);
        // UpdateProperty replaces the whole attribute text with the trimmed argument.
        // SetPropertyFromName does the same on the nth node of that name, counted from 0.
        EXPECT_EQ(c.edit(rec), c.result) << c.name;
        EXPECT_EQ(Bytes(rec.Value()), c.expected) << c.name;
    }
}

TEST(XmlRecTest, AppendMovesToTheAppendedElement) {
    L_CXmlRec rec("<L><G><N>a</N></G></L>");
    ZdcString value;
    rec.FindFirst("L/G", value);
    ASSERT_EQ(rec.Append(ZdcString("<G><N>b</N></G>")), 0);
    // The appended G becomes current as node 3, so the next Append lands after it and the groups
    // stay in order.
    EXPECT_EQ(rec.Index(), 3);
    ASSERT_EQ(rec.Append(ZdcString("<G><N>c</N></G>")), 0);
    EXPECT_EQ(Bytes(rec.Value()), "<L><G><N>a</N></G><G><N>b</N></G><G><N>c</N></G></L>");
}

TEST(XmlRecTest, DeleteOfTheLastNodeMovesToTheNewLast) {
    L_CXmlRec rec("<A><B/><C/></A>");
    // Last makes C, node 2, current. Deleting it moves to B, the new last node, and deleting B
    // leaves only A.
    rec.Last();
    EXPECT_EQ(rec.Delete(), 0);
    EXPECT_EQ(rec.Index(), 1);
    EXPECT_EQ(rec.Delete(), 0);
    EXPECT_EQ(Bytes(rec.Value()), "<A></A>");
    EXPECT_EQ(rec.Index(), 0);
}

TEST(XmlRecTest, AppendedTextIsParsedOnlyLater) {
    L_CXmlRec rec("<A/>");
    rec += ZdcString("<B/>");
    // += only adds text; the node list stays as it was until InitXmlRec parses the text again.
    EXPECT_EQ(rec.NodeCount(), 1);
    EXPECT_EQ(Bytes(rec.Value()), "<A/><B/>");
    rec.InitXmlRec(rec.Value());
    EXPECT_EQ(rec.NodeCount(), 2);
}

TEST(XmlRecTest, CopiesAndTheNonCopyingAssignment) {
    L_CXmlRec original(" \r\n<A><B>1</B></A>\t");
    // Whitespace around the text is trimmed on construction.
    EXPECT_EQ(Bytes(original.Value()), "<A><B>1</B></A>");
    ZdcString value;
    original.FindFirst("A/B", value);
    L_CXmlRec copy(original);
    // The copy keeps the current node as well as the node list.
    EXPECT_EQ(copy.Index(), 1);
    EXPECT_EQ(copy.NodeCount(), 2);
    L_CXmlRec other("<Z/>");
    other = original;
    // Assigning another record leaves this one's text unchanged.
    EXPECT_EQ(Bytes(other.Value()), "<Z/>");
}

TEST(XmlRecTest, FormatOutPutIndentsWithoutChangingTheRecord) {
    L_CXmlRec rec("<A><B>1</B><C><D/></C></A>");
    ZdcString out;
    EXPECT_EQ(rec.FormatOutPut(out), 0);
    // Each level is indented by one tab and each tag starts on its own line. The result is a new
    // text, and the record itself is unchanged.
    EXPECT_EQ(Bytes(out), "<A>\n\t<B>1</B>\n\t<C>\n\t\t<D/>\n\t</C>\n</A>");
    EXPECT_EQ(Bytes(rec.Value()), "<A><B>1</B><C><D/></C></A>");
    L_CXmlRec again(out);
    // The indented text parses back into the same four nodes.
    EXPECT_EQ(again.NodeCount(), 4);
}

} // namespace
