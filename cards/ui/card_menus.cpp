/*
 * Builds the context menus of the card tree and the card list as plain MenuEntry values; nothing
 * is shown here. TreeContextMenu picks entries by the clicked node's kind, and ListContextMenu
 * picks them by the selected row count. Both can add a move submenu whose ids encode the target
 * group's index, so a handler recovers the group by subtracting the base id.
 */
#include "cards/ui/card_menus.h"

#include "cards/card_book.h"
#include "cards/ui/card_tree.h"

namespace varokin::cardui {
namespace {

// A command entry: its text is converted to the interface script, and it has no submenu.
MenuEntry Item(int id, std::string_view text, UiScript script) {
    return MenuEntry{id, ToUiScript(text, script), {}};
}

MenuEntry Separator() {
    return MenuEntry{};
}

// Id 0 with a non-empty submenu marks this entry as a submenu rather than a separator. Child ids
// are the base plus the group index in book order: with kMenuMoveCardBase, the third group gets
// 10102.
MenuEntry MoveSubmenu(const cards::CardBook& book, int base, UiScript script) {
    MenuEntry sub{0, ToUiScript("把名片移动到", script), {}};
    for (std::size_t g = 0; g < book.GroupCount(); ++g)
        sub.submenu.push_back(MenuEntry{base + static_cast<int>(g), book.Group(g).Name, {}});
    return sub;
}

// True only when the book has a default group and node's group is that very object; the groups are
// compared by address, not by name.
bool IsDefaultGroup(const cards::CardBook& book, const cards::CardGroup* group) {
    const auto index = book.DefaultGroupIndex();
    return index && &book.Group(*index) == group;
}

} // namespace

std::vector<MenuEntry> TreeContextMenu(const cards::CardBook& book, const TreeNode* node,
                                       int treeMode, UiScript script) {
    std::vector<MenuEntry> menu;
    // A null node means empty tree space; the new-group entry appears there only in tree mode 1.
    if (!node) {
        if (treeMode == 1)
            menu.push_back(Item(kMenuNewGroup, "增加组", script));
        menu.push_back(Item(kMenuAddCard, "增加名片", script));
        menu.push_back(Separator());
        menu.push_back(Item(kMenuImport, "导入名片", script));
        menu.push_back(Item(kMenuExport, "导出名片", script));
        menu.push_back(Separator());
        menu.push_back(Item(kMenuBackup, "备份名片数据", script));
        menu.push_back(Item(kMenuRestore, "恢复名片数据", script));
        return menu;
    }
    switch (node->kind) {
    case TreeItemKind::Group:
        menu.push_back(Item(kMenuNewGroup, "增加组", script));
        menu.push_back(Item(kMenuAddCard, "增加名片", script));
        // The default group never gets rename or delete entries.
        if (!IsDefaultGroup(book, node->group)) {
            menu.push_back(Separator());
            menu.push_back(Item(kMenuRenameGroup, "重命名", script));
            menu.push_back(Item(kMenuDeleteGroup, "删除该组", script));
        }
        break;
    case TreeItemKind::GroupCard:
        menu.push_back(Item(kMenuModifyCard, "修改名片", script));
        menu.push_back(Item(kMenuDeleteCard, "删除名片", script));
        menu.push_back(MoveSubmenu(book, kMenuMoveCardBase, script));
        break;
    // Top-level cards get no move submenu.
    case TreeItemKind::TopCard:
        menu.push_back(Item(kMenuModifyCard, "修改名片", script));
        menu.push_back(Item(kMenuDeleteCard, "删除名片", script));
        break;
    }
    return menu;
}

std::vector<MenuEntry> ListContextMenu(const cards::CardBook& book, int selectedRows, int treeMode,
                                       UiScript script) {
    std::vector<MenuEntry> menu;
    menu.push_back(Item(kMenuListAddCard, "增加名片", script));
    // With nothing selected only the add entry is offered; modify needs exactly one row, and the
    // move submenu needs tree mode 1.
    if (selectedRows <= 0)
        return menu;
    if (selectedRows == 1)
        menu.push_back(Item(kMenuListModifyCard, "修改名片", script));
    menu.push_back(Item(kMenuListDeleteCards, "删除名片", script));
    if (treeMode == 1)
        menu.push_back(MoveSubmenu(book, kMenuListMoveBase, script));
    return menu;
}

} // namespace varokin::cardui
