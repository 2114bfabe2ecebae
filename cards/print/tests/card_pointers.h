// The list of cards the print pages and print jobs take, made from a test's own cards (shared by
// the card print tests and the card print benchmark).
#pragma once

#include "cards/card_record.h"

#include <vector>

namespace varokin::cards::testing {

// One pointer per card, in order; valid while cards is.
inline std::vector<const CardRecord*> Pointers(const std::vector<CardRecord>& cards) {
    std::vector<const CardRecord*> list;
    list.reserve(cards.size());
    for (const auto& c : cards)
        list.push_back(&c);
    return list;
}

} // namespace varokin::cards::testing
