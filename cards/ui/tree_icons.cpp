/*
 * Draws the tree's four 16 by 16 icons with QPainter onto white pixmaps: two folder shapes that
 * differ only by a lighter front flap, and two person shapes that differ only by colour. TreeIcons
 * builds all four once, in a function-local static on its first call, and every later call returns
 * that same array.
 */
#include "cards/ui/tree_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace varokin::cardui {
namespace {

QPixmap Canvas() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    return pixmap;
}

QIcon Folder(bool open) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(176, 128, 32), 1));
    p.setBrush(QColor(240, 196, 80));
    // The folder body, then its smaller tab above the body's top edge; the half-pixel offsets put
    // the one-pixel outline on whole pixels.
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    // An open folder gets a slanted, lighter flap drawn over the lower part of the body.
    if (open) {
        QPainterPath flap;
        flap.moveTo(3.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
        p.setBrush(QColor(252, 224, 132));
        p.drawPath(flap);
    }
    return QIcon(pixmap);
}

QIcon Person(const QColor& colour) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3, 3);
    return QIcon(pixmap);
}

} // namespace

// Index order: closed folder, open folder, the blue figure, then the orange figure.
const std::array<QIcon, 4>& TreeIcons() {
    static const std::array<QIcon, 4> icons = {
        Folder(false), Folder(true), Person(QColor(0, 0, 158)), Person(QColor(255, 167, 102))};
    return icons;
}

} // namespace varokin::cardui
