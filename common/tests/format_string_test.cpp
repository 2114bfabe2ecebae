/*
 * Checks CFormatString, which keeps a format and applies it in both directions. Out and OutN print
 * arguments into a ZdcString or a char buffer. Scan reads values back through a small scanning
 * dialect of its own, and Check walks an input against the format without storing anything. A
 * format that was never set makes every call return 0. The last test ties fraction output to
 * LC_NUMERIC.
 */
#include "common/format_string.h"
#include "common/zdc_string.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Bytes(const ZdcString& s) {
    return std::string(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

TEST(FormatStringTest, OutIntoStringCountsTheTerminator) {
    CFormatString f("%d");
    ZdcString out("old");
    // The second argument is not consumed by the format: with "%d" the 7 is what gets printed. The
    // result counts 1 character while Length is 2, because the stored terminator is counted.
    EXPECT_EQ(f.Out(out, "%d", 7), 1);
    EXPECT_EQ(out.Length(), 2);
    EXPECT_EQ(Bytes(out), std::string("7\0", 2));
    EXPECT_EQ(f.Out(out, "", 42), 2);
    EXPECT_EQ(Bytes(out), std::string("42\0", 3));
    // A null second argument gives 0 and leaves the string empty.
    EXPECT_EQ(f.Out(out, nullptr, 1), 0);
    EXPECT_EQ(out.Length(), 0);

    CFormatString none;
    EXPECT_EQ(none.Out(out, "%d", 7), 0);
    EXPECT_EQ(out.Length(), 0);
}

TEST(FormatStringTest, OutIsCutAtItsLimit) {
    CFormatString f("%s");
    const std::string big(CFormatString::kMaxOutput + 10, 'x');
    ZdcString out;
    // Output longer than kMaxOutput is cut to kMaxOutput characters; the stored terminator adds
    // one to Length.
    EXPECT_EQ(f.Out(out, "", big.c_str()), CFormatString::kMaxOutput);
    EXPECT_EQ(out.Length(), CFormatString::kMaxOutput + 1);
}

TEST(FormatStringTest, OutIntoBuffers) {
    CFormatString f("%s-%d");
    char buffer[32];
    EXPECT_EQ(f.Out(buffer, "a", 5), 3);
    EXPECT_STREQ(buffer, "a-5");
    char small[4];
    // OutN writes what fits in 4 bytes, "abc" and a terminator, but returns the full length of
    // "abcdef-5", which is 8.
    EXPECT_EQ(f.OutN(small, sizeof small, "abcdef", 5), 8);
    EXPECT_STREQ(small, "abc");
    CFormatString none;
    EXPECT_EQ(none.Out(buffer, 1), 0);
}

TEST(FormatStringTest, FormatCopiesAndAssignments) {
    CFormatString f;
    EXPECT_EQ(f.GetFormat(), nullptr);
    f = "%d";
    CFormatString g(f);
    f.Format("%s");
    EXPECT_STREQ(g.GetFormat(), "%d");
    g = f;
    EXPECT_STREQ(g.GetFormat(), "%s");
    g = static_cast<const char*>(nullptr);
    EXPECT_EQ(g.GetFormat(), nullptr);
    CFormatString& same = g;
    g = same;
    EXPECT_EQ(g.GetFormat(), nullptr);
}

// number starts at -1 in each case, so -1 in the table means no integer was stored.
struct ScanCase {
    const char* format;
    const char* input;
    int count;
    const char* first;
    const char* second;
    int number;
};

TEST(FormatStringTest, ScanDialect) {
    // The table expects the following: %d takes no sign, skips leading spaces unless a width is
    // given, and clamps overflow to INT_MAX. %s runs to the next literal or to the end, spaces
    // included. A literal prefix must match. An unknown conversion such as %x reads nothing.
    const ScanCase cases[] = {
        {"%s=%s", "len=12", 2, "len", "12", -1},
        {"%s=%s", "noequals", 1, "noequals", "", -1},
        {"%3s%d", "abc42", 2, "abc", "", 42},
        {"%3s%d", "ab", 1, "ab", "", -1},
        {"%d", "   17x", 1, "", "", 17},
        {"%2d", "   17", 0, "", "", -1},
        {"%d", "-5", 0, "", "", -1},
        {"%d", "1234567890123", 1, "", "", 2147483647},
        {"n=%d", "n=8", 1, "", "", 8},
        {"n=%d", "m=8", 0, "", "", -1},
        {"%s[;,]%s", "ab,cd", 3, "ab", ",", -1},
        {"%s[;,]", "abcd", 1, "abcd", "", -1},
        {"[ab]%s", "bxy", 1, "xy", "", -1},
        {"%s", "rest of it", 1, "rest of it", "", -1},
        {"%s%d", "12", 1, "12", "", -1},
        {"%x", "12", 0, "", "", -1},
    };
    for (const auto& c : cases) {
        CFormatString f(c.format);
        char first[64] = "";
        char second[64] = "";
        int number = -1;
        int count = 0;
        const std::string fmt = c.format;
        // Scan takes a variable argument list, so each format gets exactly the pointers its
        // conversions expect; pointers of the wrong kind would be written through the wrong type.
        if (fmt == "%3s%d" || fmt == "%s%d")
            count = f.Scan(c.input, first, &number);
        else if (fmt.find("%d") != std::string::npos)
            count = f.Scan(c.input, &number);
        else if (fmt == "[ab]%s")
            count = f.Scan(c.input, first);
        else
            count = f.Scan(c.input, first, second, nullptr);
        EXPECT_EQ(count, c.count) << c.format << " / " << c.input;
        EXPECT_STREQ(first, c.first) << c.format << " / " << c.input;
        EXPECT_STREQ(second, c.second) << c.format << " / " << c.input;
        EXPECT_EQ(number, c.number) << c.format << " / " << c.input;
    }
}

TEST(FormatStringTest, ScanDropsValuesForNullPointers) {
    CFormatString f("%s=%s");
    char value[8] = "";
    // A null pointer still counts as a converted value; only the store is skipped.
    EXPECT_EQ(f.Scan("key=v", nullptr, value), 2);
    EXPECT_STREQ(value, "v");
    CFormatString none;
    EXPECT_EQ(none.Scan("x", value), 0);
    EXPECT_EQ(f.Scan(nullptr, value), 0);
}

TEST(FormatStringTest, CheckWalksWithoutStoring) {
    struct Case {
        const char* format;
        const char* input;
        int length;
        int result;
    };
    const Case cases[] = {
        {"%s=%s", "len=12", 99, 1}, // the whole format was used
        {"%3s%d", "abcx", 99, 1},   // stops in %d, format not used up
        {"%3s%d", "abcx", 3, 1},    // but exactly 3 bytes consumed
        {"%d-%d", "12-x", 99, 1},   {"a%d", "b1", 99, 0}, {"a%d", nullptr, 0, 0},
    };
    // The expected result is 1 except when a literal fails to match or the input is null.
    for (const auto& c : cases) {
        CFormatString f(c.format);
        EXPECT_EQ(f.Check(c.input, c.length), c.result)
            << c.format << " / " << (c.input ? c.input : "null");
    }
}

// As documented: fractions follow LC_NUMERIC, which is why the programs keep it at "C".
TEST(FormatStringTest, FractionsFollowTheNumericLocale) {
    // The locale is saved first and restored at the end, so later tests keep their numeric locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // On CI a missing comma locale is a failure; elsewhere the test is skipped.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        if (std::getenv("CI"))
            FAIL() << "de_DE.UTF-8 is missing: bootstrap.sh should have generated it";
        GTEST_SKIP() << "no comma locale installed (bootstrap.sh generates de_DE.UTF-8)";
    }
    CFormatString format("%.1f");
    ZdcString out;
    format.Out(out, "", 2.5);
    EXPECT_STREQ(static_cast<char*>(out), "2,5");
    ZdcString text;
    text.Format("%.2f", 0.5);
    EXPECT_STREQ(static_cast<char*>(text), "0,50");

    // Back in the "C" locale the same format prints a dot again.
    std::setlocale(LC_NUMERIC, "C");
    format.Out(out, "", 2.5);
    EXPECT_STREQ(static_cast<char*>(out), "2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
