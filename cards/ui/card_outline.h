// The card manager's outline: cut from its background bitmap column by column.
#pragma once

#include "calcui/skin_region.h"

#include <QImage>
#include <QRegion>
#include <vector>

namespace varokin::cardui {

// Pixels whose colour value (blue * 65536 + green * 256 + red) is at most this are cut away.
inline constexpr std::uint32_t kCardOutlineDarkUpTo = 9868949;

// For every column, dark pixels are removed from the top down to the first brighter pixel and
// from the bottom up likewise. A null image gives no columns.
std::vector<ColumnSpan> CardWindowOutlineColumns(const QImage& image);

// The window's region from the background bitmap.
QRegion CardWindowRegion(const QImage& image);

} // namespace varokin::cardui
