#include "cards/name_keys.h"
#include "cards/name_search_warmup.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

TEST(NameKeys, PinyinMatchingOfNames) {
    struct Case {
        const char* name;
        const char* typed;
        bool found;
    };
    const Case cases[] = {
        // Full, partial and initials, and mixtures of them, starting at any syllable.
        {"张三", "zhangsan", true},
        {"张三", "zhang", true},
        {"张三", "zs", true},
        {"张三", "zhangs", true},
        {"张三", "zsan", true},
        {"张三", "zhsan", true},
        {"张三", "san", true},
        {"张三", "ZhangSan", true},
        {"张三", "zhang san", true},
        {"王小明", "xm", true},
        {"王小明", "wxm", true},
        {"王小明", "wangxiaoming", true},
        // Syllables must follow each other and each must be typed from its start.
        {"张三", "ans", false},
        {"张三", "sz", false},
        {"张三", "zhangsana", false},
        {"王小明", "wm", false},
        {"张三", "hang", false},
        // Surname readings and ü.
        {"曾国藩", "zgf", true},
        {"曾国藩", "cengguofan", true},
        {"单田芳", "shantianfang", true},
        {"吕布", "lvbu", true},
        {"吕布", "lubu", true},
        // Traditional characters have readings too.
        {"張三", "zs", true},
        // Latin syllables, emoji and punctuation between them.
        {"Tom李", "tl", true},
        {"Tom李", "tomli", true},
        {"Anna Smith", "as", true},
        {"😀张😀三😀", "zs", true},
        {"😀😀😀", "a", false},
        {"", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.typed);
        const auto query = PinyinQuery(c.typed);
        ASSERT_TRUE(query.has_value());
        EXPECT_EQ(PinyinMatches(MakeNameKeys(c.name), *query), c.found);
    }
}

TEST(NameKeys, OnlyLettersSpacesAndApostrophesArePinyin) {
    EXPECT_EQ(PinyinQuery("Xi'an Zhang"), "xianzhang");
    for (const char* text : {"", " ", "''", "zs1", "张s", "z-s", "zs@"})
        EXPECT_FALSE(PinyinQuery(text).has_value()) << text;
    // A query too long to be any name's pinyin is not followed at all.
    EXPECT_FALSE(PinyinQuery(std::string(200, 'a')).has_value());
}

TEST(NameKeys, SimplifiedFormOfTheName) {
    EXPECT_EQ(MakeNameKeys("張三豐").simplified, "张三丰");
    EXPECT_EQ(MakeNameKeys("Tom 李").simplified, "Tom 李");
    // Bytes that are not UTF-8 are kept as they are instead of being dropped.
    EXPECT_EQ(MakeNameKeys("a\xff张").simplified, "a\xff张");
}

TEST(NameKeys, CacheFollowsRenamedNames) {
    NameKeyCache cache;
    std::string name = "张三";
    EXPECT_TRUE(PinyinMatches(cache.For(name), "zs"));
    name = "李四";
    EXPECT_FALSE(PinyinMatches(cache.For(name), "zs"));
    EXPECT_TRUE(PinyinMatches(cache.For(name), "ls"));
    EXPECT_EQ(cache.Size(), 2u);
    cache.Trim(2);
    EXPECT_EQ(cache.Size(), 2u);
    cache.Trim(1);
    EXPECT_EQ(cache.Size(), 0u);
}

// The keys worked out in the background reach the cache: each name once, names the cache knew
// keep their entry, and a second hand-over adds nothing.
TEST(NameSearchWarmup, HandsTheKeysOfTheBooksNewNamesToTheCache) {
    CardBook book;
    for (const char* name : {"张三", "李四", "张三", "Tom Li", ""}) {
        auto card = std::make_unique<CardRecord>();
        card->Name = name;
        book.AddCard(0, std::move(card));
    }
    NameKeyCache& cache = book.NameKeys();
    const NameKeys* known = &cache.For("李四");
    const std::vector<std::string> names = NamesWithoutKeys(book, cache);
    EXPECT_EQ(names, (std::vector<std::string>{"张三", "Tom Li", ""}));

    NameSearchWarmup warmup(names);
    warmup.HandOver(cache);
    EXPECT_TRUE(warmup.Done());
    EXPECT_EQ(cache.Size(), 4u);
    EXPECT_EQ(&cache.For("李四"), known);
    EXPECT_TRUE(PinyinMatches(cache.For("张三"), "zs"));
    EXPECT_TRUE(PinyinMatches(cache.For("Tom Li"), "tl"));
    EXPECT_EQ(cache.Size(), 4u); // found, not computed again
    EXPECT_TRUE(NamesWithoutKeys(book, cache).empty());
    warmup.HandOver(cache);
    EXPECT_EQ(cache.Size(), 4u);

    NameKeyCache empty; // an empty cache takes the whole table
    NameSearchWarmup again(std::vector<std::string>{"王五"});
    again.HandOver(empty);
    EXPECT_TRUE(empty.Has("王五"));
    EXPECT_EQ(empty.Size(), 1u);
}

} // namespace
} // namespace varokin::cards
