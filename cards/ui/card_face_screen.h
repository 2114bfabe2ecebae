// The card face in the card view: the one call from the window into the card face painter.
#pragma once

#include "cards/card_record.h"
#include "platform/script.h"

#include <QPainter>
#include <QRect>

namespace varokin::cardui {

// Paints card's face inside box (screen variant, scale 1).
void PaintScreenCardFace(QPainter& painter, const QRect& box, const cards::CardRecord& card,
                         UiScript script);

} // namespace varokin::cardui
