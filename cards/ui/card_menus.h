// The context menus of the tree and the card list: entries with their command ids, and the
// conditions under which each entry is offered.
#pragma once

#include "platform/script.h"

#include <string>
#include <vector>

namespace varokin::cards {
class CardBook;
}

namespace varokin::cardui {

struct TreeNode;

// Command ids of the context menus.
enum MenuCommand : int {
    kMenuNewGroup = 10001,
    kMenuRenameGroup = 10002,
    kMenuDeleteGroup = 10003,
    kMenuAddCard = 10004,
    kMenuModifyCard = 10005,
    kMenuDeleteCard = 10006,
    kMenuExport = 10007,
    kMenuImport = 10008,
    kMenuBackup = 10009,
    kMenuRestore = 10010,
    kMenuMoveCardBase = 10100, // + group index: move the tree's card to that group
    kMenuListAddCard = 20001,
    kMenuListModifyCard = 20002,
    kMenuListDeleteCards = 20003,
    kMenuListMoveBase = 20100, // + group index: move the selected list cards to that group
};

// One menu entry: a command (id > 0), a separator (id 0, no submenu) or a submenu (id 0).
struct MenuEntry {
    int id = 0;
    std::string text; // in the interface script
    std::vector<MenuEntry> submenu;

    bool IsSeparator() const { return id == 0 && submenu.empty(); }
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// The tree's menu for node (null: empty tree space) in tree mode 1 (grouped) or 2.
std::vector<MenuEntry> TreeContextMenu(const cards::CardBook& book, const TreeNode* node,
                                       int treeMode, UiScript script);
// The card list's menu for the number of selected rows.
std::vector<MenuEntry> ListContextMenu(const cards::CardBook& book, int selectedRows, int treeMode,
                                       UiScript script);

} // namespace varokin::cardui
