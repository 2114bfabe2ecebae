// Where the blinking hint frames lie on the calculator window, as pixels. The logic says which
// frame is current and whether it is highlighted (calcui/logic/hints.h); this turns its shapes
// into the exact band of pixels the window paints orange and later restores from the background.
#pragma once

#include "calcui/logic/hints.h"

#include <QColor>
#include <QRegion>

class QPainter;

namespace varokin {

// The pixels of one shape, drawn as a line 3 pixels wide:
// - a rectangle: the line centred on its corner coordinates, so the buttons inside keep clear;
// - an outline: the line follows the contour of the button block that the layout places inside
//   the shape's bounds, in the gaps beside the outer buttons (a block without a full last row
//   gets the matching step), and never reaches past the bounds.
QRegion HintShapeRegion(int hint, const calcui::HintShape& shape);

// All pixels of hint's frame; empty for a hint without one (109, or outside 101..118).
QRegion HintFrameRegion(int hint);

// Orange (255, 162, 0).
QColor HintFrameColor();

// Paints the pixels of frame orange, as the highlighted phase shows them.
void PaintHintFrame(QPainter& painter, const QRegion& frame);

} // namespace varokin
