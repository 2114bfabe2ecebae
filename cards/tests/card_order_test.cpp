#include "cards/card_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin::cards {
namespace {

TEST(CardOrder, ChineseNamesSortByPinyin) {
    // Code point order would give 张 (U+5F20), 李 (U+674E), 王 (U+738B), 阿 (U+963F).
    const std::vector<std::string> expected = {"阿强", "李四", "王小明", "张三"};
    std::vector<std::string> names = {"张三", "王小明", "李四", "阿强"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NameLess(a, b); });
    EXPECT_EQ(names, expected);

    std::vector<std::string> byKey = {"王小明", "阿强", "张三", "李四"};
    std::sort(byKey.begin(), byKey.end(), [](const std::string& a, const std::string& b) {
        return NameSortKey(a) < NameSortKey(b);
    });
    EXPECT_EQ(byKey, expected);
}

TEST(CardOrder, OrderIsStrictAndTotal) {
    // Names the collation may hold equal still get one fixed order, and the sort key agrees.
    struct Case {
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"张三", "張三"}, {"张三", "张三 "}, {"", "a"}, {"A", "a"}, {"李四", "李四2"}, {"😀", "😁"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NE(NameLess(c.a, c.b), NameLess(c.b, c.a));
        EXPECT_EQ(NameLess(c.a, c.b), NameSortKey(c.a) < NameSortKey(c.b));
    }
    EXPECT_FALSE(NameLess("张三", "张三"));
    EXPECT_FALSE(NameLess("", ""));
}

} // namespace
} // namespace varokin::cards
