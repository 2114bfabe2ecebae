/*
 * Holds the table of the 19 skin buttons in SkinButtonIndex order, built on first use. Each row
 * gives a caption, face kind and window position.
 */
#include "cards/ui/skin_buttons.h"

namespace varokin::cardui {

const std::array<SkinButtonPlace, kSkinButtonCount>& SkinButtonTable() {
    // Some rows share a corner: 增加名片 and 列表打印 at (310,457), and both 确定 rows at (430,457). Leading
    // spaces in captions are removed by the trimmed paint.
    static const std::array<SkinButtonPlace, kSkinButtonCount> table = {{
        {kCaptionAllNames, 7, 40, 457},
        {"列表显示", 3, 220, 457},
        {"增加名片", 3, 310, 457},
        {"删除名片", 3, 380, 457},
        {"修改名片", 3, 450, 457},
        {"导入名片", 3, 150, 490},
        {"导出名片", 3, 220, 490},
        {"列表打印", 3, 310, 457},
        {"卡片打印", 3, 380, 457},
        {" 打印该名片", 4, 520, 457},
        {"备份名片数据", 4, 310, 490},
        {"恢复名片数据", 4, 430, 490},
        {kCaptionMemoDown, 2, 538, 316},
        {" 确定", 2, 430, 457},
        {"搜", 1, 108, 66},
        {" 取消", 2, 488, 457},
        {"", 6, 700, 25},
        {"卡片显示", 3, 150, 457},
        {" 确定", 2, 430, 457},
    }};
    return table;
}

} // namespace varokin::cardui
