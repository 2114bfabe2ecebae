/*
 * Checks CardBook. A new book starts with one empty default group named 我的名片 in its script.
 * Changing the script renames only that default group. The default group is the first group whose
 * name matches exactly. Cards are found by pointer, not by content. AddCard, MoveCard and
 * RemoveGroup refuse missing targets, and a group is removed only when it is empty.
 */
#include "cards/card_book.h"

#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

// Returns a new card with only its name set, ready to hand to AddCard.
std::unique_ptr<CardRecord> Card(const char* name) {
    auto card = std::make_unique<CardRecord>();
    card->Name = name;
    return card;
}

TEST(CardBook, StartsWithTheEmptyDefaultGroupInItsScript) {
    CardBook simplified;
    ASSERT_EQ(simplified.GroupCount(), 1u);
    EXPECT_EQ(simplified.Group(0).Name, "我的名片");
    EXPECT_EQ(simplified.DefaultGroupIndex(), 0u);
    EXPECT_EQ(simplified.TotalCards(), 0u);

    CardBook traditional(UiScript::Traditional);
    EXPECT_EQ(traditional.Group(0).Name, ToUiScript("我的名片", UiScript::Traditional));
    EXPECT_EQ(traditional.DefaultGroupIndex(), 0u);
}

TEST(CardBook, SwitchingTheScriptKeepsTheDefaultGroupAndTheOperatorsNames) {
    CardBook book;
    book.AddGroup("客户");
    book.AddCard(0, Card("张三"));
    book.SetScript(UiScript::Traditional);
    EXPECT_EQ(book.Script(), UiScript::Traditional);
    EXPECT_EQ(book.DefaultGroupName(), ToUiScript("我的名片", UiScript::Traditional));
    EXPECT_EQ(book.DefaultGroupIndex(), 0u);
    EXPECT_EQ(book.Group(1).Name, "客户"); // the operator's text, not mapped
    EXPECT_EQ(book.Group(0).Cards[0]->Name, "张三");

    // After its only group is renamed, the book has no default group, so changing the script
    // renames nothing.
    CardBook withoutDefault; // nothing is renamed into the default group
    withoutDefault.RenameGroup(&withoutDefault.Group(0), "客户");
    withoutDefault.SetScript(UiScript::Traditional);
    EXPECT_FALSE(withoutDefault.DefaultGroupIndex().has_value());
    EXPECT_EQ(withoutDefault.Group(0).Name, "客户");
}

// The name with a trailing space does not match. After the rename, the groups are 客户, "我的名片 ",
// 我的名片 and 我的名片, so the default is index 2. Once both exact matches are renamed, there is none.
TEST(CardBook, DefaultGroupIsTheFirstGroupWithItsExactName) {
    CardBook book;
    book.AddGroup("我的名片 ");
    book.RenameGroup(&book.Group(0), "客户");
    book.AddGroup("我的名片");
    book.AddGroup("我的名片");
    EXPECT_EQ(book.DefaultGroupIndex(), 2u);
    book.RenameGroup(&book.Group(2), "x");
    book.RenameGroup(&book.Group(3), "x");
    EXPECT_FALSE(book.DefaultGroupIndex().has_value());
}

// first and twin hold equal contents but are separate objects. A copy with the same contents is
// not in the book, and neither is nullptr.
TEST(CardBook, CardsAreFoundByIdentityNotByContent) {
    CardBook book;
    book.AddGroup("客户");
    CardRecord* first = book.AddCard(1, Card("张三"));
    CardRecord* twin = book.AddCard(1, Card("张三"));
    CardRecord* other = book.AddCard(0, Card("李四"));
    ASSERT_TRUE(first && twin && other);
    EXPECT_EQ(*first, *twin);

    ASSERT_TRUE(book.FindCard(twin).has_value());
    EXPECT_EQ(book.FindCard(twin)->group, 1u);
    EXPECT_EQ(book.FindCard(twin)->card, 1u);
    EXPECT_EQ(book.FindCard(other)->group, 0u);
    CardRecord stranger = *first;
    EXPECT_FALSE(book.FindCard(&stranger).has_value());
    EXPECT_FALSE(book.FindCard(nullptr).has_value());

    EXPECT_TRUE(book.RemoveCard(first));
    // Removing first removes only that object, which moves twin up to index 0 in group 1.
    EXPECT_EQ(book.FindCard(twin)->card, 0u); // the twin stays
    EXPECT_FALSE(book.RemoveCard(&stranger));
    EXPECT_EQ(book.TotalCards(), 2u);
}

TEST(CardBook, AddCardRejectsAMissingGroup) {
    CardBook book;
    // Only group 0 exists, so index 1 is rejected. A null card is rejected too, and no card is
    // added.
    EXPECT_EQ(book.AddCard(1, Card("x")), nullptr);
    EXPECT_EQ(book.AddCard(0, nullptr), nullptr);
    EXPECT_EQ(book.TotalCards(), 0u);
}

TEST(CardBook, MoveAppendsTheSameObjectToTheTarget) {
    CardBook book;
    book.AddGroup("客户");
    CardRecord* a = book.AddCard(0, Card("a"));
    CardRecord* b = book.AddCard(0, Card("b"));
    book.AddCard(1, Card("c"));

    EXPECT_TRUE(book.MoveCard(a, 1));
    EXPECT_EQ(book.Group(0).Cards.size(), 1u);
    ASSERT_EQ(book.Group(1).Cards.size(), 2u);
    EXPECT_EQ(book.Group(1).Cards[1].get(), a);

    // Group 0 now holds only b, so moving b to the end of its own group keeps it at index 0. Group
    // 2 does not exist, so that move fails and nothing changes.
    EXPECT_TRUE(book.MoveCard(b, 0)); // within its own group: to the end
    EXPECT_EQ(book.Group(0).Cards[0].get(), b);
    EXPECT_FALSE(book.MoveCard(b, 2));
    EXPECT_EQ(book.Group(0).Cards[0].get(), b);
    CardRecord stranger;
    EXPECT_FALSE(book.MoveCard(&stranger, 0));
}

TEST(CardBook, GroupsAreAppendedAndRemovedOnlyWhenEmpty) {
    CardBook book;
    CardGroup& added = book.AddGroup("新增组");
    EXPECT_EQ(book.GroupIndex(&added), 1u);
    // An empty name is accepted.
    EXPECT_TRUE(book.RenameGroup(&added, ""));
    EXPECT_EQ(book.Group(1).Name, "");

    book.AddCard(1, Card("a"));
    // A group that still holds a card is kept, and the group count stays at 2.
    EXPECT_EQ(book.RemoveGroup(&added), RemoveGroupStatus::NotEmpty);
    EXPECT_EQ(book.GroupCount(), 2u);
    book.RemoveCard(book.Group(1).Cards[0].get());
    EXPECT_EQ(book.RemoveGroup(&added), RemoveGroupStatus::Removed);
    EXPECT_EQ(book.GroupCount(), 1u);

    // A group that is not part of the book can be neither removed nor renamed.
    CardGroup stranger;
    EXPECT_EQ(book.RemoveGroup(&stranger), RemoveGroupStatus::NotFound);
    EXPECT_FALSE(book.RenameGroup(&stranger, "x"));
}

} // namespace
} // namespace varokin::cards
