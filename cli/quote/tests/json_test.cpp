#include "cli/quote/json.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace varokin::quotecli::json {
namespace {

TEST(JsonTest, ReadsEveryKindOfValue) {
    const ParseResult r = Parse(
        "\xEF\xBB\xBF {\"a\": [1, -2.5e2, 0, true, false, null], \"b\": {\"c\": \"x\\u4e2d\\n\"},"
        " \"d\": \"\\ud83d\\ude00 中\"}");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Value* a = r.value.Find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->array.size(), 6u);
    EXPECT_EQ(a->array[1].number, -250);
    EXPECT_EQ(a->array[3].type, Type::Bool);
    EXPECT_EQ(a->array[5].type, Type::Null);
    EXPECT_EQ(r.value.Find("b")->Find("c")->string, "x中\n");
    EXPECT_EQ(r.value.Find("d")->string, "\xF0\x9F\x98\x80 中");
    EXPECT_EQ(r.value.Find("e"), nullptr);
}

TEST(JsonTest, RefusesWhatIsNotStrictJson) {
    const char* bad[] = {
        "",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "{\"a\":1 \"b\":2}",
        "{a:1}",
        "{'a':1}",
        "{\"a\":1} x",
        "{\"a\":1}{}",
        "// c\n{}",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "NaN",
        "Infinity",
        "1e400",
        "tru",
        "nul",
        "\"a\tb\"",
        "\"\\x\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\u12g4\"",
        "\"abc",
        "\"\xC0\xAF\"",     // overlong
        "\"\xED\xA0\x80\"", // encoded surrogate
        "\"\xE4\xB8\"",     // cut sequence
        "{\"a\":1,\"a\":2}",
    };
    for (const char* text : bad) {
        const ParseResult r = Parse(text);
        EXPECT_FALSE(r.Ok()) << text;
    }
}

TEST(JsonTest, NestingIsLimited) {
    const std::string deep(kMaxDepth, '[');
    const std::string closed = deep + std::string(kMaxDepth, ']');
    EXPECT_TRUE(Parse(closed).Ok());
    EXPECT_FALSE(Parse("[" + closed + "]").Ok());
    EXPECT_FALSE(Parse(std::string(100000, '[')).Ok()); // no stack overflow
}

TEST(JsonTest, ErrorsSayWhere) {
    const ParseResult r = Parse("{\n  \"a\": 1,\n  \"a\": 2\n}");
    EXPECT_NE(r.error.find("line 3, column 3"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("duplicate key \"a\""), std::string::npos) << r.error;
}

// A NUL byte is no whitespace: after the value it is refused where it stands, and the text behind
// it is not silently dropped; inside a value it cuts the value short.
TEST(JsonTest, NulBytesAreRefused) {
    using namespace std::string_literals;
    EXPECT_NE(Parse("{\"a\":1}\n \0{\"b\":2}"s).error.find("line 2, column 2: "),
              std::string::npos);
    for (const std::string& text : {"1\0"s, "{\"a\":1\0}"s, "\"a\0\""s, "\0"s})
        EXPECT_FALSE(Parse(text).Ok()) << text;
}

// Large objects check their keys differently from small ones; both find the second key.
TEST(JsonTest, DuplicateKeysAreFoundInObjectsOfEverySize) {
    for (int keys : {2, 16, 17, 18, 5000}) {
        for (int twice : {1, keys - 1}) {
            std::string text = "{";
            for (int i = 0; i < keys; ++i)
                text += (i ? ",\n" : "") + Quote("k" + std::to_string(i)) + ":" + "1";
            text += ",\n" + Quote("k" + std::to_string(twice)) + ":[1]}";
            const std::string line = "line " + std::to_string(keys + 1) + ", column 1: ";
            SCOPED_TRACE(std::to_string(keys) + " keys, k" + std::to_string(twice) + " twice");
            EXPECT_EQ(Parse(text).error, line + "duplicate key \"k" + std::to_string(twice) + "\"");
            // And as the members are visited one by one.
            struct Count : MemberVisitor {
                std::string OnMember(std::string_view, const Value&) override { return {}; }
            } visitor;
            EXPECT_EQ(ParseMembers(text, visitor).error, Parse(text).error);
            // Nested one level down.
            EXPECT_NE(Parse("{\"a\":" + text + "}").error.find("duplicate key"), std::string::npos);
        }
    }
}

// A job file of very many unknown keys is read in one pass: the keys used to be compared with
// every earlier key, which at this size outlasts the test's time limit.
TEST(JsonTest, ManyKeysAreReadInLinearTime) {
    constexpr int kKeys = 640000;
    std::string text = "{";
    text.reserve(16 * kKeys);
    for (int i = 0; i < kKeys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    const ParseResult parsed = Parse(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.value.object.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(parsed.value.object.back().value.number, kKeys - 1);
    struct Last : MemberVisitor {
        std::string OnMember(std::string_view name, const Value&) override {
            ++seen;
            return name == "k1" ? "stop at k1" : "";
        }
        int seen = 0;
    } visitor;
    const MembersResult members = ParseMembers(text, visitor);
    EXPECT_EQ(members.error, "");
    EXPECT_EQ(members.visitorError, "stop at k1");
    EXPECT_EQ(visitor.seen, 2);
}

TEST(JsonTest, TinyNumbersReadAsZero) {
    const ParseResult r = Parse("1e-400");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.number, 0);
}

// Whole numbers take a faster path; their text must stay the one to_chars gives, including the
// switch to the scientific form where it is shorter ("1e+05") and the plain digits on a tie.
TEST(JsonTest, WholeNumbersAreWrittenAsToCharsWritesThem) {
    const auto reference = [](double v) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, end);
    };
    // Ties between plain and scientific (10000, 1e+04), scientific shorter (100000), the edges
    // of exact whole doubles (2^52, 2^53 - 1, 2^53) and beyond.
    // clang-format off
    std::vector<double> values{
        1, 9, 10, 100, 1000, 10000, 100000, 120000, 1200000, 12300000, 20700, 99999999, 38212,
        3347.0, 1e14, 1e15, 9e15, 123456e10, 1200e10, -1, -1e4, -1e5, -1e15,
        4503599627370496.0, 9007199254740991.0, 9007199254740992.0, 1e16, 1e21, 1e22};
    // clang-format on
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random digits with a random number of trailing zeros, both signs.
        const double digits = static_cast<double>(rng() % 100000);
        const double scaled = digits * std::pow(10.0, static_cast<double>(rng() % 12));
        values.push_back(i % 2 ? scaled : -scaled);
    }
    for (double v : values)
        ASSERT_EQ(Number(v), v == 0 ? "0" : reference(v)) << v;
}

TEST(JsonTest, WritesShortestRoundTripNumbersAndEscapedStrings) {
    EXPECT_EQ(Number(549.186), "549.186");
    EXPECT_EQ(Number(42276.846), "42276.846");
    EXPECT_EQ(Number(1500), "1500");
    EXPECT_EQ(Number(-0.0), "0");
    EXPECT_EQ(Number(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Number(std::nan("")), "null");
    EXPECT_EQ(Number(std::numeric_limits<double>::infinity()), "null");
    for (double v : {400.0 / 3, 1e21, 5e-324, 123456789.123456789}) {
        const ParseResult r = Parse(Number(v));
        ASSERT_TRUE(r.Ok()) << Number(v);
        EXPECT_EQ(r.value.number, v);
    }
    EXPECT_EQ(Quote("a\"b\\c\n\x01中"), "\"a\\\"b\\\\c\\n\\u0001中\"");
    EXPECT_EQ(Parse(Quote("a\"b\\c\n\x01中")).value.string, "a\"b\\c\n\x01中");
}

} // namespace
} // namespace varokin::quotecli::json
