/*
 * Keeps a non-owning pointer to one card, the memo flag and the script, and repaints on SetCard.
 * paintEvent clears and frames the view, then, only when a card is set, draws the card box, its
 * shadow and the face via PaintScreenCardFace. When the memo is open, it then blanks the strip
 * under the box.
 */
#include "cards/ui/card_view.h"

#include "cards/ui/card_face_screen.h"

#include <QPainter>

namespace varokin::cardui {
namespace {

const QColor kFrameColor(172, 169, 153);

} // namespace

CCardView::CCardView(QWidget* parent) : QWidget(parent) {
    resize(kPanelWidth, kPanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCardView::SetCard(const cards::CardRecord* card, bool memoShown, UiScript script) {
    m_card = card;
    m_memoShown = memoShown;
    m_script = script;
    update();
}

void CCardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(kFrameColor, 1));
    p.drawRect(QRect(QPoint(0, 0), QPoint(539, 382)));
    if (!m_card)
        return;
    const QRect box = kCardBox;
    p.setPen(QPen(kFrameColor, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    // A two-pixel shadow along the right and bottom edges.
    QPen shadow(Qt::black, 2);
    shadow.setCapStyle(Qt::FlatCap);
    p.setPen(shadow);
    // With kCardBox from (90,40) to (450,283), the shadow runs down x = 453 from y = 43 to 285,
    // then left along y = 285 to x = 94. The gap at the top and left leaves the shadow offset from
    // the box.
    p.drawLine(QPoint(box.right() + 3, box.top() + 3), QPoint(box.right() + 3, box.bottom() + 2));
    p.drawLine(QPoint(box.right() + 3, box.bottom() + 2), QPoint(box.left() + 4, box.bottom() + 2));
    PaintScreenCardFace(p, box, *m_card, m_script);
    // The strip spans (90,287) to (454,373), which clears the shadow line at y = 285.
    if (m_memoShown)
        p.fillRect(
            QRect(QPoint(box.left(), box.bottom() + 4), QPoint(box.right() + 4, box.bottom() + 90)),
            Qt::white);
}

} // namespace varokin::cardui
