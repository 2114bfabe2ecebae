/*
 * Tests for ZdcString, a byte string that keeps its own length, may have no buffer at all, and
 * carries a search cursor read through FoundPosition. The cases cover comparison rules, raw and
 * big-endian integers, clamped edits, a substring result shared by Left, Right and SubString,
 * tokenizing searches, and helpers that read and edit "<tag>value</tag>" elements. They also cover
 * formatting, file and stream input and output, and storing wide text as UTF-8. Most tests are
 * tables whose case name or input is streamed into each failure message, and Bytes reads exactly
 * Length bytes so embedded zeros count.
 */
#include "common/zdc_string.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The string is rebuilt from Length bytes, so embedded 0 bytes and anything after them take part
// in the comparison.
std::string Bytes(const ZdcString& s) {
    return std::string(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

// ---- empty states and comparisons ----

struct EmptyStateCase {
    const char* name;
    std::function<void(ZdcString&)> setup;
    // These hold ints because == and != on ZdcString return int codes, not bool.
    int equalsEmptyText;
    int differsFromEmptyText;
    bool hasBuffer;
};

// The cases fall into two groups. Strings with no buffer (fresh, assigned "" or null, Free(0),
// trimmed to nothing) give 0 for == "" and -1 for != "". Empty(0), Space(0) and FillCharacters(c,
// 0) allocate a buffer, so they give 1 and 0. Every case still converts to a non-null "".
TEST(ZdcStringTest, EachEmptyStateComparesWithTextByItsOwnRule) {
    const EmptyStateCase cases[] = {
        {"fresh", [](ZdcString&) {}, 0, -1, false},
        {"assigned empty text", [](ZdcString& s) { s = ""; }, 0, -1, false},
        {"assigned null", [](ZdcString& s) { s = static_cast<const char*>(nullptr); }, 0, -1,
         false},
        {"Empty(0)", [](ZdcString& s) { s.Empty(0); }, 1, 0, true},
        {"Space(0)", [](ZdcString& s) { s.Space(0); }, 1, 0, true},
        {"FillCharacters(c, 0)", [](ZdcString& s) { s.FillCharacters('x', 0); }, 1, 0, true},
        {"Free(0) after text",
         [](ZdcString& s) {
             s = "abc";
             s.Free(0);
         },
         0, -1, false},
        {"Trim of blanks",
         [](ZdcString& s) {
             s = "  \r\n";
             s.Trim();
         },
         0, -1, false},
    };
    for (const auto& c : cases) {
        ZdcString s;
        c.setup(s);
        EXPECT_EQ(s == "", c.equalsEmptyText) << c.name;
        EXPECT_EQ(s != "", c.differsFromEmptyText) << c.name;
        EXPECT_EQ(s.HasBuffer(), c.hasBuffer) << c.name;
        EXPECT_EQ(s.Length(), 0) << c.name;
        // ASSERT because the next check dereferences the pointer.
        ASSERT_NE(static_cast<char*>(s), nullptr) << c.name;
        EXPECT_STREQ(static_cast<char*>(s), "") << c.name;
    }
}

// Even without a buffer, the accessors return non-null empty text, including a wide text whose
// first unit is 0.
TEST(ZdcStringTest, FreshStringHandsOutEmptyTexts) {
    ZdcString s;
    EXPECT_STREQ(s(), "");
    EXPECT_STREQ(s.ToLowerChar(), "");
    unsigned short* wide = s.OutTCHAR();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], 0);
}

// A string with no buffer sorts before any string with a buffer, and two with no buffer are equal.
// Otherwise bytes compare unsigned, so "\xff" is above "a", and a prefix sorts first. != gives -1
// whenever either side has no buffer, and otherwise returns the Compare sign, e.g. 1 for "b" vs
// "abc".
TEST(ZdcStringTest, CompareOrdersByteWiseWithNoBufferFirst) {
    struct Case {
        const char* a; // null: no buffer
        const char* b;
        int compare;
        int equal;
        int notEqual;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 1, -1}, {nullptr, "a", -1, 0, -1}, {"a", nullptr, 1, 0, -1},
        {"abc", "abc", 0, 1, 0},      {"abc", "abd", -1, 0, -1}, {"ab", "abc", -1, 0, -1},
        {"b", "abc", 1, 0, 1},        {"\xff", "a", 1, 0, 1},
    };
    for (const auto& c : cases) {
        ZdcString a;
        ZdcString b;
        if (c.a != nullptr)
            a.Assign(c.a, static_cast<int>(std::strlen(c.a)));
        if (c.b != nullptr)
            b.Assign(c.b, static_cast<int>(std::strlen(c.b)));
        EXPECT_EQ(a.Compare(b), c.compare)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, c.notEqual);
    }
}

// An explicit length keeps the 0 byte, and a copy keeps all five bytes, while TextLength stops at
// the 0. String == string compares every byte, but == against C text stops at the first 0.
TEST(ZdcStringTest, EmbeddedZeroBytesSurviveCopiesAndCompareByLength) {
    ZdcString a("ab\0cd", 5);
    ZdcString copy(a);
    EXPECT_EQ(copy.Length(), 5);
    EXPECT_EQ(Bytes(copy), std::string("ab\0cd", 5));
    EXPECT_EQ(copy.TextLength(), 2);
    ZdcString shorter("ab\0cX", 5);
    EXPECT_EQ(a == shorter, 0);
    // Text equality stops at the first 0 byte.
    EXPECT_EQ(a == "ab", 1);
}

// ---- binary integers ----

TEST(ZdcStringTest, RawIntegersAreLittleEndian) {
    // Append(long) adds four bytes, lowest first: 258 is 0x0102, written as 02 01 00 00. Assigning
    // a long makes a four-byte string, and == long compares those bytes. A short gives two bytes,
    // and Insert(1u, long) splices four more after the first byte.
    ZdcString s("AB");
    s.Append(258L);
    EXPECT_EQ(Bytes(s), std::string("AB\x02\x01\x00\x00", 6));

    ZdcString n;
    n = 258L;
    EXPECT_EQ(n.Length(), 4);
    EXPECT_EQ(n == 258L, 1);
    EXPECT_EQ(n == 2L, 0);
    EXPECT_EQ(n != 2L, 1);
    n = -1L;
    EXPECT_EQ(n == -1L, 1);

    ZdcString sh;
    sh = static_cast<short>(0x0102);
    EXPECT_EQ(Bytes(sh), std::string("\x02\x01", 2));
    sh.Insert(1u, 0x41424344L);
    EXPECT_EQ(Bytes(sh), std::string("\x02\x44\x43\x42\x41\x01", 6));
}

TEST(ZdcStringTest, BigEndianNumbers) {
    ZdcString s;
    // Putnumber writes the four bytes most significant first and returns 0. Getnumber returns the
    // value and also stores it when out is non-null. With fewer than four bytes, Getnumber gives
    // -1 and leaves out untouched.
    EXPECT_EQ(Putnumber(s, 258), 0);
    EXPECT_EQ(Bytes(s), std::string("\x00\x00\x01\x02", 4));
    long out = 0;
    EXPECT_EQ(Getnumber(s, &out), 258);
    EXPECT_EQ(out, 258);

    ZdcString shortText("abc");
    out = 7;
    EXPECT_EQ(Getnumber(shortText, &out), -1);
    EXPECT_EQ(out, 7);

    ZdcString longer("abcdef");
    // On longer text only the first four bytes are overwritten, so "ef" stays.
    Putnumber(longer, -2);
    EXPECT_EQ(Bytes(longer), std::string("\xff\xff\xff\xfe"
                                         "ef",
                                         6));
    EXPECT_EQ(Getnumber(longer, nullptr), -2);
    EXPECT_EQ(GetnumberChar(nullptr, &out), -1);
    EXPECT_EQ(PutnumberChar(nullptr, 1), -1);
}

// ---- editing ----

TEST(ZdcStringTest, EditsClampPositionsAndCounts) {
    // Each case starts from "abcd". Positions and counts past the end clamp, so even UINT_MAX
    // deletes only to the end. The self cases append, insert or assign from the string's own
    // bytes, so the source must be read before the buffer changes. Append with length 0 takes the
    // text up to its 0 byte. Assigning a char through an index outside the string replaces the
    // whole content with that char.
    struct Case {
        const char* name;
        std::function<void(ZdcString&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"insert past end appends", [](ZdcString& s) { s.Insert(100u, "XY"); }, "abcdXY"},
        {"insert at 0", [](ZdcString& s) { s.Insert(0u, "XY"); }, "XYabcd"},
        {"insert n bytes", [](ZdcString& s) { s.Insert(2u, "XYZ", 2); }, "abXYcd"},
        {"delete past end", [](ZdcString& s) { s.Delete(4u, 1u); }, "abcd"},
        {"delete more than remains", [](ZdcString& s) { s.Delete(2u, 100u); }, "ab"},
        {"delete huge", [](ZdcString& s) { s.Delete(1u, UINT_MAX); }, "a"},
        {"delete zero", [](ZdcString& s) { s.Delete(1u, 0u); }, "abcd"},
        {"delete text", [](ZdcString& s) { EXPECT_EQ(s.Delete("bc"), 1); }, "ad"},
        {"delete missing text", [](ZdcString& s) { EXPECT_EQ(s.Delete("x"), 0); }, "abcd"},
        {"delete null text", [](ZdcString& s) { EXPECT_EQ(s.Delete(nullptr), 0); }, "abcd"},
        {"append null", [](ZdcString& s) { s.Append(nullptr, 5); }, "abcd"},
        {"operator+ appends in place", [](ZdcString& s) { s + "e"; }, "abcde"},
        {"append self", [](ZdcString& s) { s += s; }, "abcdabcd"},
        {"append own tail", [](ZdcString& s) { s.Append(static_cast<char*>(s) + 2, 0); }, "abcdcd"},
        {"assign own tail", [](ZdcString& s) { s = static_cast<char*>(s) + 1; }, "bcd"},
        {"insert self", [](ZdcString& s) { s.Insert(1u, s); }, "aabcdbcd"},
        {"SetAt outside",
         [](ZdcString& s) {
             s.SetAt(4, 'x');
             s.SetAt(-1, 'x');
         },
         "abcd"},
        {"write through cursor", [](ZdcString& s) { s[1] = 'X'; }, "aXcd"},
        {"char assign outside cursor", [](ZdcString& s) { s[9] = 'X'; }, "X"},
        {"replace byte", [](ZdcString& s) { s.Replace('b', 'B'); }, "aBcd"},
        {"upper", [](ZdcString& s) { s.Upper(); }, "ABCD"},
        {"reverse", [](ZdcString& s) { s.MakeReverse(); }, "dcba"},
        {"free below length keeps", [](ZdcString& s) { s.Free(2); }, "abcd"},
    };
    for (const auto& c : cases) {
        ZdcString s("abcd");
        c.edit(s);
        EXPECT_EQ(Bytes(s), c.expected) << c.name;
        // Every edit must keep a 0 byte just past Length, so the char* form stays valid C text.
        EXPECT_EQ(static_cast<char*>(s)[s.Length()], 0) << c.name;
    }
}

// Indexes outside the string read as 0, and End of an empty string is 0.
TEST(ZdcStringTest, GetAtOutsideGivesZero) {
    ZdcString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s.GetAt(2), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.End(), 'b');
    EXPECT_EQ(ZdcString().End(), 0);
}

TEST(ZdcStringTest, CursorWalk) {
    ZdcString s("ab");
    // First puts the cursor before the first byte. Both ++ forms move ahead and return the byte
    // reached, so s++ gives 'b', not 'a'. Eof turns true on the last byte. One more step gives 0
    // and leaves the cursor at 2, the length.
    s.First();
    EXPECT_EQ(++s, 'a');
    EXPECT_FALSE(s.Eof());
    EXPECT_EQ(s++, 'b');
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(++s, 0);
    EXPECT_EQ(s.FoundPosition(), 2);
}

TEST(ZdcStringTest, FreeMakesZeroedContentOfRequestedLength) {
    // Free above the length replaces the content with that many zero bytes and clears the search
    // cursor set by FindFirst.
    ZdcString s("ab");
    s.FindFirst("b");
    s.Free(5);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(Bytes(s), std::string(5, '\0'));
    EXPECT_EQ(s.FoundPosition(), -1);
}

TEST(ZdcStringTest, PointsAdoptsAMallocBuffer) {
    // Points replaces "old" with the malloc'd block and terminates it, and appending then works on
    // it. The test does not free bytes itself.
    char* bytes = static_cast<char*>(std::malloc(3));
    std::memcpy(bytes, "xyz", 3);
    ZdcString s("old");
    s.Points(bytes, 3);
    EXPECT_EQ(Bytes(s), "xyz");
    EXPECT_EQ(static_cast<char*>(s)[3], 0);
    s += "!";
    EXPECT_EQ(Bytes(s), "xyz!");
}

TEST(ZdcStringTest, SubstringsShareOneResult) {
    struct Case {
        const char* name;
        std::function<ZdcString&(const ZdcString&)> take;
        const char* expected;
    };
    // SubString, Left and Right return a start or length that runs past the end as "". Right(5)
    // gives "", but Left(9) gives the whole text.
    const Case cases[] = {
        {"SubString(1, 2)", [](const ZdcString& s) -> ZdcString& { return s.SubString(1, 2); },
         "bc"},
        {"SubString(2, 3) past end",
         [](const ZdcString& s) -> ZdcString& { return s.SubString(2, 3); }, ""},
        {"SubString(0, 0)", [](const ZdcString& s) -> ZdcString& { return s.SubString(0, 0); }, ""},
        {"SubString huge",
         [](const ZdcString& s) -> ZdcString& { return s.SubString(UINT_MAX, 2); }, ""},
        {"Right(5)", [](const ZdcString& s) -> ZdcString& { return s.Right(5); }, ""},
        {"Right(2)", [](const ZdcString& s) -> ZdcString& { return s.Right(2); }, "cd"},
        {"Left(9)", [](const ZdcString& s) -> ZdcString& { return s.Left(9); }, "abcd"},
        {"Left(0)", [](const ZdcString& s) -> ZdcString& { return s.Left(0); }, ""},
    };
    const ZdcString s("abcd");
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(c.take(s)), c.expected) << c.name;

    // Both calls return the same shared object, so the second result overwrites the first.
    ZdcString& first = s.Left(2);
    ZdcString& second = s.Right(1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Bytes(first), "d");
    // A substring of the shared result itself.
    EXPECT_EQ(Bytes(s.Left(3).SubString(1, 2)), "bc");
}

TEST(ZdcStringTest, MidMakesNewStrings) {
    // Mid builds a new string. A negative start with no count is treated as 0. With a count, a
    // negative start or a span past the end gives "" rather than a shortened piece.
    const ZdcString s("abcd");
    EXPECT_EQ(Bytes(s.Mid(1)), "bcd");
    EXPECT_EQ(Bytes(s.Mid(4)), "");
    EXPECT_EQ(Bytes(s.Mid(-3)), "abcd");
    EXPECT_EQ(Bytes(s.Mid(1, 2)), "bc");
    EXPECT_EQ(Bytes(s.Mid(1, 0)), "");
    EXPECT_EQ(Bytes(s.Mid(-1, 2)), "");
    EXPECT_EQ(Bytes(s.Mid(3, 5)), "");
}

// Trim drops trailing spaces, tabs, CR and LF. LTrim drops leading blanks. AllTrim does both.
TEST(ZdcStringTest, TrimLeftTrimAndAllTrimEachRemoveTheirBlanks) {
    struct Case {
        const char* input;
        const char* trim;
        const char* ltrim;
        const char* alltrim;
    };
    const Case cases[] = {
        {"  \r\n", "", "", ""},
        {"\t x", "\t x", "x", "x"},
        {" a b \t\r\n", " a b", "a b \t\r\n", "a b"},
        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        ZdcString t(c.input), l(c.input), a(c.input);
        t.Trim();
        l.LTrim();
        a.AllTrim();
        EXPECT_EQ(Bytes(t), c.trim) << c.input;
        EXPECT_EQ(Bytes(l), c.ltrim) << c.input;
        EXPECT_EQ(Bytes(a), c.alltrim) << c.input;
    }
    // Trim also drops trailing 0 bytes, and trimming everything away releases the buffer.
    ZdcString zeros("ab\0\0", 4);
    zeros.Trim();
    EXPECT_EQ(Bytes(zeros), "ab");
    ZdcString blanks("  \r\n");
    blanks.Trim();
    EXPECT_FALSE(blanks.HasBuffer());
}

TEST(ZdcStringTest, IsDigit) {
    // An optional single sign followed only by digits passes. The empty text and a lone sign also
    // pass.
    const std::pair<const char*, bool> cases[] = {
        {"", true},     {"-", true},   {"+12", true}, {"007", true},
        {"1.5", false}, {" 1", false}, {"1-", false}, {"--1", false},
    };
    for (const auto& [text, digit] : cases)
        EXPECT_EQ(ZdcString(text).IsDigit(), digit) << text;
}

// ---- searching ----

TEST(ZdcStringTest, FindFirstEdgeCases) {
    // Matches are recorded in FoundPosition. The text form treats from == length as out of range
    // and returns -1 without touching the cursor. The ZdcString form searches and sets the cursor
    // to -1 on failure. An empty pattern and '\0' both match at 0.
    ZdcString s("abcab");
    EXPECT_EQ(s.FindFirst("", 0u), 0);
    EXPECT_EQ(s.FindFirst("b"), 1);
    EXPECT_EQ(s.FoundPosition(), 1);
    // Text form: from == length is already past the end and changes nothing.
    EXPECT_EQ(s.FindFirst("x", 5u), -1);
    EXPECT_EQ(s.FoundPosition(), 1);
    // String form accepts from == length and fails only because nothing is found.
    EXPECT_EQ(s.FindFirst(ZdcString("x"), 5u), -1);
    EXPECT_EQ(s.FoundPosition(), -1);
    EXPECT_EQ(s.FindFirst(ZdcString("b"), 6u), -1);
    EXPECT_EQ(s.FindFirst("abcabX"), -1); // pattern longer than the text
    EXPECT_EQ(s.FindFirst('c'), 2);
    EXPECT_EQ(s.FindFirst('\0'), 0);
    EXPECT_EQ(ZdcString().FindFirst("a"), -1);
    ZdcString nothing;
    EXPECT_EQ(nothing.FindNext(), -1);
}

TEST(ZdcStringTest, FindNextWalksMatches) {
    // FindNext resumes after the last match and, once none remain, returns -1 and clears the
    // cursor.
    ZdcString s("a.b.c");
    std::vector<int> hits;
    for (int p = s.FindFirst("."); p >= 0; p = s.FindNext())
        hits.push_back(p);
    EXPECT_EQ(hits, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.FoundPosition(), -1);
}

TEST(ZdcStringTest, TokenizingWalks) {
    struct Case {
        const char* text;
        const char* pattern;
        std::vector<std::pair<std::string, int>> tokens; // first from FindFirst, then FindNext
    };
    // FindFirst(pattern, token) puts the piece before the first separator into token and returns
    // that separator's position. Each FindNext gives the following piece and the position of the
    // separator ending it, or -1 for the piece after the last one. For "key::value::" that yields
    // ("key", 3), ("value", 10), ("", -1). Text without any separator gives "" and -1, not the
    // whole text.
    const Case cases[] = {
        {"A/B/", "/", {{"A", 1}, {"B", 3}, {"", -1}}},
        {"A/B", "/", {{"A", 1}, {"B", -1}}},
        {"/A", "/", {{"", 0}, {"A", -1}}},
        {"A//B", "/", {{"A", 1}, {"", 2}, {"B", -1}}},
        {"key::value::", "::", {{"key", 3}, {"value", 10}, {"", -1}}},
        {"none", "/", {{"", -1}}},
    };
    for (const auto& c : cases) {
        ZdcString text(c.text);
        ZdcString token;
        std::vector<std::pair<std::string, int>> got;
        int r = text.FindFirst(c.pattern, token);
        got.emplace_back(Bytes(token), r);
        while (r >= 0) {
            r = text.FindNext(token);
            got.emplace_back(Bytes(token), r);
        }
        EXPECT_EQ(got, c.tokens) << c.text;
        // Once over, the walk stays over.
        EXPECT_EQ(text.FindNext(token), -1) << c.text;
        EXPECT_EQ(Bytes(token), "") << c.text;
    }
}

TEST(ZdcStringTest, TokenizingIntoTheStringItselfStaysInBounds) {
    ZdcString s("A/B/C");
    // The token target is the string being searched, so after it shrinks to "A", FindNext must
    // stop rather than read the old length.
    EXPECT_EQ(s.FindFirst("/", s), 1);
    EXPECT_EQ(Bytes(s), "A");
    EXPECT_EQ(s.FindNext(s), -1);
}

TEST(ZdcStringTest, FindLastAndFindPrevWalkBackwards) {
    // FindLast gives the piece after the last separator, and each FindPrev gives the piece before
    // it. The final piece comes with -1, and the searched text is left unchanged.
    ZdcString s("a/b/c");
    ZdcString token;
    EXPECT_EQ(s.FindLast(ZdcString("/"), token), 1);
    EXPECT_EQ(Bytes(token), "c");
    EXPECT_EQ(s.FindPrev(token), 3);
    EXPECT_EQ(Bytes(token), "b");
    EXPECT_EQ(s.FindPrev(token), -1);
    EXPECT_EQ(Bytes(token), "a");
    EXPECT_EQ(Bytes(s), "a/b/c");
    EXPECT_EQ(s.FindLast(ZdcString("x"), token), -1);
    EXPECT_EQ(ZdcString().FindLast(ZdcString("/"), token), -1);
}

TEST(ZdcStringTest, SubstringBeforeAndAfter) {
    // Both calls return the position of the first match and write the text before or after it.
    // Without a match they return -1 and empty out, dropping "old".
    const ZdcString s("key=value=x");
    ZdcString out("old");
    EXPECT_EQ(s.SubstringBefore("=", out), 3);
    EXPECT_EQ(Bytes(out), "key");
    EXPECT_EQ(s.SubstringAfter(ZdcString("="), out), 3);
    EXPECT_EQ(Bytes(out), "value=x");
    EXPECT_EQ(s.SubstringAfter("#", out), -1);
    EXPECT_EQ(Bytes(out), "");
    EXPECT_EQ(s.SubstringBefore("#", out), -1);
    EXPECT_EQ(Bytes(out), "");
}

// ---- replacing and removing ----

TEST(ZdcStringTest, SubstituteCountsLikeTheOriginal) {
    // Count 0 replaces every match. A positive count replaces at most count - 1, so 3 gives
    // "bbaa", 1 changes nothing and 100 replaces all four. A negative count changes nothing. The
    // result is the number replaced.
    const std::tuple<int, int, const char*> cases[] = {
        {1, 0, "aaaa"}, {0, 4, "bbbb"}, {3, 2, "bbaa"}, {-1, 0, "aaaa"}, {100, 4, "bbbb"},
    };
    for (const auto& [count, made, text] : cases) {
        ZdcString s("aaaa");
        EXPECT_EQ(s.Substitute("a", "b", count), made) << count;
        EXPECT_EQ(Bytes(s), text) << count;
    }
    ZdcString none;
    // No buffer, or an empty or null pattern, gives -1.
    EXPECT_EQ(none.Substitute("a", "b", 0), -1);
    ZdcString s("abc");
    EXPECT_EQ(s.Substitute("", "b", 0), -1);
    EXPECT_EQ(s.Substitute(nullptr, "b", 0), -1);
}

TEST(ZdcStringTest, ReplaceResumesAfterInsertedText) {
    // The search resumes after the inserted text, so replacing "a" with "aa" ends, and gives 2.
    // Replacing with "" deletes every match and returns how many.
    ZdcString s("aXa");
    EXPECT_EQ(s.Replace(ZdcString("a"), ZdcString("aa")), 2);
    EXPECT_EQ(Bytes(s), "aaXaa");
    EXPECT_EQ(s.Replace(ZdcString("q"), ZdcString("r")), -1);
    EXPECT_EQ(s.Replace(ZdcString(""), ZdcString("r")), 0);
    ZdcString gone("aaa");
    EXPECT_EQ(gone.Replace(ZdcString("a"), ZdcString("")), 3);
    EXPECT_EQ(Bytes(gone), "");
}

TEST(ZdcStringTest, ReplaceSpans) {
    struct Case {
        const char* text;
        int count;
        int result;
        const char* expected;
    };
    // Each span runs from a start marker to the next end marker, swallowing inner starts, so
    // "[[[]" becomes "#". The result is 1 when the count stopped the work, and 0 when the spans
    // ran out.
    const Case cases[] = {
        {"x[a]y[b]z", 1, 1, "x#y[b]z"}, {"x[a]y[b]z", 2, 1, "x#y#z"}, {"x[a]y[b]z", 3, 0, "x#y#z"},
        {"x[a", 1, 0, "x[a"},           {"[[[]", 5, 0, "#"},
    };
    for (const auto& c : cases) {
        ZdcString s(c.text);
        EXPECT_EQ(s.Replace("[", "]", "#", c.count), c.result) << c.text << " " << c.count;
        EXPECT_EQ(Bytes(s), c.expected) << c.text << " " << c.count;
    }
}

TEST(ZdcStringTest, RemoveSpans) {
    struct Case {
        const char* start;
        const char* end;
        int count;
        int withEnd;
        const char* expected;
    };
    // withEnd 1 removes the end marker too, and 0 keeps it. A null end removes only the start
    // markers. A missing end or an empty start removes nothing.
    const Case cases[] = {
        {"<!--", "-->", 1, 1, "a b<!--2-->c"},        {"<!--", "-->", 5, 1, "a bc"},
        {"<!--", "-->", 1, 0, "a -->b<!--2-->c"},     {"<!--", nullptr, 5, 1, "a 1-->b2-->c"},
        {"<!--", "zz", 5, 1, "a <!--1-->b<!--2-->c"}, {"", "-->", 5, 1, "a <!--1-->b<!--2-->c"},
    };
    for (const auto& c : cases) {
        ZdcString s("a <!--1-->b<!--2-->c");
        // The cursor at 3 after Remove comes from this access, so Remove leaves it where it was.
        s[3];
        EXPECT_EQ(s.Remove(c.start, c.end, c.count, c.withEnd), 0);
        EXPECT_EQ(Bytes(s), c.expected) << c.start << " " << c.count;
        EXPECT_EQ(s.FoundPosition(), 3);
    }
}

// ---- tag helpers ----

TEST(ZdcStringTest, AddAndNumberTags) {
    // Numbers are written and read as decimal text. Get reads the first element and Next the ones
    // after it, each also storing into the variable. They give 0 when no element is left, and a
    // missing tag also sets the variable to 0.
    ZdcString s;
    s.Add("n", 12);
    s.Add("t", "x");
    s.Add("n", -7);
    EXPECT_EQ(Bytes(s), "<n>12</n><t>x</t><n>-7</n>");
    long n = 0;
    EXPECT_EQ(s.Get("n", n), 12);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(s.Next("n", n), -7);
    EXPECT_EQ(s.Next("n", n), 0);
    short sh = 5;
    EXPECT_EQ(s.Get("missing", sh), 0);
    EXPECT_EQ(sh, 0);
    EXPECT_EQ(s.Get(static_cast<const char*>(nullptr), n), 0);
    // A tag at the very end: the number would start past the text.
    ZdcString tail("<n");
    // A start tag at the very end of the text yields 0.
    EXPECT_EQ(tail.Get("n", n), 0);
}

TEST(ZdcStringTest, GetIntoBufferIsBoundedAndTerminated) {
    // At most max bytes are copied and a 0 is always written. The 'Z' fill would show a missing
    // terminator. A missing start or end tag gives "".
    struct Case {
        const char* text;
        const char* tag;
        int max;
        const char* expected;
    };
    const Case cases[] = {
        {"<n>12345</n>", "n", 3, "123"},
        {"<n>12345</n>", "n", 10, "12345"},
        {"<n>12345</n>", "n", 0, ""},
        {"<n>12345", "n", 10, ""},
        {"<n", "n", 10, ""},
        {"x</n>", "n", 10, ""},
        {"", "n", 10, ""},
    };
    for (const auto& c : cases) {
        ZdcString s(c.text);
        char out[12];
        std::memset(out, 'Z', sizeof out);
        EXPECT_STREQ(s.Get(c.tag, out, c.max), c.expected) << c.text << " " << c.max;
    }
    ZdcString walk("<v>a</v><v>b</v>");
    char out[8];
    EXPECT_STREQ(walk.Get("v", out, 7), "a");
    EXPECT_STREQ(walk.Next("v", out, 7), "b");
    EXPECT_STREQ(walk.Next("v", out, 7), "");
}

TEST(ZdcStringTest, NextElementValueIntoString) {
    ZdcString s("<v a=1>first</v><v>second</v>");
    ZdcString out;
    // Indexing with -1 here puts the cursor before the text, so Next starts at the first element.
    // Attributes in the start tag are skipped, and the end of the walk empties out.
    s[-1];
    EXPECT_STREQ(s.Next("v", out), "first");
    EXPECT_STREQ(s.Next("v", out), "second");
    EXPECT_STREQ(s.Next("v", out), "");
    EXPECT_EQ(Bytes(out), "");
}

TEST(ZdcStringTest, ExtractorBalancesNestedElements) {
    // Inner elements of the same name are counted, so the value runs to the matching end tag, and
    // FoundPosition names it: the outer "</p>" starts at 13.
    ZdcString s("<p>1<p>2</p>3</p>");
    ZdcString out;
    EXPECT_STREQ(s.Get(out, "p"), "1<p>2</p>3");
    EXPECT_EQ(s.FoundPosition(), 13);
}

// Nested elements of one name, side by side and very deep. Each level used to search the rest
// of the text for a start tag again; at this depth that outlasts the test's time limit.
TEST(ZdcStringTest, ExtractorBalancesDeepAndSiblingNesting) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<p><p>a</p><p>b</p></p><p>c</p>", "<p>a</p><p>b</p>"},
        {"<p x=1><p>a</p>b</p>", "<p>a</p>b"},
        {"<p>a</p><p>b</p>", "a"},
        {"<p><pre>a</pre></p>", ""}, // "<pre" counts as a "<p" start tag: unbalanced
        {"<p><p></p>", ""},
    };
    for (const auto& c : cases) {
        ZdcString s(c.text);
        ZdcString out;
        EXPECT_STREQ(s.Get(out, "p"), c.value) << c.text;
    }

    constexpr int kLevels = 400000;
    std::string text;
    text.reserve(7 * kLevels + 1);
    for (int i = 0; i < kLevels; ++i)
        text += "<p>";
    text += "x";
    for (int i = 0; i < kLevels; ++i)
        text += "</p>";
    ZdcString deep(text.c_str());
    ZdcString out;
    deep.Get(out, "p");
    // The value is everything but the outermost "<p>" and "</p>", 7 bytes, and the matching end
    // tag is the last four bytes.
    EXPECT_EQ(out.Length(), static_cast<int>(text.size()) - 7);
    EXPECT_EQ(deep.FoundPosition(), static_cast<int>(text.size()) - 4);
}

TEST(ZdcStringTest, ExtractorContinuesWithoutTag) {
    // A null tag continues with the previous tag after the previous match. A fresh string has no
    // previous tag and gives null at once.
    ZdcString s("<p>1</p><p></p><p>3</p>");
    ZdcString out;
    std::vector<std::string> values;
    // The call that finds nothing gives "" and ends the walk: the next one gives null.
    for (char* v = s.Get(out, "p"); v != nullptr && values.size() < 10; v = s.Get(out, nullptr))
        values.push_back(v);
    EXPECT_EQ(values, (std::vector<std::string>{"1", "", "3", ""}));
    ZdcString fresh("<p>1</p>");
    EXPECT_EQ(fresh.Get(out, nullptr), nullptr);
}

TEST(ZdcStringTest, ExtractorWithoutEndTagGivesEmpty) {
    // Without a balanced end tag the result is "", and "old" is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"<p>1<p>2</p>", ""}, {"<p>abc", ""}, {"<p", ""}, {"x", ""}, {"<p/>", ""},
    };
    for (const auto& [text, expected] : cases) {
        ZdcString s(text);
        ZdcString out("old");
        EXPECT_STREQ(s.Get(out, "p"), expected) << text;
    }
}

TEST(ZdcStringTest, GetIncludedFindsTheElementHoldingThePattern) {
    // Here 2 comes back for the second p element, the first whose value holds "c". With no such
    // element the result is 0 and out is emptied.
    ZdcString s("<p>ab</p><p>cd</p><p>ce</p>");
    ZdcString out;
    EXPECT_EQ(s.GetIncluded("p", "c", out), 2);
    EXPECT_EQ(Bytes(out), "cd");
    EXPECT_EQ(s.GetIncluded("p", "zz", out), 0);
    EXPECT_EQ(Bytes(out), "");
}

TEST(ZdcStringTest, ExtractDeletesTheElement) {
    // Extract returns the value, deletes the whole element, and sets FoundPos to where it stood.
    ZdcString s("a<t>v</t>b");
    ZdcString out;
    EXPECT_STREQ(s.Extract("t", out), "v");
    EXPECT_EQ(Bytes(s), "ab");
    EXPECT_EQ(s.FoundPos(), 1);
    EXPECT_STREQ(s.Extract("t", out), "");
    EXPECT_EQ(s.FoundPos(), -1);
}

TEST(ZdcStringTest, UpdateReplacesTheValue) {
    // Only the value of the first element with that tag changes, and the result is 1. A null value
    // leaves the element empty.
    ZdcString s("<a>1</a><b>2</b>");
    EXPECT_EQ(s.Update("b", "22"), 1);
    EXPECT_EQ(Bytes(s), "<a>1</a><b>22</b>");
    EXPECT_EQ(s.Update("c", "x"), 0);
    EXPECT_EQ(s.Update("a", nullptr), 1);
    EXPECT_EQ(Bytes(s), "<a></a><b>22</b>");
}

TEST(ZdcStringTest, GetItemWalksElements) {
    // Each call returns the next element's name and value. At the end it gives -1 and empties
    // both.
    ZdcString s("<a>x</a><b>y</b>");
    ZdcString name;
    ZdcString value;
    EXPECT_EQ(s.GetItem(name, value), 0);
    EXPECT_EQ(Bytes(name), "a");
    EXPECT_EQ(Bytes(value), "x");
    EXPECT_EQ(s.GetItem(name, value), 0);
    EXPECT_EQ(Bytes(name), "b");
    EXPECT_EQ(Bytes(value), "y");
    EXPECT_EQ(s.GetItem(name, value), -1);
    EXPECT_EQ(Bytes(name), "");
    EXPECT_EQ(Bytes(value), "");
}

TEST(ZdcStringTest, GetItemHonoursADeclaredLength) {
    struct Case {
        const char* text;
        int result;
        const char* name;
        const char* value;
    };
    // An uppercase LEN or LENGTH attribute sets the value length, so LEN=5 lets the value run past
    // the first end tag. A length beyond the text, or too many digits to hold, gives -1. Quoted
    // lowercase len and other attributes leave the usual result. An unclosed tag gives -1.
    const Case cases[] = {
        {"<v LEN=5>a</v>b</v>", 0, "v", "a</v>b"},
        {"<v len=\"5\">a</v>b</v>", 0, "v", "a"},
        {"<v LENGTH=99>a</v>", -1, "", ""},
        {"<v LENGTH=99999999999999999999>a</v>", -1, "", ""},
        {"<v ,  LEN=0>a</v>", 0, "v", "a"},
        {"<v other=5>a</v>b</v>", 0, "v", "a"},
        {"<v>", -1, "", ""},
        {"<v", -1, "", ""},
        {"<>x</>", 0, "", "x"},
    };
    for (const auto& c : cases) {
        ZdcString s(c.text);
        ZdcString name;
        ZdcString value;
        EXPECT_EQ(s.GetItem(name, value), c.result) << c.text;
        EXPECT_EQ(Bytes(name), c.name) << c.text;
        EXPECT_EQ(Bytes(value), c.value) << c.text;
    }
}

TEST(ZdcStringTest, RemoveLableKeepsContents) {
    // With 0 only the start tags, attributes included and even after a newline, are removed; with
    // 1 the end tags go too. The result counts the elements. An unclosed start tag is left and
    // counts 0.
    ZdcString s("<b x=1>one</b><b>two</b><b\ny>three</b>");
    EXPECT_EQ(s.RemoveLable("b", 0), 3);
    EXPECT_EQ(Bytes(s), "one</b>two</b>three</b>");
    ZdcString t("<b x=1>one</b><b>two</b>");
    EXPECT_EQ(t.RemoveLable("b", 1), 2);
    EXPECT_EQ(Bytes(t), "onetwo");
    ZdcString open("<b x=1");
    EXPECT_EQ(open.RemoveLable("b", 0), 0);
}

TEST(ZdcStringTest, RemoveIncludedDeletesEnclosingElements) {
    ZdcString s("<r><c n=1>keep x</c><c>drop x</c><c>drop x too</c></r>");
    // The first c element holding "x" stays and the two after it go. With no c element the result
    // is -1 and nothing changes.
    const int gt = s.RemoveIncluded("c", "x", 2, 3);
    EXPECT_EQ(Bytes(s), "<r><c n=1>keep x</c></r>");
    EXPECT_GT(gt, 0);
    ZdcString none("<r>x</r>");
    EXPECT_EQ(none.RemoveIncluded("c", "x", 1, 5), -1);
    EXPECT_EQ(Bytes(none), "<r>x</r>");
}

// ---- formatting and files ----

TEST(ZdcStringTest, FormatNeverTruncates) {
    // The output is sized to fit, and the new length is returned. Arguments may point into the
    // string's own buffer. A null format gives -1 and keeps the content.
    ZdcString s;
    const std::string big(5000, 'q');
    EXPECT_EQ(s.Format("%s!", big.c_str()), 5001);
    EXPECT_EQ(Bytes(s), big + "!");
    EXPECT_EQ(s.Format("%d-%s", 7, "x"), 3);
    EXPECT_EQ(Bytes(s), "7-x");
    // Arguments may come from the string itself.
    s.Format("%s%s", static_cast<char*>(s), static_cast<char*>(s));
    EXPECT_EQ(Bytes(s), "7-x7-x");
    EXPECT_EQ(s.Format(nullptr), -1);
    EXPECT_EQ(Bytes(s), "7-x7-x");
}

// Each test gets its own temporary folder, named by process id and test name, and TearDown deletes
// it.
class ZdcStringFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("zdc_string_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

TEST_F(ZdcStringFileTest, GetFromFileHonoursTheLimit) {
    // The 0 at byte 10 must survive the read. A limit of 0 reads the whole file, and any other
    // limit caps the bytes read.
    std::string bytes(5096, 'a');
    bytes[10] = 0;
    bytes[5095] = 'z';
    {
        std::ofstream f(PathOf("data.bin"), std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ZdcString s;
    EXPECT_EQ(s.GetFromFile(PathOf("data.bin").c_str(), 5000), 5000);
    EXPECT_EQ(Bytes(s), bytes.substr(0, 5000));
    EXPECT_EQ(s.GetFromFile(PathOf("data.bin").c_str(), 0), 5096);
    EXPECT_EQ(Bytes(s), bytes);
    EXPECT_EQ(s.GetFromFile(PathOf("data.bin").c_str(), 4096), 4096);
}

TEST_F(ZdcStringFileTest, FileFailuresLeaveTheContent) {
    // Every failure returns -1 and keeps "keep". PutToFile returns the bytes written and creates
    // no folders.
    ZdcString s("keep");
    EXPECT_EQ(s.GetFromFile(PathOf("missing").c_str()), -1);
    EXPECT_EQ(s.GetFromFile(""), -1);
    EXPECT_EQ(s.GetFromFile(nullptr), -1);
    EXPECT_EQ(s.GetFromFile(m_folder.string().c_str()), -1); // a folder
    EXPECT_EQ(Bytes(s), "keep");
    EXPECT_EQ(s.PutToFile(""), -1);
    EXPECT_EQ(s.PutToFile(PathOf("keep.txt").c_str()), 4);
    // A parent "folder" that is a file cannot be made.
    EXPECT_EQ(s.PutToFile((PathOf("keep.txt") + "/child").c_str()), -1);
    // Nor is a missing folder: making folders is the caller's business.
    EXPECT_EQ(s.PutToFile(PathOf("new/sub/f.txt").c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("new")));
}

TEST_F(ZdcStringFileTest, PutToFileWritesAllBytes) {
    // Embedded 0 bytes are written and read back. An empty string truncates the file to 0 bytes.
    ZdcString s("a\0b", 3);
    EXPECT_EQ(s.PutToFile(PathOf("out.bin").c_str()), 3);
    ZdcString back;
    EXPECT_EQ(back.GetFromFile(PathOf("out.bin").c_str()), 3);
    EXPECT_EQ(back == s, 1);
    ZdcString empty;
    EXPECT_EQ(empty.PutToFile(PathOf("out.bin").c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(PathOf("out.bin")), 0u);
}

TEST(ZdcStringTest, GetLineLeavesTheDelimiter) {
    // GetLine stops before the delimiter and leaves it in the stream, so the caller must consume
    // it. A final line with no delimiter gives -1 and empties line.
    std::istringstream in("first\n\nlast");
    ZdcString line;
    EXPECT_EQ(line.GetLine(in, '\n'), 5);
    EXPECT_EQ(Bytes(line), "first");
    EXPECT_EQ(in.get(), '\n');
    EXPECT_EQ(line.GetLine(in, '\n'), 0); // an empty line
    EXPECT_EQ(in.get(), '\n');
    EXPECT_EQ(line.GetLine(in, '\n'), -1); // the last line has no delimiter
    EXPECT_EQ(Bytes(line), "");
    EXPECT_EQ(line.GetLine(in, '\n'), -1);

    // One call returns at most 10239 bytes, and the next call gives the other 1761.
    std::istringstream longLine(std::string(12000, 'x') + "\n");
    EXPECT_EQ(line.GetLine(longLine, '\n'), 10239);
    EXPECT_EQ(line.GetLine(longLine, '\n'), 12000 - 10239);
}

TEST(ZdcStringTest, WideTextIsKeptAsUtf8) {
    // Wide input is stored as UTF-8: U+4E2D takes three bytes and 'a' one, so two copies make 8.
    // OutTCHAR converts back to 16-bit units ending in 0, and a null wide pointer releases the
    // buffer.
    const unsigned short wide[] = {0x4E2D, 'a', 0};
    ZdcString s(wide);
    EXPECT_EQ(Bytes(s), "\xE4\xB8\xAD"
                        "a");
    s += wide;
    EXPECT_EQ(s.Length(), 8);
    const unsigned short* back = s.OutTCHAR();
    EXPECT_EQ(back[0], 0x4E2D);
    EXPECT_EQ(back[1], 'a');
    EXPECT_EQ(back[2], 0x4E2D);
    EXPECT_EQ(back[4], 0);
    s = static_cast<const unsigned short*>(nullptr);
    EXPECT_FALSE(s.HasBuffer());
}

} // namespace
