// The tree as data: what each build holds, and where the selection goes when an item goes.
#include "cards/ui/card_tree.h"
#include "cards/ui/name_order.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

namespace varokin::cardui {
namespace {

using testing::SampleBook;

// Collects the display text of each node in order, so a whole level of the tree can be compared
// with one expected vector.
std::vector<std::string> Texts(const std::vector<std::unique_ptr<TreeNode>>& nodes) {
    std::vector<std::string> texts;
    for (const auto& n : nodes)
        texts.push_back(n->text);
    return texts;
}

// The sample book has two cards in its first group, three in the second and none in the third, so
// the root texts carry 2, 3 and 0 in parentheses, and the empty group still becomes a root.
TEST(CardTree, GroupedBuildCountsEveryCardAndSelectsTheFirstCardItem) {
    cards::CardBook book = SampleBook();
    CardTree tree;
    tree.BuildGrouped(book);
    EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"我的名片(2)", "客户(3)", "空组(0)"}));
    for (const auto& root : tree.Roots()) {
        EXPECT_EQ(root->kind, TreeItemKind::Group);
        // Only the group of the selected card opens.
        const bool holdsSelection = root.get() == tree.Roots()[0].get();
        EXPECT_EQ(root->image, holdsSelection ? kImageGroupOpen : kImageGroupClosed);
        EXPECT_EQ(root->expanded, holdsSelection);
        for (const auto& child : root->children) {
            EXPECT_EQ(child->kind, TreeItemKind::GroupCard);
            EXPECT_EQ(child->parent, root.get());
            // Sex 0 must give the male image, and any other value the female one.
            EXPECT_EQ(child->image, child->card->Sex == 0 ? kImageMale : kImageFemale);
        }
    }
    ASSERT_NE(tree.Selected(), nullptr);
    // 李娜 sorts before 张三 in pinyin (li before zhang), so she is the first child and the one
    // selected.
    EXPECT_EQ(tree.Selected(), tree.Roots()[0]->children[0].get());

    // An empty first group: the first card of the first non-empty group.
    cards::CardBook emptyFirst;
    // The new group takes index 1 and the card goes there, so group 0 stays empty and the build
    // has to look past it.
    emptyFirst.AddGroup("客户");
    emptyFirst.AddCard(1, std::make_unique<cards::CardRecord>(testing::Card("王五")));
    tree.BuildGrouped(emptyFirst);
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->text, "王五");
}

TEST(CardTree, AllNamesAndFlatResultsAreTopLevelCards) {
    cards::CardBook book = SampleBook();
    CardTree tree;
    tree.BuildAllNames(book);
    // Every card becomes a root with no group level: 2 + 3 = 5, and the duplicate 张三 appears
    // twice.
    EXPECT_EQ(tree.Roots().size(), 5u);
    for (const auto& root : tree.Roots()) {
        EXPECT_EQ(root->kind, TreeItemKind::TopCard);
        EXPECT_TRUE(root->children.empty());
    }
    EXPECT_EQ(tree.Selected(), tree.Roots()[0].get());

    // Two sample companies contain 北京, one in each of the first two groups. With true the results
    // come back under their groups, and the third group, which has no match, is left out.
    tree.BuildSearchResults(cards::SearchCards(book, "北京", true));
    ASSERT_EQ(tree.Roots().size(), 2u);
    // The root text keeps the group's full count of 3, even though only the one matching card is
    // shown under it.
    EXPECT_EQ(tree.Roots()[1]->text, "客户(3)"); // the full count, one child shown
    EXPECT_EQ(tree.Roots()[1]->children.size(), 1u);
    EXPECT_EQ(tree.Roots()[1]->image, kImageGroupOpen);
    EXPECT_TRUE(tree.Roots()[1]->expanded);
}

TEST(CardTree, RemovingTheSelectedItemSelectsANeighbourOrTheParent) {
    cards::CardBook book = SampleBook();
    CardTree tree;
    tree.BuildGrouped(book);
    // Group 1 in pinyin order: 阿强, 王五, 张三.
    TreeNode* group = tree.Roots()[1].get();
    TreeNode* first = group->children[0].get();
    TreeNode* second = group->children[1].get();
    TreeNode* third = group->children[2].get();
    tree.Select(first);
    // The removed node was selected, so the selection moves to its next sibling, and Remove
    // returns it.
    EXPECT_EQ(tree.Remove(first), second); // next sibling
    tree.Select(third);
    // The last child has no next sibling, so the previous one takes the selection.
    EXPECT_EQ(tree.Remove(third), second); // previous sibling
    // Now the only child is left, so the selection falls back to its group.
    EXPECT_EQ(tree.Remove(second), group); // the parent
    tree.Select(tree.Roots()[0].get());
    TreeNode* other = tree.Roots()[2].get();
    // Removing the unselected empty group root leaves the selection where it was, and Remove still
    // returns it.
    EXPECT_EQ(tree.Remove(other), tree.Roots()[0].get()); // an unselected item keeps the selection

    cards::CardBook single;
    single.AddCard(0, std::make_unique<cards::CardRecord>(testing::Card("张三")));
    tree.BuildAllNames(single);
    // A lone top-level card has no sibling and no parent, so nothing is left to select.
    EXPECT_EQ(tree.Remove(tree.Selected()), nullptr); // the last top-level item
}

TEST(CardTree, NamesSortByPinyinInEveryBuild) {
    cards::CardBook book;
    // The cards are added out of order, so each build has to sort them itself.
    for (const char* name : {"张三", "王小明", "李四", "阿强"})
        book.AddCard(0, std::make_unique<cards::CardRecord>(testing::Card(name)));
    const std::vector<std::string> expected = {"阿强", "李四", "王小明", "张三"};
    CardTree tree;
    tree.BuildAllNames(book);
    EXPECT_EQ(Texts(tree.Roots()), expected);
    tree.BuildGrouped(book);
    EXPECT_EQ(Texts(tree.Roots()[0]->children), expected);
    // An empty query matches all four cards, and with false they come back as top-level cards.
    tree.BuildSearchResults(cards::SearchCards(book, "", false));
    EXPECT_EQ(Texts(tree.Roots()), expected);
    cards::CardRecord extra = testing::Card("刘备");
    // A null parent inserts at the top level: 刘备 (liu) lands between 李四 (li) and 王小明 (wang).
    tree.InsertCard(nullptr, &extra);
    EXPECT_EQ(Texts(tree.Roots()),
              (std::vector<std::string>{"阿强", "李四", "刘备", "王小明", "张三"}));
}

TEST(CardTree, InsertedCardsTakeTheirPlaceByName) {
    cards::CardBook book = SampleBook();
    CardTree tree;
    tree.BuildGrouped(book);
    TreeNode* group = tree.Roots()[1].get();
    cards::CardRecord extra = testing::Card("王五");
    // Group 1 already holds three cards. The insert brings it to four and must keep the
    // CardNameLess order.
    TreeNode* added = tree.InsertCard(group, &extra);
    EXPECT_EQ(added->kind, TreeItemKind::GroupCard);
    std::vector<std::string> names = Texts(group->children);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const auto& a, const auto& b) { return CardNameLess(a, b); }));
    EXPECT_EQ(names.size(), 4u);
}

} // namespace
} // namespace varokin::cardui
