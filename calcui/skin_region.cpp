/*
 * Cuts a bitmap down to the pixels a window or button keeps. OutlineColumns scans each column from
 * the top and from the bottom with two colour tests applied to ColorValue. RegionFromColumns then
 * joins neighbouring columns with equal spans into single QRegion rectangles.
 */
#include "calcui/skin_region.h"

namespace varokin {

namespace {

constexpr std::uint32_t kWindowLightFrom = 0x969697;
constexpr std::uint32_t kPureWhite = 0xFFFFFF;

template <typename RemoveFromTop, typename RemoveFromBottom>
std::vector<ColumnSpan> OutlineColumns(const QImage& source, RemoveFromTop removeTop,
                                       RemoveFromBottom removeBottom) {
    if (source.isNull())
        return {};
    // Converting to RGB32 gives pixel() one layout whatever the source format; an image already in
    // RGB32 is used as it is.
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Each column gets one span even when the image has zero height, where every span becomes {0,
    // 0}.
    std::vector<ColumnSpan> columns(width);
    for (int x = 0; x < width; ++x) {
        int top = 0;
        while (top < height && removeTop(ColorValue(image.pixel(x, top))))
            ++top;
        int bottom = height;
        // The condition bottom > top stops the bottom scan where the top scan ended, so a column
        // that is removed entirely keeps top == bottom; for example, an all-white column of height
        // 10 gives {10, 10}.
        while (bottom > top && removeBottom(ColorValue(image.pixel(x, bottom - 1))))
            --bottom;
        columns[x] = {top, bottom};
    }
    return columns;
}

} // namespace

std::uint32_t ColorValue(QRgb pixel) {
    return (static_cast<std::uint32_t>(qBlue(pixel)) << 16) |
           (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
           static_cast<std::uint32_t>(qRed(pixel));
}

std::vector<ColumnSpan> WindowOutlineColumns(const QImage& image) {
    return OutlineColumns(
        image, [](std::uint32_t v) { return v >= kWindowLightFrom; },
        [](std::uint32_t v) { return v == kPureWhite; });
}

std::vector<ColumnSpan> ButtonOutlineColumns(const QImage& image) {
    const auto white = [](std::uint32_t v) { return v == kPureWhite; };
    return OutlineColumns(image, white, white);
}

QRegion RegionFromColumns(const std::vector<ColumnSpan>& columns) {
    QRegion region;
    const int count = static_cast<int>(columns.size());
    for (int x = 0; x < count;) {
        int end = x + 1;
        // A run of equal spans, empty ones included, is handled in one step; for example, spans
        // {2,8},{2,8},{3,8} give the rectangles (0, 2, 2×6) and (2, 3, 1×5).
        while (end < count && columns[end] == columns[x])
            ++end;
        if (!columns[x].Empty())
            region += QRect(x, columns[x].top, end - x, columns[x].bottom - columns[x].top);
        x = end;
    }
    return region;
}

} // namespace varokin
