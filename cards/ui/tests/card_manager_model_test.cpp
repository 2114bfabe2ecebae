// What the card manager decides, window by window state: panels and buttons, menus, moves,
// deletes, groups, search, the form, the store and the files.
#include "cards/card_backup.h"
#include "cards/card_csv.h"
#include "cards/card_xml_writer.h"
#include "cards/ui/name_order.h"
#include "model_fixture.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <algorithm>
#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varokin::cardui {
namespace {

using testing::Card;
using testing::ModelTest;
using testing::SampleBook;

std::vector<int> MenuIds(const std::vector<MenuEntry>& menu) {
    std::vector<int> ids;
    for (const MenuEntry& e : menu) {
        ids.push_back(e.id);
        for (const MenuEntry& sub : e.submenu)
            ids.push_back(sub.id);
    }
    return ids;
}

bool HasText(const std::vector<MenuEntry>& menu, std::string_view text) {
    return std::any_of(menu.begin(), menu.end(),
                       [&](const MenuEntry& e) { return e.text == text; });
}

TEST_F(ModelTest, FreshInstallationShowsTheEmptyDefaultGroupAsAnEmptyList) {
    model = std::make_unique<CardManagerModel>(Setup());
    model->Open();
    EXPECT_TRUE(recorder.Messages().empty());
    // The expected root label is the default group's name followed by its card count in
    // parentheses; every other root-label expectation in these tests uses the same form.
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(0)"}));
    EXPECT_EQ(model->CurrentPanel(), Panel::List);
    EXPECT_TRUE(model->ListSet().empty());
    EXPECT_EQ(model->ButtonCaption(kBtnTreeMode), "全部姓名");
}

// The steps run in order against one model, so each step starts from the state the previous step
// left behind. For example, "cancel" expects the card view back because the add form was opened
// from the card view.
TEST_F(ModelTest, PanelsShowTheirOwnButtons) {
    OpenSample();
    struct Step {
        const char* name;
        std::function<void()> act;
        Panel panel;
        std::vector<int> shown;
    };
    const std::vector<Step> steps = {
        {"opened on the first card",
         [] {},
         Panel::CardView,
         {kBtnShowList, kBtnAddCard, kBtnDeleteCard, kBtnModifyCard, kBtnPrintThisCard, kBtnMemo,
          kBtnShowCardView}},
        {"list",
         [&] { model->Button(kBtnShowList); },
         Panel::List,
         {kBtnShowList, kBtnListPrint, kBtnCardPrint, kBtnShowCardView}},
        {"card view",
         [&] { model->Button(kBtnShowCardView); },
         Panel::CardView,
         {kBtnShowList, kBtnAddCard, kBtnDeleteCard, kBtnModifyCard, kBtnPrintThisCard, kBtnMemo,
          kBtnShowCardView}},
        {"add form",
         [&] { model->Button(kBtnAddCard); },
         Panel::Form,
         {kBtnSaveNew, kBtnCancelForm}},
        {"cancel",
         [&] { model->Button(kBtnCancelForm); },
         Panel::CardView,
         {kBtnShowList, kBtnAddCard, kBtnDeleteCard, kBtnModifyCard, kBtnPrintThisCard, kBtnMemo,
          kBtnShowCardView}},
        {"modify form",
         [&] { model->Button(kBtnModifyCard); },
         Panel::Form,
         {kBtnCancelForm, kBtnSaveModified}},
        {"group node",
         [&] { model->SelectTreeItem(Root(1)); },
         Panel::List,
         {kBtnShowList, kBtnListPrint, kBtnCardPrint, kBtnShowCardView}},
        {"card view of an empty group: no card to act on",
         [&] {
             // Root(2) is the sample's empty group. The root labels elsewhere show it with a count
             // of 0, so its card view has no card and shows only the list, add and card-view
             // buttons.
             model->SelectTreeItem(Root(2));
             model->Button(kBtnShowCardView);
         },
         Panel::CardView,
         {kBtnShowList, kBtnAddCard, kBtnShowCardView}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The action moves the model on. The panel and the visible buttons are then compared, with
        // PanelButtons() checked as an ordered vector, so the order of the buttons matters as well
        // as the set.
        step.act();
        EXPECT_EQ(model->CurrentPanel(), step.panel);
        EXPECT_EQ(PanelButtons(), step.shown);
    }
    // Buttons sharing a place are never shown together.
    for (int a = 0; a < kSkinButtonCount; ++a)
        for (int b = a + 1; b < kSkinButtonCount; ++b) {
            // Each pair of skin buttons is visited once (b > a). Only the state after the last
            // step is checked, and there two buttons at the same x and y must not both be visible.
            const auto& sa = SkinButtonTable()[a];
            const auto& sb = SkinButtonTable()[b];
            if (sa.x == sb.x && sa.y == sb.y) {
                EXPECT_FALSE(model->ButtonVisible(a) && model->ButtonVisible(b)) << a << " " << b;
            }
        }
}

// Menus are built by the free functions from the book, the node and a mode number. Going by the
// case names, mode 1 is the grouped tree and mode 2 is the all-names tree. Submenu ids are
// flattened by MenuIds.
TEST_F(ModelTest, ContextMenusOfferWhatFitsTheItem) {
    OpenSample();
    struct Case {
        const char* name;
        TreeNode* node;
        int mode;
        std::vector<int> ids;
    };
    model->Tree().Select(nullptr);
    // The default group gets only "new group" and "add card". Other groups also get rename and
    // delete. Empty space adds import, export, backup and restore. In all-names mode, "new group"
    // is dropped from the empty-space menu.
    const std::vector<Case> cases = {
        {"default group", Root(0), 1, {kMenuNewGroup, kMenuAddCard}},
        {"other group",
         Root(1),
         1,
         {kMenuNewGroup, kMenuAddCard, 0, kMenuRenameGroup, kMenuDeleteGroup}},
        {"card under a group",
         Child(1, 0),
         1,
         {kMenuModifyCard, kMenuDeleteCard, 0, 10100, 10101, 10102}},
        {"empty space, grouped",
         nullptr,
         1,
         {kMenuNewGroup, kMenuAddCard, 0, kMenuImport, kMenuExport, 0, kMenuBackup, kMenuRestore}},
        {"empty space, all names",
         nullptr,
         2,
         {kMenuAddCard, 0, kMenuImport, kMenuExport, 0, kMenuBackup, kMenuRestore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuIds(TreeContextMenu(model->Book(), c.node, c.mode, UiScript::Simplified)),
                  c.ids);
    }
    // This checks by text as well as by id, so a rename or delete entry under another id in the
    // default group's menu would still fail.
    const auto defaultMenu = TreeContextMenu(model->Book(), Root(0), 1, UiScript::Simplified);
    EXPECT_FALSE(HasText(defaultMenu, "重命名"));
    EXPECT_FALSE(HasText(defaultMenu, "删除该组"));
    // After the mode switch, Root(0) is a card node. Unlike the grouped card menu, the model's own
    // menu for it has only modify and delete, with none of the entries that follow the 0.
    model->Button(kBtnTreeMode);
    EXPECT_EQ(MenuIds(model->TreeMenuAt(Root(0))),
              (std::vector<int>{kMenuModifyCard, kMenuDeleteCard}));

    // Here rows is the number of selected list rows. With no rows only "add" is offered. With one
    // row "modify" is added. With two rows "modify" is absent. In mode 2 the entries from the 0
    // onward are absent.
    struct ListCase {
        int rows;
        int mode;
        std::vector<int> ids;
    };
    const ListCase lists[] = {
        {0, 1, {kMenuListAddCard}},
        {1,
         1,
         {kMenuListAddCard, kMenuListModifyCard, kMenuListDeleteCards, 0, 20100, 20101, 20102}},
        {2, 1, {kMenuListAddCard, kMenuListDeleteCards, 0, 20100, 20101, 20102}},
        {2, 2, {kMenuListAddCard, kMenuListDeleteCards}},
    };
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(MenuIds(ListContextMenu(model->Book(), c.rows, c.mode, UiScript::Simplified)),
                  c.ids);
    }
}

// The move id is kMenuMoveCardBase plus the target group's index: +1 names group 1, which already
// holds the card, and +2 moves it to group 2. An unchanged Revision shows the tree was not rebuilt
// for the no-op move.
TEST_F(ModelTest, MovingACardToItsOwnGroupDoesNothing) {
    OpenSample();
    model->SelectTreeItem(Child(1, 0));
    const auto revision = model->Tree().Revision();
    cards::CardRecord* card = Child(1, 0)->card;
    model->Menu(kMenuMoveCardBase + 1);
    EXPECT_EQ(model->Tree().Revision(), revision);
    EXPECT_EQ(model->Book().FindCard(card)->group, 1u);
    EXPECT_EQ(model->Book().Group(1).Cards.size(), 3u);

    // The move to group 2 turns the counts 2, 3, 0 into 2, 2, 1.
    model->Menu(kMenuMoveCardBase + 2);
    EXPECT_EQ(model->Book().FindCard(card)->group, 2u);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(2)", "客户(2)", "空组(1)"}));
    EXPECT_EQ(model->Tree().Selected()->card, card); // the moved card stays selected
    EXPECT_EQ(model->Tree().Selected()->parent, Root(2));
}

// The two chosen rows leave group 1 for group 0 (kMenuListMoveBase + 0). Group 1 goes from 3 to 1
// and group 0 from 2 to 4. The list stays on group 1 and shows its one remaining card.
TEST_F(ModelTest, ListCardsMoveOnlyFromTheSelectedGroup) {
    OpenSample();
    model->SelectTreeItem(Root(1));
    ASSERT_EQ(model->ListSet().size(), 3u);
    model->SetListSelection({model->ListSet()[0], model->ListSet()[2]});
    model->Menu(kMenuListMoveBase + 0);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(4)", "客户(1)", "空组(0)"}));
    EXPECT_EQ(model->CurrentPanel(), Panel::List);
    EXPECT_EQ(model->ListSet().size(), 1u);
}

// In the grouped tree a search keeps each matching group's full count in its label (客户 still shows
// 3) but lists only the hits. The group with no hit disappears from the roots.
TEST_F(ModelTest, GroupedSearchListsOnlyMatchesUnderTheFullCount) {
    OpenSample();
    model->SearchTyped("北京");
    EXPECT_TRUE(model->HasSearchResults());
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(2)", "客户(3)"}));
    model->SelectTreeItem(Root(1));
    ASSERT_EQ(model->ListSet().size(), 1u);
    EXPECT_EQ(model->ListSet()[0]->Name, "阿强");

    // Nothing found: an empty list grouped, a hidden card view with all names.
    model->SearchTyped("没有这个");
    // With no hit in grouped mode the tree has no roots and the list panel stays, empty.
    EXPECT_TRUE(model->Tree().Roots().empty());
    EXPECT_EQ(model->CurrentPanel(), Panel::List);
    EXPECT_TRUE(model->ListSet().empty());
    model->Button(kBtnTreeMode);
    model->SearchTyped("没有这个");
    // In all-names mode the same miss hides the panels altogether and no card is shown.
    EXPECT_EQ(model->CurrentPanel(), Panel::None);
    EXPECT_EQ(model->ShownCard(), nullptr);
}

TEST_F(ModelTest, EmptyingTheSearchBoxRestoresTheFullTreeInEachMode) {
    OpenSample();
    // Each mode records its full tree first. A search must change the item count, and clearing the
    // text must bring back the same labels and count. The Reaction puts focus back in the search
    // box.
    for (int mode : {kTreeGrouped, kTreeAllNames}) {
        SCOPED_TRACE(mode);
        // The button toggles the mode, so it is pressed only when the mode differs. The second
        // iteration therefore switches exactly once.
        if (model->TreeMode() != mode)
            model->Button(kBtnTreeMode);
        const std::vector<std::string> full = RootTexts();
        const std::size_t items = model->Tree().ItemCount();
        model->SearchTyped("张");
        EXPECT_NE(model->Tree().ItemCount(), items);
        const Reaction r = model->SearchTyped("");
        EXPECT_EQ(RootTexts(), full);
        EXPECT_EQ(model->Tree().ItemCount(), items);
        EXPECT_FALSE(model->HasSearchResults());
        EXPECT_EQ(r.focus, Focus::SearchBox);
    }
}

TEST_F(ModelTest, LiveSearchFindsANameHoweverItIsTyped) {
    OpenSample();
    struct Case {
        const char* typed;
        // The sample holds two cards named 张三, so every way of typing that name lists both.
        std::vector<std::string> names; // the cards found, in tree order
    };
    const Case cases[] = {
        {"张三", {"张三", "张三"}},     // the characters
        {"zhangsan", {"张三", "张三"}}, // full pinyin
        {"zhang", {"张三", "张三"}},    // part of it
        {"zs", {"张三", "张三"}},       // initials
        {"張三", {"张三", "张三"}},     // traditional characters find simplified ones
        {"广州", {"王五"}},             // plain substring of another field stays the first rule
        {"aq", {"阿强"}},
    };
    // In all-names mode the roots are the hit cards themselves, so RootTexts() gives their names
    // in tree order. Each SearchTyped replaces the previous search rather than narrowing it.
    model->Button(kBtnTreeMode); // all names: one flat list of hits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        model->SearchTyped(c.typed);
        EXPECT_EQ(RootTexts(), c.names);
    }
}

TEST_F(ModelTest, SearchEntryRules) {
    OpenSample();
    // Entering an empty search shows one message and starts no search.
    model->SearchEnter("");
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"搜索内容不能为空"}));
    EXPECT_FALSE(model->HasSearchResults());
    // Button 14 searches without the check: an empty text matches every card.
    model->SetSearchText("");
    model->Button(kBtnSearch);
    // Still one message: the button path adds none, and its empty text lists the whole book.
    EXPECT_EQ(recorder.Texts().size(), 1u);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(2)", "客户(3)"}));
    // Only the default group remains, because the other group has no card matching this text.
    model->SearchEnter("女");
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(2)"}));
}

TEST_F(ModelTest, DeletingTheLastCardLeavesTheCardViewClearedAndHidden) {
    // A one-card store is written once before the loop. The second iteration expects that card
    // again, so it relies on the first model's delete not having reached the store before the new
    // model opens.
    ASSERT_EQ(cards::SaveCardStore(
                  [] {
                      cards::CardBook b;
                      b.AddCard(0, std::make_unique<cards::CardRecord>(Card("张三")));
                      return b;
                  }(),
                  Setup().storePath),
              cards::CardFileStatus::Ok);
    for (int mode : {kTreeGrouped, kTreeAllNames}) {
        SCOPED_TRACE(mode);
        model = std::make_unique<CardManagerModel>(Setup());
        model->Open();
        if (mode == kTreeAllNames)
            model->Button(kBtnTreeMode);
        ASSERT_NE(model->ShownCard(), nullptr);
        // The recorder is cleared so that only the delete confirmation is counted. No answer is
        // queued, and the card is then gone, so the confirmation goes ahead.
        recorder.Clear();
        model->Button(kBtnDeleteCard);
        EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"确定删除“张三”的名片吗？"}));
        EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(model->Book().TotalCards(), 0u);
        EXPECT_EQ(model->ShownCard(), nullptr);
        EXPECT_NE(model->CurrentPanel(), Panel::CardView);
        EXPECT_FALSE(model->ButtonVisible(kBtnDeleteCard));
    }
}

TEST_F(ModelTest, DeleteAnsweredWithCancelChangesNothing) {
    OpenSample();
    const std::vector<std::string> texts = RootTexts();
    // One Cancel is queued for each confirmation the test triggers: the single-card delete and the
    // two-row list delete. The answers are used in order.
    recorder.QueueAnswer(MessageAnswer::Cancel);
    model->Button(kBtnDeleteCard);
    recorder.QueueAnswer(MessageAnswer::Cancel);
    model->SelectTreeItem(Root(1));
    model->SetListSelection({model->ListSet()[0], model->ListSet()[1]});
    model->Menu(kMenuListDeleteCards);
    ASSERT_EQ(recorder.Texts().size(), 2u);
    // For several cards, the confirmation names each selected card in quotes, in list order.
    EXPECT_EQ(recorder.Texts()[1], "确定删除 “" + model->ListSet()[0]->Name + "” “" +
                                       model->ListSet()[1]->Name + "” 的名片吗？");
    EXPECT_EQ(model->Book().TotalCards(), 5u);
    EXPECT_EQ(RootTexts(), texts);

    // No answer is queued this time, so the delete proceeds: 5 cards become 3, and group 1 goes
    // from 3 to 1.
    model->SetListSelection({model->ListSet()[0], model->ListSet()[1]});
    model->Menu(kMenuListDeleteCards);
    EXPECT_EQ(model->Book().TotalCards(), 3u);
    EXPECT_EQ(RootTexts()[1], "客户(1)");
    EXPECT_EQ(model->ListSet().size(), 1u);
}

TEST_F(ModelTest, GroupsAreAddedRenamedAndDeletedOnlyWhenEmpty) {
    OpenSample();
    // A new group is appended as index 3 with the default name. Its label has no count until it is
    // renamed. The Reaction asks for the new node's label to be edited, and the node is selected.
    const Reaction added = model->Menu(kMenuNewGroup);
    ASSERT_EQ(model->Book().GroupCount(), 4u);
    EXPECT_EQ(model->Book().Group(3).Name, "新增组");
    EXPECT_EQ(RootTexts().back(), "新增组"); // the plain name, no count yet
    EXPECT_EQ(added.editLabel, Root(3));
    EXPECT_EQ(model->Tree().Selected(), Root(3));
    // The label edit starts from the bare group name, without the count that the tree label shows.
    EXPECT_EQ(model->LabelEditText(Root(1)), "客户");

    model->LabelEdited(Root(3), std::string());
    EXPECT_EQ(model->Book().Group(3).Name, "新增组"); // empty changes nothing
    // The typed name is 13 characters long and the stored name keeps the first 12. The cut counts
    // characters, not the bytes of their UTF-8 encoding.
    model->LabelEdited(Root(3), std::string("供应商一二三四五六七八九十"));
    EXPECT_EQ(model->Book().Group(3).Name, "供应商一二三四五六七八九"); // twelve characters
    EXPECT_EQ(RootTexts().back(), "供应商一二三四五六七八九(0)");

    model->SelectTreeItem(Root(1));
    // Group 1 still holds cards, so the delete is refused with a message and the count stays 4.
    // The empty group 3 is then deleted.
    model->Menu(kMenuDeleteGroup);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"请先删除该组下的名片"}));
    EXPECT_EQ(model->Book().GroupCount(), 4u);
    model->SelectTreeItem(Root(3));
    model->Menu(kMenuDeleteGroup);
    EXPECT_EQ(model->Book().GroupCount(), 3u);
    EXPECT_EQ(RootTexts().size(), 3u);
}

TEST_F(ModelTest, RenamingACardResortsItsSiblingsAndShowsIt) {
    OpenSample();
    TreeNode* node = Child(1, 0);
    cards::CardRecord* card = node->card;
    // A label edit on a card node renames the record itself, shows that card, and keeps the
    // group's children ordered by CardNameLess.
    model->LabelEdited(node, std::string("赵六"));
    EXPECT_EQ(card->Name, "赵六");
    EXPECT_EQ(model->ShownCard(), card);
    std::vector<std::string> names = ChildTexts(1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const auto& a, const auto& b) { return CardNameLess(a, b); }));
}

TEST_F(ModelTest, FormEdgeCases) {
    OpenSample();
    // A name holding only a space is accepted; an empty one is refused.
    model->Button(kBtnAddCard);
    // With the name empty, saving is refused with a message and the form stays open.
    model->Button(kBtnSaveNew);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"姓名不能为空"}));
    EXPECT_EQ(model->CurrentPanel(), Panel::Form);
    model->Form()[FormField::Name] = " ";
    model->Button(kBtnSaveNew);
    EXPECT_EQ(model->CurrentPanel(), Panel::CardView);
    EXPECT_EQ(model->ShownCard()->Name, " ");
    // The birthday fields were left empty, so the stored birthday is just the three markers with
    // nothing between them.
    EXPECT_EQ(model->ShownCard()->Birthday, "年月日");

    // Same-name notice: two cards are called 张三.
    model->Button(kBtnAddCard);
    model->Form()[FormField::Name] = "张三";
    // The notice appears when the name field loses focus. It counts existing cards with the typed
    // name: the two 张三 cards give 2.
    model->NameFocusLost();
    EXPECT_TRUE(model->NoticeVisible());
    EXPECT_EQ(model->Notice(), "已存在2个相同姓名的名片");
    model->NameFocusGained();
    EXPECT_FALSE(model->NoticeVisible());
    model->Button(kBtnCancelForm);
    // This selects a 张三 child of the default group; if there are several, the last one in tree
    // order ends up selected.
    for (const auto& child : Root(0)->children)
        if (child->card->Name == "张三")
            model->SelectTreeItem(child.get());
    ASSERT_EQ(model->Tree().Selected()->card->Name, "张三");
    model->Button(kBtnModifyCard);
    model->NameFocusLost();
    // When modifying, the card being edited is not counted: two cards are named 张三, and the notice
    // says 1.
    EXPECT_EQ(model->Notice(), "已存在1个相同姓名的名片");
    model->Form()[FormField::Name] = "独一无二";
    model->NameFocusLost();
    EXPECT_FALSE(model->NoticeVisible());

    // A modification with empty birthday fields stores the three markers; 女 is kept for the
    // next add.
    model->Form()[FormField::BirthYear].clear();
    // Setting female stores Sex as 1 and gives the tree item the female image. The next add form
    // keeps the choice while clearing the name.
    model->Form().female = true;
    model->Button(kBtnSaveModified);
    EXPECT_EQ(model->ShownCard()->Birthday, "年月日");
    EXPECT_EQ(model->ShownCard()->Sex, 1);
    EXPECT_EQ(model->Tree().Selected()->image, kImageFemale);
    EXPECT_EQ(model->Tree().Selected()->text, "独一无二");
    model->Button(kBtnAddCard);
    EXPECT_TRUE(model->Form().female);
    EXPECT_TRUE(model->Form()[FormField::Name].empty());
}

TEST_F(ModelTest, AddFormPicksTheSelectedGroupAndInsertsTheCardThere) {
    OpenSample();
    model->SelectTreeItem(Child(1, 1));
    model->Button(kBtnAddCard);
    // The combo lists the groups by index. It preselects group 1 because the selected card sits
    // there.
    EXPECT_EQ(model->ComboEntries(), (std::vector<std::string>{"我的名片", "客户", "空组"}));
    EXPECT_EQ(model->ComboSelection(), 1);
    model->SetComboSelection(2);
    model->Form()[FormField::Name] = "新人";
    model->Button(kBtnSaveNew);
    // Choosing group 2 puts the new card there: 空组 goes from 0 to 1, and the new card's item under
    // Root(2) becomes the selection.
    EXPECT_EQ(RootTexts()[2], "空组(1)");
    EXPECT_EQ(model->Tree().Selected()->parent, Root(2));

    model->Button(kBtnAddCard);
    // With no group chosen (-1), saving is refused with a message.
    model->SetComboSelection(-1);
    model->Form()[FormField::Name] = "无组";
    recorder.Clear();
    model->Button(kBtnSaveNew);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"请选择所添加到的组"}));
}

TEST_F(ModelTest, AddCloseReopenKeepsTheCard) {
    model = std::make_unique<CardManagerModel>(Setup());
    model->Open();
    model->Button(kBtnAddCard);
    // The name mixes markup characters, quotes and an emoji. Reopening must give back exactly the
    // same text.
    model->Form()[FormField::Name] = "张<三>&\"引号\"😀";
    model->Form()[FormField::Company] = "A&B 印刷";
    model->Button(kBtnSaveNew);
    // Close returns a Reaction whose hide flag is set. The next model in the same folder then
    // reads the written store.
    EXPECT_TRUE(model->Button(kBtnClose).hide);

    CardManagerModel next(Setup()); // the next run
    next.Open();
    ASSERT_EQ(next.Book().TotalCards(), 1u);
    EXPECT_EQ(next.Book().Group(0).Cards[0]->Name, "张<三>&\"引号\"😀");
    EXPECT_EQ(next.Book().Group(0).Cards[0]->Company, "A&B 印刷");
    // Only the default group comes back; adding a card created no other group.
    EXPECT_EQ(next.Book().GroupCount(), 1u);
}

// The window's own round trip: a card added in the form, the window closed, the store read by
// the next run; the name and the memo come back exactly, line breaks included.
TEST_F(ModelTest, AddCloseReopenKeepsEveryNameAsTyped) {
    // The names cover CR LF, a lone LF, a lone CR, markup characters, both quote kinds, an emoji
    // with a modifier, edge spaces, and literal character-reference text. That last one must come
    // back as typed, not turned into a line break.
    const char* const names[] = {"张\r\n三",   "李\n四",       "王\r五", "<a>&b",
                                 "\"引\"'号'", "😀👍🏽", " 空格 ", "&#10;"};
    for (const char* name : names) {
        // PrintToString shows the control characters escaped in the failure trace.
        SCOPED_TRACE(::testing::PrintToString(std::string(name)));
        // Removing the store makes each name start from an empty book, so exactly one card is
        // expected afterwards.
        std::filesystem::remove(Setup().storePath);
        {
            // The first model lives in its own block and is destroyed before the next one opens. A
            // store still held by another model would open read-only, as a later test shows.
            CardManagerModel first(Setup());
            first.Open();
            first.Button(kBtnAddCard);
            first.Form()[FormField::Name] = name;
            first.Form()[FormField::Describe] = std::string("备忘\r\n") + name + "\r\n";
            first.Button(kBtnSaveNew);
            ASSERT_EQ(first.Book().TotalCards(), 1u);
            EXPECT_TRUE(first.Button(kBtnClose).hide);
        }
        CardManagerModel next(Setup());
        next.Open();
        ASSERT_EQ(next.Book().TotalCards(), 1u);
        const cards::CardRecord& card = *next.Book().Group(0).Cards[0];
        EXPECT_EQ(card.Name, name);
        EXPECT_EQ(card.Describe, std::string("备忘\r\n") + name + "\r\n");
        ASSERT_NE(next.Tree().Selected(), nullptr);
        EXPECT_EQ(next.Tree().Selected()->text, name);
    }
    // Across all runs no message of any kind was raised.
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST_F(ModelTest, DamagedStoreIsKeptAsideAndTheNewestBackupOffered) {
    const cards::CardBook sample = SampleBook();
    const std::string bytes = cards::EncodeCardFile(sample);
    // A backup of the whole book exists; the store lost its last bytes.
    ASSERT_EQ(cards::MakeBackup(sample, Setup().backupFolder).status, cards::CardFileStatus::Ok);
    // rfind finds the start of the last "<CardInfo>", and the cut keeps 20 bytes from there: the
    // 10-byte tag plus 10 more. That lands inside the fifth card, so 4 complete cards remain.
    const std::string cut = bytes.substr(0, bytes.rfind("<CardInfo>") + 20); // in the last card
    ASSERT_EQ(WriteFileAtomically(Setup().storePath, cut), WriteStatus::Ok);

    // The answers are used in order: Ok for the damage notice, then Cancel for the offer to
    // restore.
    recorder.QueueAnswer(MessageAnswer::Ok);     // the notice
    recorder.QueueAnswer(MessageAnswer::Cancel); // no restore
    model = std::make_unique<CardManagerModel>(Setup());
    model->Open();
    ASSERT_GE(recorder.Texts().size(), 2u);
    EXPECT_NE(recorder.Texts()[0].find("名片文件已损坏"), std::string::npos);
    EXPECT_NE(recorder.Texts()[1].find("是否恢复最近的备份"), std::string::npos);
    EXPECT_EQ(model->Book().TotalCards(), 4u); // the complete cards before the cut

    // The damaged file sits aside, byte for byte; closing writes a new store beside it.
    std::vector<std::filesystem::path> aside;
    // The damaged store is looked for by its file-name prefix in the test folder. Exactly one such
    // file must exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("usertj.nc.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(cards::ReadFileBytes(aside[0]), std::optional<std::string>(cut));
    model->Button(kBtnClose);
    // Closing writes a fresh store but leaves the file set aside untouched.
    EXPECT_EQ(cards::ReadFileBytes(aside[0]), std::optional<std::string>(cut));

    // Answering the offer restores the backup (in the next run: the first one holds the store).
    model.reset();
    ASSERT_EQ(WriteFileAtomically(Setup().storePath, cut), WriteStatus::Ok);
    recorder.Clear();
    recorder.QueueAnswer(MessageAnswer::Ok);
    // This time both answers are Ok, so the backup is restored and all 5 cards come back.
    recorder.QueueAnswer(MessageAnswer::Ok);
    CardManagerModel restored(Setup());
    restored.Open();
    EXPECT_EQ(restored.Book().TotalCards(), 5u);
}

TEST_F(ModelTest, StoreOfAnotherKindIsKeptAsideToo) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"binary", std::string("\x00\x01\x02\xFF\xFE\x00 garbage", 14)},
        {"newer version", "<?xml version=\"3.0\"?><CardGroups></CardGroups>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteFileAtomically(Setup().storePath, c.bytes), WriteStatus::Ok);
        recorder.Clear();
        CardManagerModel m(Setup());
        m.Open();
        ASSERT_FALSE(recorder.Texts().empty());
        EXPECT_NE(recorder.Texts()[0].find("不能导入名片"), std::string::npos);
        // After the refusal the store file is no longer at its path. Close then writes a new store
        // there.
        EXPECT_FALSE(std::filesystem::exists(Setup().storePath));
        m.Close();
        EXPECT_TRUE(std::filesystem::exists(Setup().storePath));
    }
}

TEST_F(ModelTest, AStoreHeldByAnotherProgramOpensReadOnly) {
    OpenSample(); // this program holds the store
    const auto before = cards::ReadFileBytes(Setup().storePath);
    CardManagerModel second(Setup());
    // The first model still holds the store, so this one opens read-only with a message. It still
    // reads all 5 cards.
    second.Open();
    EXPECT_FALSE(second.StoreWritable());
    ASSERT_FALSE(recorder.Texts().empty());
    EXPECT_NE(recorder.Texts()[0].find("只读"), std::string::npos);
    EXPECT_EQ(second.Book().TotalCards(), 5u);
    second.Book().AddGroup("只在这里");
    // Changes made in the read-only book are not written on Close: the store keeps its bytes from
    // before.
    second.Close();
    EXPECT_EQ(cards::ReadFileBytes(Setup().storePath), before);
    EXPECT_TRUE(model->StoreWritable());

    // Once the first model is destroyed its hold ends, and the third model gets write access.
    model.reset(); // the first program ends: the next one holds the store again
    CardManagerModel third(Setup());
    third.Open();
    EXPECT_TRUE(third.StoreWritable());
}

TEST_F(ModelTest, ImportsAddTheirCardsAndRebuildTheTree) {
    OpenSample();
    const std::filesystem::path vcf = folder.Path() / "phone.vcf";
    ASSERT_EQ(WriteFileAtomically(vcf,
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:赵敏\r\nTEL;TYPE=CELL:139\r\n"
                                  "END:VCARD\r\n"),
              WriteStatus::Ok);
    const std::filesystem::path csv = folder.Path() / "shop.csv";
    // The CSV is written in the legacy code page, not in UTF-8, so the import must convert it.
    ASSERT_EQ(WriteFileAtomically(csv, codepage::Utf8ToLegacy("姓名,单位\r\n周芷若,峨眉印务\r\n")),
              WriteStatus::Ok);
    const std::filesystem::path xml = folder.Path() / "other.xml";
    ASSERT_EQ(cards::WriteCardFile(SampleBook(), xml), cards::CardFileStatus::Ok);

    recorder.QueueFileName(vcf);
    // The import button only asks for a file name, which comes back in the Reaction. The book
    // changes only through ApplyImport: after the VCF and the CSV the total is 5 + 2 = 7, not 8.
    const Reaction asked = model->Button(kBtnImport);
    ASSERT_EQ(asked.importFile, std::optional<std::filesystem::path>(vcf));
    model->ApplyImport(ReadImportFile(vcf, UiScript::Simplified));
    model->ApplyImport(ReadImportFile(csv, UiScript::Simplified));
    EXPECT_EQ(model->Book().TotalCards(), 7u);
    // Both single-card imports land in the default group, which goes from 2 to 4.
    EXPECT_EQ(RootTexts()[0], "我的名片(4)");
    EXPECT_EQ(model->ApplyImport(ReadImportFile(xml, UiScript::Simplified)).notices,
              (std::vector<std::string>{"已导入5张名片"}));
    // Imported groups are appended as new roots even when a name already exists. The file's
    // default-group cards join the default group (4 + 2 = 6). The total 6 + 3 + 0 + 3 + 0 = 12 is
    // checked below.
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(6)", "客户(3)", "空组(0)", "客户(3)",
                                                     "空组(0)"}));

    // A file that is not a card file changes nothing.
    const std::filesystem::path junk = folder.Path() / "junk.xml";
    ASSERT_EQ(WriteFileAtomically(junk, "not cards"), WriteStatus::Ok);
    recorder.Clear();
    const Reaction refused = model->ApplyImport(ReadImportFile(junk, UiScript::Simplified));
    // The refused file adds nothing: the total stays 12.
    EXPECT_EQ(model->Book().TotalCards(), 12u);
    EXPECT_EQ(refused.notices, (std::vector<std::string>{"不能导入名片，请使用最新版本!"}));

#ifndef _WIN32
    // Only regular files are read: a pipe would hold the worker (and the program's exit) until
    // something wrote to it, a device would be read until the size limit.
    const std::filesystem::path pipe = folder.Path() / "pipe.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path zeros = folder.Path() / "zeros.vcf";
    std::filesystem::create_symlink("/dev/zero", zeros);
    // The FIFO, the symlink to /dev/zero and the folder itself are each refused with the same
    // failure notice, and the book stays at 12 cards.
    for (const auto& path : {pipe, zeros, folder.Path()}) {
        SCOPED_TRACE(path.string());
        const Reaction told = model->ApplyImport(ReadImportFile(path, UiScript::Simplified));
        EXPECT_EQ(told.notices, (std::vector<std::string>{"导入失败!"}));
        EXPECT_EQ(model->Book().TotalCards(), 12u);
    }
#endif
}

TEST_F(ModelTest, ImportThatRunsOutOfMemorySaysSoAndLeavesTheBookAsItWas) {
    OpenSample();
    const std::size_t cardsBefore = model->Book().TotalCards();
    const std::vector<std::string> treeBefore = RootTexts();
    const std::filesystem::path big = folder.Path() / "big.xml";
    // A reader that gets half way (a group and a card) before memory runs out.
    ImportedBook imported = ReadImportFileWith(
        big, UiScript::Simplified, [](cards::CardBook& book, const std::filesystem::path&) {
            book.AddGroup("半本");
            book.AddCard(book.GroupCount() - 1, std::make_unique<cards::CardRecord>(Card("半张")));
            throw std::bad_alloc();
            // This return is never reached. It only gives the lambda its deduced CardFileStatus
            // return type.
            return cards::CardFileStatus::Ok;
        });
    // The throw leaves no book, only the outOfMemory flag. The half-read group and card are
    // discarded with it.
    EXPECT_FALSE(imported.book);
    ASSERT_TRUE(imported.outOfMemory);
    recorder.Clear();
    const Reaction told = model->ApplyImport(std::move(imported));
    // The notice names the file's path, and neither the card total nor the tree changes.
    EXPECT_EQ(told.notices, (std::vector<std::string>{"内存不足，无法导入文件 " + big.string()}));
    EXPECT_EQ(model->Book().TotalCards(), cardsBefore);
    EXPECT_EQ(RootTexts(), treeBefore);
}

TEST_F(ModelTest, StoreTooLargeForMemoryIsSaidAndNeverWrittenOver) {
    const CardManagerSetup setup = Setup();
    ASSERT_EQ(cards::SaveCardStore(SampleBook(), setup.storePath), cards::CardFileStatus::Ok);
    const std::optional<std::string> storeBefore = ReadWholeFile(setup.storePath);
    CardManagerSetup failing = setup;
    // The store loader is replaced by one that adds a card and then throws, standing in for a
    // store too big to load.
    failing.loadStore = [](cards::CardBook& book, const std::filesystem::path&) {
        book.AddCard(0, std::make_unique<cards::CardRecord>(Card("半张")));
        throw std::bad_alloc();
        return cards::CardFileStatus::Ok;
    };
    model = std::make_unique<CardManagerModel>(failing);
    model->Open();
    // Exactly one message: the out-of-memory text built from the store path. The rfind at position
    // 0 checks that it begins with that prefix.
    ASSERT_EQ(recorder.Texts().size(), 1u);
    EXPECT_EQ(recorder.Texts()[0], OutOfMemoryStoreText(setup.storePath, UiScript::Simplified));
    EXPECT_EQ(recorder.Texts()[0].rfind("内存不足，无法读取名片数据文件 ", 0), 0u);
    // The partly loaded card is dropped: the book is empty, with only the default group at 0.
    EXPECT_EQ(model->Book().TotalCards(), 0u);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(0)"}));

    model->Close();
    // Closing leaves the unreadable store byte for byte, and it is not moved aside the way a
    // damaged store is.
    EXPECT_EQ(ReadWholeFile(setup.storePath), storeBefore);
    EXPECT_TRUE(std::filesystem::exists(setup.storePath)); // not set aside as damaged either
}

TEST_F(ModelTest, ExportWritesTheFormatOfTheChosenName) {
    OpenSample();
    for (const char* name : {"out.xml", "out.vcf", "out.csv"}) {
        SCOPED_TRACE(name);
        // The queued name answers the export's file dialog. The extension picks the format, and
        // reading each file back must give all 5 cards.
        recorder.QueueFileName(folder.Path() / name);
        model->Button(kBtnExport);
        const auto imported = ReadImportFile(folder.Path() / name, UiScript::Simplified);
        ASSERT_EQ(imported.status, cards::CardFileStatus::Ok);
        EXPECT_EQ(imported.book->TotalCards(), 5u);
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(ModelTest, RestoreAsksFirstAndOffersTheBackupsNewestFirst) {
    OpenSample();
    model->Button(kBtnRestore);
    // With no backup yet, restore only shows a message.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"没有可恢复的备份!"}));

    const auto t0 = std::chrono::system_clock::now();
    cards::CardBook small;
    small.AddCard(0, std::make_unique<cards::CardRecord>(Card("旧")));
    // This backup is dated an hour earlier and holds a one-card book. The backup made next from
    // the sample is therefore the newer one.
    ASSERT_EQ(cards::MakeBackup(small, Setup().backupFolder, t0 - std::chrono::hours(1)).status,
              cards::CardFileStatus::Ok);
    model->Button(kBtnBackup); // the newest: the whole sample
    std::vector<std::string> offered;
    model->SetBackupChooser([&](const std::vector<cards::BackupEntry>& list) {
        for (const auto& e : list)
            offered.push_back(e.label);
        // The chooser picks index 1, the second entry offered. Since the list comes newest first,
        // that is the older one-card backup.
        return std::optional<std::size_t>(1);
    });
    recorder.Clear();
    // The Cancel answers the question restore asks before replacing the book, so the first restore
    // keeps all 5 cards.
    recorder.QueueAnswer(MessageAnswer::Cancel);
    model->Button(kBtnRestore);
    ASSERT_EQ(offered.size(), 2u);
    // Newest first shows here as the first label comparing greater than the second.
    EXPECT_GT(offered[0], offered[1]);
    EXPECT_EQ(model->Book().TotalCards(), 5u); // cancelled
    // With no answer queued, the second restore replaces the book with the one-card backup.
    model->Button(kBtnRestore);
    EXPECT_EQ(model->Book().TotalCards(), 1u);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"我的名片(1)"}));
}

TEST_F(ModelTest, MemoShowsFourLabelledLines) {
    cards::CardRecord card = Card("李娜", 1);
    card.Birthday = "1975年3月8日";
    card.Native = "河北";
    card.Famtel = "010-1";
    card.Describe = "老客户";
    // Sex 1 is shown as 女. Sex, birthday and native place share the first line, separated by tabs;
    // CR LF separates the lines.
    EXPECT_EQ(MemoText(card, UiScript::Simplified),
              "性别:女\t生日:1975年3月8日\t籍贯:河北\r\n家庭电话:010-1\r\n其它:老客户");
    OpenSample();
    EXPECT_EQ(model->ButtonCaption(kBtnMemo), "备忘↓");
    model->Button(kBtnMemo);
    EXPECT_TRUE(model->MemoShown());
    // The memo button's arrow shows whether the memo is open, and switching to the list closes it.
    EXPECT_EQ(model->ButtonCaption(kBtnMemo), "备忘↑");
    model->Button(kBtnShowList);
    EXPECT_FALSE(model->MemoShown());
}

TEST_F(ModelTest, ListDoubleClickShowsTheCardAndSelectsItsItem) {
    OpenSample();
    model->SelectTreeItem(Root(1));
    cards::CardRecord* card = model->ListSet()[2];
    model->SetListSelection({card});
    // Opening the chosen row shows its card in the card view and moves the tree selection to that
    // card's item.
    model->OpenListCard();
    EXPECT_EQ(model->CurrentPanel(), Panel::CardView);
    EXPECT_EQ(model->ShownCard(), card);
    EXPECT_EQ(model->Tree().Selected()->card, card);
}

TEST_F(ModelTest, PrintCommandsPrepareTheirLists) {
    OpenSample();
    // Printing the current card prints at once from a one-card list.
    EXPECT_EQ(model->Button(kBtnPrintThisCard).print, PrintKind::CardAtOnce);
    EXPECT_EQ(model->CardPrintList().size(), 1u);
    model->SelectTreeItem(Root(1));
    // List printing on group 1 opens a dialog in print mode 2, with 3 rows of 6 columns each. Card
    // printing on the same group collects its 3 cards.
    EXPECT_EQ(model->Button(kBtnListPrint).print, PrintKind::ListDialog);
    EXPECT_EQ(model->PrintMode(), 2);
    ASSERT_EQ(model->RowPrintList().size(), 3u);
    EXPECT_EQ(model->RowPrintList()[0].size(), 6u);
    EXPECT_EQ(model->Button(kBtnCardPrint).print, PrintKind::CardDialog);
    EXPECT_EQ(model->CardPrintList().size(), 3u);
}

// A switch of the interface script while the window is open: the notice on screen, captions
// and the search words follow; the book and the store it is written to stay.
TEST_F(ModelTest, ScriptSwitchWhileOpenMapsTheTextsAndKeepsTheStore) {
    OpenSample();
    model->Button(kBtnAddCard);
    model->Form()[FormField::Name] = "张三";
    model->NameFocusLost();
    ASSERT_TRUE(model->NoticeVisible());
    // The notice already on screen is mapped to the new script along with the captions. The book
    // stays as it was: the default group is still index 0.
    model->SetScript(UiScript::Traditional);
    EXPECT_EQ(model->Notice(), ToUiScript("已存在2个相同姓名的名片", UiScript::Traditional));
    EXPECT_NE(model->Notice(), "已存在2个相同姓名的名片");
    EXPECT_EQ(model->ButtonCaption(kBtnImport), ToUiScript("导入名片", UiScript::Traditional));
    EXPECT_EQ(model->Book().DefaultGroupIndex(), 0u);
    model->Button(kBtnCancelForm);
    // A search typed in the new script still finds the same card: only 李娜, under a single root.
    model->SearchTyped(ToUiScript("女", UiScript::Traditional));
    ASSERT_EQ(model->Tree().Roots().size(), 1u);
    EXPECT_EQ(ChildTexts(0), (std::vector<std::string>{"李娜"}));

    model->Close();
    // The model keeps the store path it opened with. Close writes that store, and the path a
    // traditional setup would use stays absent.
    EXPECT_EQ(model->Setup().storePath, Setup().storePath);
    EXPECT_FALSE(std::filesystem::exists(Setup(UiScript::Traditional).storePath));
}

TEST_F(ModelTest, TraditionalScriptShowsEveryBuiltInTextMapped) {
    ASSERT_EQ(cards::SaveCardStore(SampleBook(UiScript::Traditional),
                                   Setup(UiScript::Traditional).storePath),
              cards::CardFileStatus::Ok);
    // Store and model both use the traditional setup. The root label, caption and message must
    // come out mapped by ToUiScript.
    model = std::make_unique<CardManagerModel>(Setup(UiScript::Traditional));
    model->Open();
    EXPECT_EQ(model->ButtonCaption(kBtnTreeMode), ToUiScript("全部姓名", UiScript::Traditional));
    EXPECT_EQ(RootTexts()[0], ToUiScript("我的名片", UiScript::Traditional) + "(2)");
    model->SearchEnter("");
    EXPECT_EQ(recorder.Texts().back(), ToUiScript("搜索内容不能为空", UiScript::Traditional));
    // Mapping the text must really change it, so a plain simplified message would fail here.
    EXPECT_NE(recorder.Texts().back(), "搜索内容不能为空");
}

} // namespace
} // namespace varokin::cardui
