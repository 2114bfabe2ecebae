/*
 * Picks the tooltip for grid button i after the latest click. The price lock answers in every
 * state, unavailable buttons get no text, and the rest are chosen by index.
 */
#include "calcui/logic/tooltips.h"

namespace varokin::calcui {

std::string TooltipText(int i, const GridState& grid, bool pricesLocked) {
    if (i == kPriceLock)
        return pricesLocked ? "双击解锁，重新设置单价" : "双击锁定";
    if (grid.IsUnavailable(i))
        return {};
    if (i == kSingleSided)
        return grid.IsSelected(i) ? "再点击，为双面" : "再点击，为单面";
    if (i == kQuoteSheet)
        return "单击弹出报价单";
    if (i == kHistory)
        return "单击打开历史报价";
    // The half-open range stops before kLastSettingsButton, which has the tax-rate text of its
    // own.
    if (i >= kFirstPriceButton && i < kLastSettingsButton)
        return "双击弹出单价设置";
    if (i == kLastSettingsButton)
        return "双击弹出税率设置";
    if (i == kImportPrices)
        return "双击导入单价文件";
    if (i == kExportPrices)
        return "双击导出单价文件";
    return {};
}

} // namespace varokin::calcui
