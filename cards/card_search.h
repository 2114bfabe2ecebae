// Search and same-name rules of the card book; no window involved.
#pragma once

#include "cards/card_book.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace varokin::cards {

// One hit set: the matching cards of one group (grouped search) or of the whole book (flat
// search, Group == nullptr). The pointers are not owning.
struct SearchResult {
    const CardGroup* Group = nullptr;
    std::vector<CardRecord*> Cards;
};

// True when, in this order: text is ToUiScript("男") and the card is male, or ToUiScript("女")
// and it is female; text occurs (exact, case-sensitive) in any text field (Sex is never compared
// as text; an empty text occurs everywhere, so it matches every card); text is pinyin that the
// Name can be typed with (full, partial or initials, any case: 张三 by "zhangsan", "zhang",
// "zs"); text is Chinese and occurs in the Name once both are in simplified script (張三 finds
// 张三 and the other way round).
bool MatchesSearch(const CardRecord& card, std::string_view text,
                   UiScript script = UiScript::Simplified);

// Grouped: one result per group with matches, in book order. Flat: one result without group
// holding every match in book order. Empty when nothing matches. Matching as MatchesSearch; the
// names' pinyin keys are kept in the book between calls.
std::vector<SearchResult> SearchCards(const CardBook& book, std::string_view text, bool grouped);

// Computes the pinyin keys of every name in the book now, so that the first search typed in
// pinyin is as quick as the following ones (about 1 µs per card once LoadHanTables has run).
void PrepareNameSearch(const CardBook& book);

// Cards in the whole book whose Name equals name exactly; excluded (the card being modified,
// or nullptr while adding) is not counted.
std::size_t SameNameCount(const CardBook& book, std::string_view name, const CardRecord* excluded);

} // namespace varokin::cards
