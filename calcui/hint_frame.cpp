#include "calcui/hint_frame.h"

#include "calcui/button_layout.h"

#include <QPainter>
#include <QRect>

namespace varokin {

namespace {

// Half the gap between neighbouring buttons of a block: grown by this much the buttons of a
// block touch, and the block becomes one shape.
constexpr int kHalfGap = 2;

QRect ToQRect(const PixelRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Every rectangle of region grown by d on all sides (the region's Minkowski sum with a square).
QRegion Grown(const QRegion& region, int d) {
    QRegion grown;
    for (const QRect& r : region)
        grown += r.adjusted(-d, -d, d, d);
    return grown;
}

// region shrunk by d on all sides.
QRegion Shrunk(const QRegion& region, int d) {
    const QRect around = region.boundingRect().adjusted(-2 * d, -2 * d, 2 * d, 2 * d);
    return region - Grown(QRegion(around) - region, d);
}

QRegion RectangleBand(const calcui::HintShape& shape) {
    const QRect corners(QPoint(shape.left, shape.top), QPoint(shape.right, shape.bottom));
    const int half = calcui::kHintFrameWidth / 2;
    const QRect outer = corners.adjusted(-half, -half, half, half);
    const QRect inner = outer.adjusted(calcui::kHintFrameWidth, calcui::kHintFrameWidth,
                                       -calcui::kHintFrameWidth, -calcui::kHintFrameWidth);
    return QRegion(outer) - QRegion(inner);
}

QRegion OutlineBand(int hint, const calcui::HintShape& shape) {
    const QRect bounds(QPoint(shape.left, shape.top), QPoint(shape.right, shape.bottom));
    const PixelRect frame{shape.left, shape.top, shape.right, shape.bottom};
    QRegion block;
    for (const HintRegion& region : HintRegions()) {
        if (region.hint != hint || !(region.frame == frame))
            continue;
        for (int i = region.firstButton; i <= region.lastButton; ++i)
            if (bounds.intersects(ToQRect(ButtonRect(i))))
                block += ToQRect(ButtonRect(i)).adjusted(-kHalfGap, -kHalfGap, kHalfGap, kHalfGap);
    }
    if (block.isEmpty())
        return {};
    // Half of the line lies in the block's own half of the gaps, the rest just beyond it, so a
    // neighbour outside the block keeps a pixel of the gap.
    const int outside = calcui::kHintFrameWidth - kHalfGap;
    const QRegion band = Grown(block, outside) - Shrunk(block, kHalfGap);
    const int half = calcui::kHintFrameWidth / 2;
    return band & QRegion(bounds.adjusted(-half, -half, half, half));
}

} // namespace

QRegion HintShapeRegion(int hint, const calcui::HintShape& shape) {
    return shape.kind == calcui::HintShape::Kind::Rectangle ? RectangleBand(shape)
                                                            : OutlineBand(hint, shape);
}

QRegion HintFrameRegion(int hint) {
    QRegion frame;
    for (const calcui::HintShape& shape : calcui::HintFrame(hint))
        frame += HintShapeRegion(hint, shape);
    return frame;
}

QColor HintFrameColor() {
    return QColor(calcui::kHintFrameColor.red, calcui::kHintFrameColor.green,
                  calcui::kHintFrameColor.blue);
}

void PaintHintFrame(QPainter& painter, const QRegion& frame) {
    for (const QRect& r : frame)
        painter.fillRect(r, HintFrameColor());
}

} // namespace varokin
