/*
 * Derives the card window's shape from its background bitmap by trimming dark pixels at the top
 * and bottom of each column, then turning the spans into a region.
 */
#include "cards/ui/card_outline.h"

namespace varokin::cardui {

std::vector<ColumnSpan> CardWindowOutlineColumns(const QImage& source) {
    if (source.isNull())
        return {};
    // Converting to RGB32 means pixel() reads one format, whatever the source format is.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const auto dark = [&image](int x, int y) {
        return ColorValue(image.pixel(x, y)) <= kCardOutlineDarkUpTo;
    };
    std::vector<ColumnSpan> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        int top = 0;
        while (top < height && dark(x, top))
            ++top;
        int bottom = height;
        // Stops at top, so an all-dark column of height 10 ends as {10, 10}, an empty span.
        while (bottom > top && dark(x, bottom - 1))
            --bottom;
        columns[static_cast<std::size_t>(x)] = {top, bottom};
    }
    return columns;
}

QRegion CardWindowRegion(const QImage& image) {
    return RegionFromColumns(CardWindowOutlineColumns(image));
}

} // namespace varokin::cardui
