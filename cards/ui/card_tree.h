// The group tree as data: its items, their kinds, texts and images, the selection and the
// expanded state. The tree widget draws it; every rule about what the tree holds lives here.
#pragma once

#include "cards/card_book.h"
#include "cards/card_search.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varokin::cardui {

enum class TreeItemKind {
    Group = 1,     // a group node
    GroupCard = 2, // a card under a group node
    TopCard = 3,   // a card at the top level (all names, flat search results)
};

// Indices into the tree's image list.
enum TreeImage : int {
    kImageGroupClosed = 0,
    kImageGroupOpen = 1,
    kImageMale = 2,
    kImageFemale = 3,
};

// One tree item and its record (kind, group or card).
struct TreeNode {
    TreeItemKind kind = TreeItemKind::Group;
    const cards::CardGroup* group = nullptr; // kind Group only
    cards::CardRecord* card = nullptr;       // card kinds only
    std::string text;
    int image = kImageGroupClosed;
    bool expanded = false;
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;

    bool IsCard() const { return kind != TreeItemKind::Group; }
};

// Image for a card of the given sex (0 male, anything else female).
int CardImage(std::int32_t sex);
// "name(count)": a group node's text with the number of all the group's cards.
std::string GroupNodeText(const cards::CardGroup& group);

class CardTree {
public:
    // Drops every item and the selection.
    void Clear();
    // Grouped: one closed group node per group in book order, its cards sorted by name below it;
    // the first card item (walking the groups in order) is selected.
    void BuildGrouped(cards::CardBook& book);
    // All names: one top-level card item per card, sorted; the first one is selected.
    void BuildAllNames(cards::CardBook& book);
    // Search results: grouped ones as expanded group nodes (open image, the group's full count)
    // with the matching cards sorted below; flat ones as sorted top-level card items. The first
    // top-level item is selected.
    void BuildSearchResults(const std::vector<cards::SearchResult>& results);

    const std::vector<std::unique_ptr<TreeNode>>& Roots() const { return m_roots; }
    TreeNode* Selected() const { return m_selected; }
    // Selects node (null clears the selection); a selected card's group opens to show it.
    void Select(TreeNode* node);

    // Inserts a card item in name order under parent (kind GroupCard) or at the top level when
    // parent is null (kind TopCard); returns it.
    TreeNode* InsertCard(TreeNode* parent, cards::CardRecord* card);
    // Appends a group node at the end of the top level, with the given text and closed image.
    TreeNode* AppendGroup(const cards::CardGroup* group, std::string text);
    // Deletes node and its children. When the selection was inside it, the next sibling, else
    // the previous sibling, else the parent becomes selected (null at the top level with no
    // siblings left); returns the new selection.
    TreeNode* Remove(TreeNode* node);
    // Re-sorts the card items among node's siblings by name.
    void ResortSiblings(TreeNode* node);

    // The group node of group at the top level; null when the tree shows none.
    TreeNode* FindGroupNode(const cards::CardGroup* group) const;
    // The first item showing card (top level, then children of group nodes); null if none.
    TreeNode* FindCardNode(const cards::CardRecord* card) const;
    // Number of items, all levels.
    std::size_t ItemCount() const;
    // Counts structural changes (build, insert, remove, re-sort) so that a view knows when to
    // rebuild; text and image changes do not count.
    std::uint64_t Revision() const { return m_revision; }
    // Counts text, image and expanded changes.
    std::uint64_t Touches() const { return m_touches; }
    // Call after changing an item's text, image or expanded flag.
    void Touch() { ++m_touches; }

private:
    std::vector<std::unique_ptr<TreeNode>>& SiblingsOf(TreeNode* node);
    std::vector<std::unique_ptr<TreeNode>> m_roots;
    TreeNode* m_selected = nullptr;
    std::uint64_t m_revision = 0;
    std::uint64_t m_touches = 0;
};

} // namespace varokin::cardui
