// A card book shaped like a print shop's customers, for the card benchmarks: Chinese names,
// companies and addresses, spread over the default group and nine more. The same count and
// shape always give the same book (a fixed seed), so figures stay comparable between runs.
#pragma once

#include "cards/card_book.h"

#include <memory>
#include <random>
#include <string>

namespace varokin::benchsupport {

struct ShopCardsShape {
    int namePool = 10;       // surnames and given-name characters to draw from (10 or 20)
    bool everyField = false; // also fax, QQ, MSN, web, home town and home telephone
};

// count cards of the given shape.
inline cards::CardBook ShopCardBook(int count, ShopCardsShape shape) {
    static const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                     "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"};
    static const char* given[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军",
                                  "杰", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英"};
    static const char* towns[] = {"北京市朝阳区", "上海市浦东新区", "广州市天河区", "深圳市南山区",
                                  "杭州市西湖区"};
    const unsigned pool = static_cast<unsigned>(shape.namePool);
    // The draws come in a fixed order: a field that is left out draws nothing.
    std::mt19937 rng(42);
    const auto telephone = [&rng] { return "010-" + std::to_string(60000000 + rng() % 30000000); };
    cards::CardBook book;
    for (int g = 1; g < 10; ++g)
        book.AddGroup("客户" + std::to_string(g));
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<cards::CardRecord>();
        c->Name = std::string(surnames[rng() % pool]) + given[rng() % pool] + given[rng() % pool];
        c->Company = std::string(towns[rng() % 5]).substr(0, 6) + "印刷有限公司";
        c->Dept = "销售部";
        c->Job = "经理";
        c->Adress = std::string(towns[rng() % 5]) + "建设路" + std::to_string(rng() % 999) + "号";
        c->Sex = static_cast<int>(rng() % 2);
        c->Post = std::to_string(100000 + rng() % 800000);
        c->Tel = telephone();
        if (shape.everyField)
            c->Fax = telephone();
        c->Email = "user" + std::to_string(i) + "@example.com";
        c->Mobile = std::to_string(13000000000ULL + rng() % 999999999ULL);
        if (shape.everyField) {
            c->QQ = std::to_string(10000 + rng() % 9000000);
            c->MSN = "user" + std::to_string(i) + "@hotmail.com";
            c->Net = "www.example" + std::to_string(i % 100) + ".com";
        }
        c->Birthday = std::to_string(1950 + rng() % 50) + "年" + std::to_string(1 + rng() % 12) +
                      "月" + std::to_string(1 + rng() % 28) + "日";
        if (shape.everyField) {
            c->Native = "河北";
            c->Famtel = telephone();
        }
        c->Describe = "老客户，常印画册和宣传单";
        book.AddCard(static_cast<size_t>(i % 10), std::move(c));
    }
    return book;
}

} // namespace varokin::benchsupport
