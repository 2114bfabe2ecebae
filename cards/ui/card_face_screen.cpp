#include "cards/ui/card_face_screen.h"

namespace varokin::cardui {

void PaintScreenCardFace(QPainter& painter, const QRect& box, const cards::CardRecord& card,
                         UiScript script) {
    // The face painter of the print module draws here once it is linked in.
    (void)painter;
    (void)box;
    (void)card;
    (void)script;
}

} // namespace varokin::cardui
