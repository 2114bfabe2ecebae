// The outline rules that cut the calculator window and its buttons out of their bitmaps.
// Both work column by column: pixels are removed from the top down and from the bottom up,
// each scan stopping at the first pixel that does not qualify.
#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace varokin {

// The pixels kept in one column: rows top..bottom-1; the column is empty when top == bottom.
struct ColumnSpan {
    int top = 0;
    int bottom = 0;

    bool Empty() const { return top >= bottom; }
    friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};

// The colour as the 24-bit number blue * 65536 + green * 256 + red.
std::uint32_t ColorValue(QRgb pixel);

// Calculator window: from the top, pixels whose colour value is at least 0x969697 (9868951)
// are removed; from the bottom, pure white pixels. One span per column; a null image gives none.
std::vector<ColumnSpan> WindowOutlineColumns(const QImage& image);

// Grid button: pure white pixels removed from the top down and from the bottom up.
std::vector<ColumnSpan> ButtonOutlineColumns(const QImage& image);

// The union of the columns' kept pixels, at offset (0, 0). Neighbouring columns with the same
// span become one rectangle, so a plain shape costs a handful of rectangles.
QRegion RegionFromColumns(const std::vector<ColumnSpan>& columns);

} // namespace varokin
