/*
 * Keeps the card book as groups owned through unique_ptr, each owning its cards the same way.
 * CardRecord and CardGroup addresses therefore stay fixed while the vectors grow or shrink or
 * cards move between groups. Callers refer to cards and groups by pointer, and every lookup is a
 * linear scan by address. The default group is recognised only by its name, which follows the
 * script.
 */
#include "cards/card_book.h"

#include <algorithm>

namespace varokin::cards {

CardBook::CardBook(UiScript script)
    : m_script(script), m_defaultGroupName(ToUiScript(kDefaultGroupName, script)) {
    AddGroup(m_defaultGroupName);
}

void CardBook::SetScript(UiScript script) {
    // The index must be found before m_defaultGroupName changes; afterwards the search would look
    // for the new script's name and miss the group.
    const std::optional<std::size_t> defaultGroup = DefaultGroupIndex();
    m_script = script;
    m_defaultGroupName = ToUiScript(kDefaultGroupName, script);
    if (defaultGroup)
        m_groups[*defaultGroup]->Name = m_defaultGroupName;
}

// Matching is by name only: the first group bearing the default name is returned, whichever group
// that is.
std::optional<std::size_t> CardBook::DefaultGroupIndex() const {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i]->Name == m_defaultGroupName)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> CardBook::GroupIndex(const CardGroup* group) const {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].get() == group)
            return i;
    }
    return std::nullopt;
}

CardRecord* CardBook::AddCard(std::size_t groupIndex, std::unique_ptr<CardRecord> card) {
    if (groupIndex >= m_groups.size() || !card)
        return nullptr;
    auto& cards = m_groups[groupIndex]->Cards;
    cards.push_back(std::move(card));
    return cards.back().get();
}

std::optional<CardLocation> CardBook::FindCard(const CardRecord* card) const {
    if (!card)
        return std::nullopt;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const auto& cards = m_groups[g]->Cards;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            if (cards[c].get() == card)
                return CardLocation{g, c};
        }
    }
    return std::nullopt;
}

bool CardBook::RemoveCard(const CardRecord* card) {
    auto where = FindCard(card);
    if (!where)
        return false;
    auto& cards = m_groups[where->group]->Cards;
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(where->card));
    return true;
}

bool CardBook::MoveCard(const CardRecord* card, std::size_t targetGroup) {
    if (targetGroup >= m_groups.size())
        return false;
    auto where = FindCard(card);
    if (!where)
        return false;
    auto& source = m_groups[where->group]->Cards;
    // Moving the unique_ptr keeps the card's address, so pointers to it stay valid. The target may
    // be the source group: with cards a, b, c in group 0, moving a to group 0 gives b, c, a.
    auto owned = std::move(source[where->card]);
    source.erase(source.begin() + static_cast<std::ptrdiff_t>(where->card));
    m_groups[targetGroup]->Cards.push_back(std::move(owned));
    return true;
}

CardGroup& CardBook::AddGroup(std::string name) {
    auto group = std::make_unique<CardGroup>();
    group->Name = std::move(name);
    return AppendGroup(std::move(group));
}

CardGroup& CardBook::AppendGroup(std::unique_ptr<CardGroup> group) {
    // A null group is replaced by an empty, unnamed one, so m_groups never holds null.
    if (!group)
        group = std::make_unique<CardGroup>();
    m_groups.push_back(std::move(group));
    return *m_groups.back();
}

bool CardBook::RenameGroup(CardGroup* group, std::string name) {
    if (!GroupIndex(group))
        return false;
    group->Name = std::move(name);
    return true;
}

RemoveGroupStatus CardBook::RemoveGroup(const CardGroup* group) {
    auto index = GroupIndex(group);
    if (!index)
        return RemoveGroupStatus::NotFound;
    if (!group->Cards.empty())
        return RemoveGroupStatus::NotEmpty;
    // Erasing shifts the index of every later group down by one.
    m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(*index));
    return RemoveGroupStatus::Removed;
}

std::size_t CardBook::TotalCards() const {
    std::size_t total = 0;
    for (const auto& group : m_groups)
        total += group->Cards.size();
    return total;
}

} // namespace varokin::cards
