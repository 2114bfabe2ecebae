#include "cards/card_search.h"

#include <string>

namespace varokin::cards {
namespace {

// The two sex words in the book's script, mapped once per search rather than once per card.
struct SexWords {
    std::string male;
    std::string female;
    explicit SexWords(UiScript script)
        : male(ToUiScript("男", script)), female(ToUiScript("女", script)) {}
};

bool Matches(const CardRecord& card, std::string_view text, const SexWords& words) {
    if (text == words.male && card.Sex == 0)
        return true;
    if (text == words.female && card.Sex != 0)
        return true;
    for (CardField field : kTextCardFields) {
        if (TextField(card, field)->find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

bool MatchesSearch(const CardRecord& card, std::string_view text, UiScript script) {
    return Matches(card, text, SexWords(script));
}

std::vector<SearchResult> SearchCards(const CardBook& book, std::string_view text, bool grouped) {
    const SexWords words(book.Script());
    std::vector<SearchResult> results;
    SearchResult flat;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        SearchResult hits;
        hits.Group = &group;
        SearchResult& target = grouped ? hits : flat;
        for (const auto& card : group.Cards) {
            if (Matches(*card, text, words))
                target.Cards.push_back(card.get());
        }
        if (grouped && !hits.Cards.empty())
            results.push_back(std::move(hits));
    }
    if (!grouped && !flat.Cards.empty())
        results.push_back(std::move(flat));
    return results;
}

std::size_t SameNameCount(const CardBook& book, std::string_view name, const CardRecord* excluded) {
    std::size_t count = 0;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        for (const auto& card : book.Group(g).Cards) {
            if (card.get() != excluded && card->Name == name)
                ++count;
        }
    }
    return count;
}

} // namespace varokin::cards
