// res/back.bmp: a dark device body with a title band, a pale display screen, a brand panel and
// recessed wells that hold the button blocks. Everything outside the rounded outline is white,
// so the window's outline rule cuts it away; every body column starts with a dark pixel.
#include "calcui/button_layout.h"
#include "paint_kit.h"
#include "skins.h"

#include <QPainter>

namespace skin {

namespace {

using varokin::kBackHeight;
using varokin::kBackWidth;

// A recessed well: dark rim at the top and sides, a light rim at the bottom, flat floor.
void Well(QPainter& p, const QRectF& r, qreal radius, qreal headerBottom = 0) {
    p.fillPath(RoundedRect(r, radius), palette::kGrooveLight);
    p.fillPath(RoundedRect(r.adjusted(0, 0, 0, -1), radius), palette::kGrooveDark);
    const QPainterPath floor = RoundedRect(r.adjusted(1, 1.5, -1, -1), radius - 1);
    p.fillPath(floor, palette::kWell);
    if (headerBottom > r.top()) {
        p.save();
        p.setClipPath(floor);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), headerBottom - r.top()),
                   palette::kWellHeader);
        p.fillRect(QRectF(r.left(), headerBottom - 1, r.width(), 1), palette::kGrooveDark);
        p.restore();
    }
}

// A groove line inside a well: dark above/left, light below/right.
void Groove(QPainter& p, QPointF from, QPointF to) {
    const bool horizontal = from.y() == to.y();
    p.setPen(QPen(palette::kGrooveDark, 1));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(62, 78, 104), 1));
    const QPointF step = horizontal ? QPointF(0, 1) : QPointF(1, 0);
    p.drawLine(from + step, to + step);
}

void Body(QImage& back) {
    QPainter p(&back);
    // The silhouette is drawn without smoothing: the window's region is one bit deep anyway,
    // and no half-light pixel may sit on top of a column.
    const QPainterPath body = RoundedRect(QRectF(0, 0, kBackWidth, kBackHeight), 16);
    QLinearGradient fill(0, 0, 0, kBackHeight);
    fill.setColorAt(0.0, palette::kBodyTop);
    fill.setColorAt(1.0, palette::kBodyBottom);
    p.fillPath(body, fill);

    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(body);
    // A faint diagonal brushed texture, regular so the output stays deterministic.
    p.setPen(QPen(QColor(255, 255, 255, 5), 1));
    for (int x = -kBackHeight; x < kBackWidth; x += 4)
        p.drawLine(QPointF(x, kBackHeight), QPointF(x + kBackHeight, 0));
    p.setPen(QPen(QColor(104, 124, 156, 110), 1));
    p.drawPath(RoundedRect(QRectF(1.5, 1.5, kBackWidth - 3, kBackHeight - 3), 14.5));
    p.setPen(QPen(palette::kBodyEdge, 1));
    p.drawPath(RoundedRect(QRectF(0.5, 0.5, kBackWidth - 1, kBackHeight - 1), 15.5));
}

void TitleBand(QPainter& p) {
    p.fillRect(QRectF(2, 2, kBackWidth - 4, 27), palette::kTitleBand);
    p.fillRect(QRectF(2, 29, kBackWidth - 4, 1), palette::kGrooveDark);
    p.fillRect(QRectF(2, 30, kBackWidth - 4, 1), QColor(58, 72, 96));

    // Registration mark and the name.
    p.setPen(QPen(QColor(120, 180, 240), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 15.5), 6.5, 6.5);
    p.drawLine(QPointF(14, 15.5), QPointF(34, 15.5));
    p.drawLine(QPointF(24, 5.5), QPointF(24, 25.5));
    p.setPen(QColor(240, 244, 250));
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 17, true));
    p.drawText(QPointF(40, 22), QStringLiteral("Varokin"));
    QFont small = PixelFont(QStringLiteral("Noto Sans"), 10);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(small);
    p.setPen(QColor(128, 150, 186));
    p.drawText(QPointF(124, 21), QStringLiteral("PRINT PRICING"));

    // Thin separators between the web links.
    p.setPen(QPen(QColor(64, 78, 102), 1));
    for (int k = 1; k < 8; ++k) {
        const qreal x = 290 + 64 * k - 1.5;
        p.drawLine(QPointF(x, 9), QPointF(x, 21));
    }
}

void Display(QPainter& p) {
    const QRectF bezel(32, 32, 745, 138);
    p.fillPath(RoundedRect(bezel.adjusted(0, 0, 0, 1), 10), QColor(76, 94, 122));
    p.fillPath(RoundedRect(bezel, 10), QColor(9, 12, 19));
    const QRectF screen = bezel.adjusted(3, 3, -3, -3);
    const QPainterPath screenPath = RoundedRect(screen, 7);
    QLinearGradient glass(0, screen.top(), 0, screen.bottom());
    glass.setColorAt(0.0, QColor(230, 239, 224));
    glass.setColorAt(1.0, QColor(200, 216, 196));
    p.fillPath(screenPath, glass);
    p.save();
    p.setClipPath(screenPath);
    // A soft reflection over the top and a shadow under the bezel's upper edge.
    QLinearGradient shine(0, screen.top(), 0, screen.top() + 50);
    shine.setColorAt(0.0, QColor(255, 255, 255, 70));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), 50), shine);
    QLinearGradient shade(0, screen.top(), 0, screen.top() + 5);
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), 5), shade);
    p.restore();
}

void BrandPanel(QPainter& p) {
    const QRectF panel(790, 36, 192, 162);
    p.fillPath(RoundedRect(panel.adjusted(0, 0, 0, 1), 10), QColor(70, 90, 124));
    const QPainterPath shape = RoundedRect(panel, 10);
    QLinearGradient fill(0, panel.top(), 0, 146);
    fill.setColorAt(0.0, QColor(46, 88, 152));
    fill.setColorAt(1.0, palette::kBrandBottom);
    p.fillPath(shape, fill);
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(panel.left(), 146, panel.width(), panel.bottom() - 146),
               palette::kBrandBottom);
    p.restore();

    p.setPen(QColor(250, 252, 255));
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 30, true));
    p.drawText(QRectF(panel.left(), 46, panel.width(), 44), Qt::AlignCenter,
               QStringLiteral("Varokin"));
    // Four overlapping process inks.
    const QColor inks[4] = {
        {0, 174, 239, 220}, {236, 0, 140, 210}, {255, 222, 0, 220}, {20, 20, 20, 220}};
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 4; ++k) {
        p.setBrush(inks[k]);
        p.drawEllipse(QPointF(859 + 18 * k, 106), 9, 9);
    }
    QFont tag = PixelFont(QStringLiteral("Noto Sans"), 10);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(tag);
    p.setPen(QColor(170, 198, 240));
    p.drawText(QRectF(panel.left(), 120, panel.width(), 18), Qt::AlignCenter,
               QStringLiteral("PRINT · PRICE · QUOTE"));
}

void Wells(QPainter& p) {
    Well(p, QRectF(67, 207, 477, 63), 9);        // product forms
    Well(p, QRectF(588, 208, 179, 137), 9);      // size standards and folios
    Well(p, QRectF(140, 280, 334, 46), 9);       // services
    Well(p, QRectF(37, 330, 177, 278), 9, 356);  // single sheet
    Well(p, QRectF(218, 330, 176, 281), 9, 356); // cover
    Well(p, QRectF(407, 330, 169, 278), 9, 356); // inner pages
    Groove(p, QPointF(408, 439.5), QPointF(575, 439.5));
    Groove(p, QPointF(408, 524.5), QPointF(575, 524.5));
    Groove(p, QPointF(408, 566.5), QPointF(575, 566.5));
    Groove(p, QPointF(490.5, 440), QPointF(490.5, 566));
    Well(p, QRectF(590, 355, 177, 253), 9); // paper
    Groove(p, QPointF(591, 400.5), QPointF(766, 400.5));
    Groove(p, QPointF(591, 521.5), QPointF(766, 521.5));
    Well(p, QRectF(408, 617, 170, 59), 9); // run and calculate
    Groove(p, QPointF(491.5, 618), QPointF(491.5, 675));
    Well(p, QRectF(799, 206, 182, 90), 9);       // totals and quote commands
    Well(p, QRectF(799, 336, 182, 274), 9, 366); // price commands and keypad
    Groove(p, QPointF(800, 437.5), QPointF(980, 437.5));
    Well(p, QRectF(799, 617, 182, 59), 9); // clear and history
}

// A printer's colour control bar: process inks, their tints and grey steps, between two
// registration marks, in the well at the bottom left.
void ColourBar(QPainter& p) {
    Well(p, QRectF(37, 617, 364, 59), 9);
    const QColor inks[4] = {{0, 160, 220}, {214, 0, 124}, {240, 206, 0}, {24, 24, 24}};
    const qreal top = 636;
    const qreal size = 20;
    qreal x = 74;
    for (const QColor& ink : inks) {
        for (int tint : {100, 60, 30}) {
            QColor c = ink;
            const qreal t = tint / 100.0;
            c.setRgbF(1 - t * (1 - ink.redF()), 1 - t * (1 - ink.greenF()),
                      1 - t * (1 - ink.blueF()));
            c.setAlpha(215);
            p.fillRect(QRectF(x, top, size, size), c);
            x += size + 2;
        }
        x += 4;
    }
    const auto registration = [&](QPointF c) {
        p.setPen(QPen(QColor(150, 170, 200), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8, 8);
        p.drawEllipse(c, 3.5, 3.5);
        p.drawLine(c - QPointF(12, 0), c + QPointF(12, 0));
        p.drawLine(c - QPointF(0, 12), c + QPointF(0, 12));
    };
    registration(QPointF(56, 646));
    registration(QPointF(382, 646));
}

// A grey step wedge from paper white to solid black, in the well under the paper block.
void GreyWedge(QPainter& p) {
    Well(p, QRectF(590, 617, 177, 59), 9);
    const int steps = 11;
    const qreal width = 13;
    for (int k = 0; k < steps; ++k) {
        const int v = 236 - k * 216 / (steps - 1);
        p.fillRect(QRectF(606 + k * (width + 1), 636, width, 20), QColor(v, v, v, 220));
    }
}

// Soft shadows under the keys so that they seem to stand on the well floor.
void KeyShadows(QPainter& p) {
    for (const varokin::ButtonPlace& place : varokin::GridLayout()) {
        const varokin::FaceStyle& style = varokin::FaceStyleByNumber(place.style);
        if (style.kind == varokin::FaceKind::Link || place.style == 13)
            continue;
        const QRectF r(place.x, place.y, style.width, style.height);
        for (int k = 3; k >= 1; --k) {
            p.fillPath(RoundedRect(r.adjusted(-k + 1, k, k - 1, k), 7 + k),
                       QColor(0, 0, 0, 34 - 8 * k));
        }
    }
}

} // namespace

void DrawCalculatorBack(const std::filesystem::path& res) {
    QImage back(kBackWidth, kBackHeight, QImage::Format_RGB32);
    back.fill(palette::kOutside);
    Body(back);
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(RoundedRect(QRectF(2, 2, kBackWidth - 4, kBackHeight - 4), 14));
        TitleBand(p);
        Display(p);
        BrandPanel(p);
        Wells(p);
        ColourBar(p);
        GreyWedge(p);
        KeyShadows(p);
    }
    Save(back, res / "back.bmp");
}

} // namespace skin
