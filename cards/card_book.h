// The card book: ordered groups, each owning its cards. Views (tree, list, search results, print
// lists) hold plain pointers to cards and groups and must drop them before the book destroys
// the object they point to.
#pragma once

#include "cards/card_record.h"
#include "cards/name_keys.h"
#include "platform/script.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

// The default group's name before script mapping.
inline constexpr std::string_view kDefaultGroupName = "我的名片";
// Shown when a group that still holds cards is to be removed (simplified script).
inline constexpr std::string_view kGroupNotEmptyMessage = "请先删除该组下的名片";

// A named group (the name may be empty or shared with other groups) and its cards in insertion
// order.
struct CardGroup {
    std::string Name;
    std::vector<std::unique_ptr<CardRecord>> Cards;
};

// Where a card sits in the book.
struct CardLocation {
    std::size_t group = 0; // index into the book
    std::size_t card = 0;  // index into the group's Cards
};

enum class RemoveGroupStatus {
    Removed,
    NotEmpty, // the group still holds cards: kGroupNotEmptyMessage
    NotFound, // the group is not part of this book
};

class CardBook {
public:
    // A book holding only the empty default group, named in the given script.
    explicit CardBook(UiScript script = UiScript::Simplified);
    CardBook(CardBook&&) noexcept = default;
    CardBook& operator=(CardBook&&) noexcept = default;
    CardBook(const CardBook&) = delete;
    CardBook& operator=(const CardBook&) = delete;

    // The script the default group's name and the search words are mapped to.
    UiScript Script() const { return m_script; }
    // Follows a switch of the interface script: the default group (when there is one) takes the
    // default name of the new script; every other name is the operator's text and stays.
    void SetScript(UiScript script);
    // ToUiScript("我的名片") for this book's script.
    const std::string& DefaultGroupName() const { return m_defaultGroupName; }
    // Index of the first group named DefaultGroupName(); nullopt when there is none.
    std::optional<std::size_t> DefaultGroupIndex() const;

    // Number of groups; at least 1 unless the caller removed the default group.
    std::size_t GroupCount() const { return m_groups.size(); }
    // Group i; i must be below GroupCount().
    CardGroup& Group(std::size_t i) { return *m_groups[i]; }
    const CardGroup& Group(std::size_t i) const { return *m_groups[i]; }
    // Index of a group by identity; nullopt when it is not in this book.
    std::optional<std::size_t> GroupIndex(const CardGroup* group) const;

    // Appends card at the end of group groupIndex; returns the card, or nullptr (and the card is
    // dropped) when the index is out of range or card is null.
    CardRecord* AddCard(std::size_t groupIndex, std::unique_ptr<CardRecord> card);
    // Group and position of a card by identity (never by content); first hit wins.
    std::optional<CardLocation> FindCard(const CardRecord* card) const;
    // Removes and destroys the card; false (nothing happens) when it is not in the book.
    bool RemoveCard(const CardRecord* card);
    // Moves the card to the end of group targetGroup (also within its own group); false when the
    // card is not in the book or the target index is out of range.
    bool MoveCard(const CardRecord* card, std::size_t targetGroup);

    // Appends a new empty group; returns it.
    CardGroup& AddGroup(std::string name);
    // Appends a group with its cards (used by the readers); null appends an empty unnamed group.
    CardGroup& AppendGroup(std::unique_ptr<CardGroup> group);
    // Replaces the group's name; false when the group is not in this book.
    bool RenameGroup(CardGroup* group, std::string name);
    // Removes and destroys an empty group.
    RemoveGroupStatus RemoveGroup(const CardGroup* group);

    // Number of cards in all groups.
    std::size_t TotalCards() const;

    // The pinyin and script keys of the names searched so far (a cache the search keeps here so
    // that it lives exactly as long as the book; not part of the book's content).
    NameKeyCache& NameKeys() const { return m_nameKeys; }

private:
    UiScript m_script;
    std::string m_defaultGroupName;
    std::vector<std::unique_ptr<CardGroup>> m_groups;
    mutable NameKeyCache m_nameKeys;
};

} // namespace varokin::cards
