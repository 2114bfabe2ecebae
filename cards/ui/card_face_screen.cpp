/*
 * Converts a Qt widget rectangle into the card face painter's box and paints the card at scale 1
 * on the screen surface.
 */
#include "cards/ui/card_face_screen.h"

#include "cards/print/card_face.h"

namespace varokin::cardui {

void PaintScreenCardFace(QPainter& painter, const QRect& box, const cards::CardRecord& card,
                         UiScript script) {
    // QRect::right() and bottom() are inclusive (left + width - 1), so the box ends on the last
    // pixel rather than one past it.
    const cards::CardBox face{static_cast<double>(box.left()), static_cast<double>(box.top()),
                              static_cast<double>(box.right()), static_cast<double>(box.bottom())};
    cards::PaintCardFace(painter, card, face, 1.0, cards::CardSurface::Screen, script);
}

} // namespace varokin::cardui
