/*
 * Keeps the card tree as owned TreeNode objects, at most two levels deep: either group nodes with
 * card children, or top-level cards. The Build functions replace the whole content from the book
 * or from search results, while InsertCard, AppendGroup, Remove and ResortSiblings edit it in
 * place. Card lists are ordered by name. Structural edits bump m_revision and visible-only changes
 * bump m_touches, which a view compares to choose between rebuilding and refreshing.
 */
#include "cards/ui/card_tree.h"

#include "cards/ui/name_order.h"

#include <algorithm>

namespace varokin::cardui {
namespace {

using NodeList = std::vector<std::unique_ptr<TreeNode>>;

// Card items take the card's name as text and its sex's image; the caller chooses the kind and the
// parent, with a null parent for top-level cards.
std::unique_ptr<TreeNode> CardNode(TreeItemKind kind, cards::CardRecord* card, TreeNode* parent) {
    auto node = std::make_unique<TreeNode>();
    node->kind = kind;
    node->card = card;
    node->text = card->Name;
    node->image = CardImage(card->Sex);
    node->parent = parent;
    return node;
}

bool NodeLess(const std::unique_ptr<TreeNode>& a, const std::unique_ptr<TreeNode>& b) {
    return CardNameLess(a->text, b->text);
}

// Card items sorted by name; equal names keep their book order. One collation key per name
// instead of a collation per comparison.
void SortCards(NodeList::iterator first, NodeList::iterator last) {
    // Pairs each node with its key so the sort moves keys and nodes together. The stable sort
    // keeps book order among equal keys, and the nodes are moved back into the same range.
    std::vector<std::pair<std::string, std::unique_ptr<TreeNode>>> keyed;
    keyed.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it)
        keyed.emplace_back(CardNameKey((*it)->text), std::move(*it));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : keyed)
        *first++ = std::move(entry.second);
}

void SortCards(NodeList& list) {
    SortCards(list.begin(), list.end());
}

// Works for any container whose elements dereference to a CardRecord: the book's group cards as
// well as a search result's card pointers.
template <typename Cards> void AddCardChildren(TreeNode& parent, const Cards& cards) {
    parent.children.reserve(cards.size());
    for (const auto& card : cards)
        parent.children.push_back(CardNode(TreeItemKind::GroupCard, &*card, &parent));
    SortCards(parent.children);
}

} // namespace

int CardImage(std::int32_t sex) {
    // Only 0 maps to the male image; any other value, negative ones included, gives the female
    // image.
    return sex == 0 ? kImageMale : kImageFemale;
}

std::string GroupNodeText(const cards::CardGroup& group) {
    // A group "Work" holding 3 cards gives "Work(3)".
    return group.Name + "(" + std::to_string(group.Cards.size()) + ")";
}

void CardTree::Clear() {
    // The selection is reset before the nodes are destroyed, so it does not point at a freed node.
    m_selected = nullptr;
    m_roots.clear();
    ++m_revision;
}

void CardTree::BuildGrouped(cards::CardBook& book) {
    Clear();
    m_roots.reserve(book.GroupCount());
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        cards::CardGroup& group = book.Group(g);
        auto node = std::make_unique<TreeNode>();
        node->group = &group;
        node->text = GroupNodeText(group);
        node->image = kImageGroupClosed;
        AddCardChildren(*node, group.Cards);
        m_roots.push_back(std::move(node));
    }
    // Selects the first card of the first non-empty group; with no cards anywhere the selection
    // stays null. Select also opens that group and counts a touch.
    for (const auto& root : m_roots) {
        if (!root->children.empty()) {
            Select(root->children.front().get());
            break;
        }
    }
}

void CardTree::Select(TreeNode* node) {
    m_selected = node;
    // Opening the parent is a visible change only, so it counts as a touch, not as a revision.
    if (node && node->parent && !node->parent->expanded) {
        node->parent->expanded = true;
        node->parent->image = kImageGroupOpen;
        ++m_touches;
    }
}

void CardTree::BuildAllNames(cards::CardBook& book) {
    Clear();
    m_roots.reserve(book.TotalCards());
    for (std::size_t g = 0; g < book.GroupCount(); ++g)
        for (const auto& card : book.Group(g).Cards)
            m_roots.push_back(CardNode(TreeItemKind::TopCard, card.get(), nullptr));
    SortCards(m_roots);
    m_selected = m_roots.empty() ? nullptr : m_roots.front().get();
}

void CardTree::BuildSearchResults(const std::vector<cards::SearchResult>& results) {
    Clear();
    for (const cards::SearchResult& result : results) {
        // A result with a group becomes an expanded group node. Its count shows all of the group's
        // cards, not just the matching ones.
        if (result.Group) {
            auto node = std::make_unique<TreeNode>();
            node->group = result.Group;
            node->text = GroupNodeText(*result.Group);
            node->image = kImageGroupOpen;
            node->expanded = true;
            AddCardChildren(*node, result.Cards);
            m_roots.push_back(std::move(node));
        } else {
            // Flat cards are sorted only within this result's run, so group nodes and earlier runs
            // keep their positions.
            const std::size_t first = m_roots.size();
            for (cards::CardRecord* card : result.Cards)
                m_roots.push_back(CardNode(TreeItemKind::TopCard, card, nullptr));
            SortCards(m_roots.begin() + static_cast<std::ptrdiff_t>(first), m_roots.end());
        }
    }
    m_selected = m_roots.empty() ? nullptr : m_roots.front().get();
}

NodeList& CardTree::SiblingsOf(TreeNode* node) {
    return node->parent ? node->parent->children : m_roots;
}

TreeNode* CardTree::InsertCard(TreeNode* parent, cards::CardRecord* card) {
    NodeList& list = parent ? parent->children : m_roots;
    auto node = CardNode(parent ? TreeItemKind::GroupCard : TreeItemKind::TopCard, card, parent);
    TreeNode* raw = node.get();
    // upper_bound puts the new item after any item with an equal name, so a second card named Li
    // lands below the first one. The raw pointer was taken before the node is moved into the list.
    const auto at = std::upper_bound(list.begin(), list.end(), node, NodeLess);
    list.insert(at, std::move(node));
    ++m_revision;
    return raw;
}

TreeNode* CardTree::AppendGroup(const cards::CardGroup* group, std::string text) {
    auto node = std::make_unique<TreeNode>();
    node->group = group;
    node->text = std::move(text);
    node->image = kImageGroupClosed;
    m_roots.push_back(std::move(node));
    ++m_revision;
    return m_roots.back().get();
}

TreeNode* CardTree::Remove(TreeNode* node) {
    NodeList& list = SiblingsOf(node);
    const auto it =
        std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
    // A node that is not in its sibling list leaves the tree and the selection unchanged.
    if (it == list.end())
        return m_selected;
    bool selectionInside = false;
    // Walks up from the selection, so a card selected inside a removed group counts too.
    for (const TreeNode* s = m_selected; s; s = s->parent)
        selectionInside = selectionInside || s == node;
    // The replacement is picked before erase, which frees node and its children. For example,
    // removing the selected C from A, B, C gives B.
    TreeNode* replacement = nullptr;
    if (selectionInside) {
        if (it + 1 != list.end())
            replacement = (it + 1)->get();
        else if (it != list.begin())
            replacement = (it - 1)->get();
        else
            replacement = node->parent;
    }
    list.erase(it);
    ++m_revision;
    if (selectionInside)
        Select(replacement);
    return m_selected;
}

void CardTree::ResortSiblings(TreeNode* node) {
    // Sorts the whole sibling list by text with the same keyed stable sort the builds use.
    SortCards(SiblingsOf(node));
    ++m_revision;
}

TreeNode* CardTree::FindGroupNode(const cards::CardGroup* group) const {
    for (const auto& root : m_roots)
        if (root->kind == TreeItemKind::Group && root->group == group)
            return root.get();
    return nullptr;
}

TreeNode* CardTree::FindCardNode(const cards::CardRecord* card) const {
    // Searches the top level first, then one level down; the builds here create no deeper items.
    for (const auto& root : m_roots)
        if (root->card == card)
            return root.get();
    for (const auto& root : m_roots)
        for (const auto& child : root->children)
            if (child->card == card)
                return child.get();
    return nullptr;
}

std::size_t CardTree::ItemCount() const {
    std::size_t count = m_roots.size();
    for (const auto& root : m_roots)
        count += root->children.size();
    return count;
}

} // namespace varokin::cardui
