// A card book as plain values, so two books compare with one EXPECT_EQ and a failure prints
// which group or card differs.
#pragma once

#include "cards/card_book.h"

#include <string>
#include <utility>
#include <vector>

namespace varokin::cards::testing {

// Every group in book order as (name, its cards in order).
using BookContents = std::vector<std::pair<std::string, std::vector<CardRecord>>>;

// The groups and cards of book, copied.
inline BookContents ContentsOf(const CardBook& book) {
    BookContents out;
    for (size_t g = 0; g < book.GroupCount(); ++g) {
        std::vector<CardRecord> cards;
        for (const auto& card : book.Group(g).Cards)
            cards.push_back(*card);
        out.emplace_back(book.Group(g).Name, std::move(cards));
    }
    return out;
}

} // namespace varokin::cards::testing
