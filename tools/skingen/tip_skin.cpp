// res/clew.bmp: the first-run tip. The tip dialog takes the picture's size and paints it at
// (40, 30); it blinks a frame around (106, 104)-(255, 182) of the dialog, so the picture shows
// the price panel (the place to set prices first) at (66, 74)-(215, 152) of the bitmap. The
// right and lower parts stay calm for the tip's text, check box and button.
#include "calcui/button_layout.h"
#include "paint_kit.h"
#include "skins.h"

#include <QPainter>
#include <cmath>

namespace skin {

void DrawTipPicture(const std::filesystem::path& res) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 300;
    QImage tip(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&tip);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, 0, kHeight);
    paper.setColorAt(0, QColor(252, 253, 255));
    paper.setColorAt(1, QColor(230, 238, 248));
    p.fillRect(tip.rect(), paper);

    // A light bulb in the corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 90));
    p.drawEllipse(QPointF(30, 28), 13, 13);
    p.setBrush(QColor(150, 160, 176));
    p.drawRoundedRect(QRectF(24, 40, 12, 8), 2, 2);
    p.setPen(QPen(QColor(255, 190, 40), 2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 5; ++k) {
        const qreal a = (200 + 35 * k) * 3.14159265 / 180.0;
        p.drawLine(QPointF(30 + 17 * std::cos(a), 28 + 17 * std::sin(a)),
                   QPointF(30 + 22 * std::cos(a), 28 + 22 * std::sin(a)));
    }

    // The price panel in miniature: a dark well, a caption strip with the lock, copper chips.
    const QRectF panel(66, 74, 149, 78);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(panel.translated(0, 3), 8, 8);
    p.setBrush(palette::kWell);
    p.drawRoundedRect(panel, 8, 8);
    p.setBrush(palette::kWellHeader);
    p.drawRoundedRect(QRectF(panel.left(), panel.top(), panel.width(), 20), 8, 8);
    p.fillRect(QRectF(panel.left(), panel.top() + 12, panel.width(), 8), palette::kWellHeader);
    p.setBrush(QColor(255, 206, 100));
    p.drawRoundedRect(QRectF(panel.left() + 72, panel.top() + 6, 9, 8), 1.5, 1.5);
    p.setPen(QPen(QColor(214, 222, 234), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(panel.left() + 73.5, panel.top() + 2, 6, 8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 232, 242, 200));
    p.drawRoundedRect(QRectF(panel.left() + 10, panel.top() + 8, 50, 5), 2, 2);
    p.drawRoundedRect(QRectF(panel.left() + 88, panel.top() + 8, 44, 5), 2, 2);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF chip(panel.left() + 8 + 46 * col, panel.top() + 26 + 17 * row, 41, 13);
            QLinearGradient copper(0, chip.top(), 0, chip.bottom());
            copper.setColorAt(0, palette::kCopper.top);
            copper.setColorAt(1, palette::kCopper.bottom);
            p.setBrush(copper);
            p.drawRoundedRect(chip, 3, 3);
        }
    }

    // A pointing hand at the panel.
    p.setPen(QPen(QColor(40, 52, 72), 1.4));
    p.setBrush(QColor(255, 255, 255));
    QPainterPath arrow;
    arrow.moveTo(232, 170);
    arrow.lineTo(212, 150);
    arrow.lineTo(214, 164);
    arrow.lineTo(206, 166);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.end();
    Save(tip, res / "clew.bmp");
}

} // namespace skin
