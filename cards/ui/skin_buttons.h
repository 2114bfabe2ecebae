// The card manager's 19 skin buttons: their captions, face kinds and places, and the indices
// the window's commands are known by.
#pragma once

#include <array>
#include <string_view>

namespace varokin::cardui {

inline constexpr int kSkinButtonCount = 19;

// Button indices; a button's index is also the parameter of its click message.
enum SkinButtonIndex : int {
    kBtnTreeMode = 0,
    kBtnShowList = 1,
    kBtnAddCard = 2,
    kBtnDeleteCard = 3,
    kBtnModifyCard = 4,
    kBtnImport = 5,
    kBtnExport = 6,
    kBtnListPrint = 7,
    kBtnCardPrint = 8,
    kBtnPrintThisCard = 9,
    kBtnBackup = 10,
    kBtnRestore = 11,
    kBtnMemo = 12,
    kBtnSaveNew = 13,
    kBtnSearch = 14,
    kBtnCancelForm = 15,
    kBtnClose = 16,
    kBtnShowCardView = 17,
    kBtnSaveModified = 18,
};

// One row of the button table: caption in simplified script (empty for the close button), the
// face bitmap number (res/b<kind>.bmp) and the top-left corner in window pixels.
struct SkinButtonPlace {
    std::string_view caption;
    int kind;
    int x;
    int y;
};

// The table in index order.
const std::array<SkinButtonPlace, kSkinButtonCount>& SkinButtonTable();

// Captions that change with the window's state.
inline constexpr std::string_view kCaptionAllNames = "全部姓名";
inline constexpr std::string_view kCaptionGrouped = "分组显示";
inline constexpr std::string_view kCaptionMemoDown = "备忘↓";
inline constexpr std::string_view kCaptionMemoUp = "备忘↑";

} // namespace varokin::cardui
