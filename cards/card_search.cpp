#include "cards/card_search.h"

#include "cards/name_keys.h"

#include <cstring>
#include <optional>
#include <string>

namespace varokin::cards {
namespace {

// What a search text means beyond the substring rule, worked out once per search rather than
// once per card.
struct SearchPlan {
    std::string male;
    std::string female;
    std::optional<std::string> pinyin;     // the text read as pinyin
    std::optional<std::string> simplified; // a Chinese text in simplified script

    SearchPlan(std::string_view text, UiScript script)
        : male(ToUiScript("男", script)), female(ToUiScript("女", script)),
          pinyin(PinyinQuery(text)) {
        for (char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                simplified = TraditionalToSimplified(text);
                break;
            }
        }
    }
    bool NeedsNameKeys() const { return pinyin || simplified; }
};

// glibc's memmem outpaces std::string::find on Chinese text, where the needle's first byte
// (0xE4-0xE9 for most characters) turns up at nearly every third byte of the haystack.
bool Contains(const std::string& haystack, std::string_view needle) {
    if (needle.empty())
        return true;
    return memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

bool NameMatches(const NameKeys& keys, const SearchPlan& plan) {
    if (plan.pinyin && PinyinMatches(keys, *plan.pinyin))
        return true;
    return plan.simplified && keys.simplified.find(*plan.simplified) != std::string::npos;
}

// keysOf(name) gives the name's keys; it is only asked when the plain rules found nothing.
template <typename KeysOf>
bool Matches(const CardRecord& card, std::string_view text, const SearchPlan& plan,
             KeysOf&& keysOf) {
    if (text == plan.male && card.Sex == 0)
        return true;
    if (text == plan.female && card.Sex != 0)
        return true;
    for (CardField field : kTextCardFields) {
        if (Contains(*TextField(card, field), text))
            return true;
    }
    return plan.NeedsNameKeys() && NameMatches(keysOf(card.Name), plan);
}

} // namespace

bool MatchesSearch(const CardRecord& card, std::string_view text, UiScript script) {
    const SearchPlan plan(text, script);
    return Matches(card, text, plan, [](const std::string& name) { return MakeNameKeys(name); });
}

std::vector<SearchResult> SearchCards(const CardBook& book, std::string_view text, bool grouped) {
    const SearchPlan plan(text, book.Script());
    NameKeyCache& cache = book.NameKeys();
    // Names of cards that were renamed or removed stay in the cache; start afresh once they
    // outnumber the book.
    cache.Trim(2 * book.TotalCards() + 1024);
    const auto keysOf = [&cache](const std::string& name) -> const NameKeys& {
        return cache.For(name);
    };
    std::vector<SearchResult> results;
    SearchResult flat;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        SearchResult hits;
        hits.Group = &group;
        SearchResult& target = grouped ? hits : flat;
        for (const auto& card : group.Cards) {
            if (Matches(*card, text, plan, keysOf))
                target.Cards.push_back(card.get());
        }
        if (grouped && !hits.Cards.empty())
            results.push_back(std::move(hits));
    }
    if (!grouped && !flat.Cards.empty())
        results.push_back(std::move(flat));
    return results;
}

void PrepareNameSearch(const CardBook& book) {
    NameKeyCache& cache = book.NameKeys();
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        for (const auto& card : book.Group(g).Cards)
            cache.For(card->Name);
    }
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
