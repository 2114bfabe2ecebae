// The tooltip of each grid button, as it must read after the latest click.
#pragma once

#include "calcui/logic/grid_state.h"

#include <string>

namespace varokin::calcui {

// The tooltip of button i in simplified Chinese: "" for buttons without one and for unavailable
// buttons, except the price lock 111, which answers in every state and so always tells how to
// unlock ("双击解锁，重新设置单价") or lock ("双击锁定").
std::string TooltipText(int i, const GridState& grid, bool pricesLocked);

} // namespace varokin::calcui
