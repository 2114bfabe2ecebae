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

// True when text is ToUiScript("男") and the card is male, or ToUiScript("女") and it is female,
// or text occurs (exact, case-sensitive) in any text field; Sex is never compared as text. An
// empty text occurs in every field, so it matches every card.
bool MatchesSearch(const CardRecord& card, std::string_view text,
                   UiScript script = UiScript::Simplified);

// Grouped: one result per group with matches, in book order. Flat: one result without group
// holding every match in book order. Empty when nothing matches.
std::vector<SearchResult> SearchCards(const CardBook& book, std::string_view text, bool grouped);

// Cards in the whole book whose Name equals name exactly; excluded (the card being modified,
// or nullptr while adding) is not counted.
std::size_t SameNameCount(const CardBook& book, std::string_view name, const CardRecord* excluded);

} // namespace varokin::cards
