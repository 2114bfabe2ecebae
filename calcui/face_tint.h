// How a grid button's face shows its state before the caption is drawn on it.
#pragma once

#include "calcui/button_layout.h"
#include "calcui/logic/grid_state.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace varokin {

// Keys light up warm while pressed and sink back while unavailable; pictures and links keep
// their face in every state (links show the state by their caption colour alone).
void PaintStateTint(QPainter& painter, const QRect& area, FaceKind kind, calcui::ButtonState state);

// face with the tint of state painted over it: the background a caption is read against.
QImage FaceInState(const QImage& face, FaceKind kind, calcui::ButtonState state);

} // namespace varokin
