#include "cards/card_search.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

// 我的名片: 张三 (male), 李娜 (female, memo mentions 男); 客户: 王芳 (female), 赵强 (male, post
// code and birthday with digits); 空组 without cards.
class SearchBook : public ::testing::Test {
protected:
    SearchBook() {
        zhang = Add(0, "张三", 0, [](CardRecord& c) { c.Company = "北京印刷厂"; });
        li = Add(0, "李娜", 1, [](CardRecord& c) { c.Describe = "男朋友在上海"; });
        book.AddGroup("客户");
        wang = Add(1, "王芳", 1, [](CardRecord& c) { c.Email = "wang@example.com"; });
        zhao = Add(1, "赵强", 0, [](CardRecord& c) {
            c.Post = "100000";
            c.Birthday = "1975年3月8日";
        });
        book.AddGroup("空组");
    }

    template <typename Fill> CardRecord* Add(size_t group, const char* name, int sex, Fill fill) {
        auto card = std::make_unique<CardRecord>();
        card->Name = name;
        card->Sex = sex;
        fill(*card);
        return book.AddCard(group, std::move(card));
    }

    CardBook book;
    CardRecord* zhang;
    CardRecord* li;
    CardRecord* wang;
    CardRecord* zhao;
};

TEST_F(SearchBook, GroupedAndFlatResultsFollowBookOrder) {
    struct Expected {
        size_t group; // index into the book
        std::vector<CardRecord*> cards;
    };
    struct Case {
        const char* text;
        std::vector<Expected> grouped;
    };
    const std::vector<Case> cases = {
        // 男 finds the male cards and the female card whose memo holds 男.
        {"男", {{0, {zhang, li}}, {1, {zhao}}}},
        {"女", {{0, {li}}, {1, {wang}}}},
        {"example", {{1, {wang}}}},
        {"EXAMPLE", {}}, // case-sensitive
        // Sex is never compared as text: "1" and "0" find only the digits of 赵强.
        {"1", {{1, {zhao}}}},
        {"0", {{1, {zhao}}}},
        {"3月", {{1, {zhao}}}},
        {"", {{0, {zhang, li}}, {1, {wang, zhao}}}}, // empty text occurs everywhere
        {"不存在", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto grouped = SearchCards(book, c.text, true);
        ASSERT_EQ(grouped.size(), c.grouped.size());
        std::vector<CardRecord*> all;
        for (size_t i = 0; i < grouped.size(); ++i) {
            EXPECT_EQ(grouped[i].Group, &book.Group(c.grouped[i].group));
            EXPECT_EQ(grouped[i].Cards, c.grouped[i].cards);
            all.insert(all.end(), c.grouped[i].cards.begin(), c.grouped[i].cards.end());
        }
        const auto flat = SearchCards(book, c.text, false);
        if (all.empty()) {
            EXPECT_TRUE(flat.empty());
            continue;
        }
        ASSERT_EQ(flat.size(), 1u);
        EXPECT_EQ(flat[0].Group, nullptr);
        EXPECT_EQ(flat[0].Cards, all);
    }
}

TEST_F(SearchBook, NamesAreFoundByPinyinAndInEitherScript) {
    CardRecord* chen = Add(1, "陳明", 0, [](CardRecord&) {}); // stored in traditional script
    struct Case {
        const char* text;
        std::vector<CardRecord*> found; // flat, in book order
    };
    const std::vector<Case> cases = {
        {"zs", {zhang}},
        {"ZS", {zhang}},
        {"zhang", {zhang}},
        {"zhangsan", {zhang}},
        {"zhang san", {zhang}},
        {"z", {zhang, zhao}},
        {"wf", {wang}},
        {"ln", {li}},
        {"cm", {chen}},
        {"張三", {zhang}}, // traditional text, simplified name
        {"陈", {chen}},    // simplified text, traditional name
        {"趙強", {zhao}},
        // The substring rule still comes first: "wang" also occurs in 王芳's e-mail address,
        // and "com" only there.
        {"wang", {wang}},
        {"com", {wang}},
        {"zx", {}},
        {"hang", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto flat = SearchCards(book, c.text, false);
        std::vector<CardRecord*> found = flat.empty() ? std::vector<CardRecord*>{} : flat[0].Cards;
        EXPECT_EQ(found, c.found);
        for (CardRecord* card : {zhang, li, wang, zhao, chen}) {
            const bool expected = std::count(c.found.begin(), c.found.end(), card) > 0;
            EXPECT_EQ(MatchesSearch(*card, c.text), expected) << card->Name;
        }
    }
}

TEST_F(SearchBook, PinyinFollowsARenamedCard) {
    EXPECT_EQ(SearchCards(book, "zs", false).size(), 1u);
    zhang->Name = "钱七";
    EXPECT_TRUE(SearchCards(book, "zs", false).empty());
    const auto found = SearchCards(book, "qq", false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Cards, std::vector<CardRecord*>{zhang});
}

TEST_F(SearchBook, SexWordsMatchOnlyAsTheWholeText) {
    EXPECT_TRUE(MatchesSearch(*zhang, "男"));
    EXPECT_FALSE(MatchesSearch(*zhang, "男 "));
    EXPECT_FALSE(MatchesSearch(*zhang, "女"));
    CardRecord odd;
    odd.Sex = -5; // any non-zero value is female
    EXPECT_TRUE(MatchesSearch(odd, "女"));
    EXPECT_FALSE(MatchesSearch(odd, "男"));
}

TEST_F(SearchBook, SameNameCountWhileAddingAndWhileModifying) {
    Add(1, "张三", 0, [](CardRecord&) {});
    struct Case {
        const char* name;
        CardRecord* excluded;
        size_t count;
    };
    const Case cases[] = {
        {"张三", nullptr, 2}, // adding a third 张三
        {"张三", zhang, 1},   // modifying one of the two
        {"李娜", li, 0},      // modifying the only 李娜
        {"李娜", nullptr, 1}, // adding another 李娜
        {"张", nullptr, 0},   // whole text only
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameNameCount(book, c.name, c.excluded), c.count);
    }
}

} // namespace
} // namespace varokin::cards
