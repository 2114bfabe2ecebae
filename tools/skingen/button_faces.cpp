// The faces of the 17 grid button styles. Keys share one shape language (rounded, soft
// gradient, glossy top) and differ by colour family: blue for job choices, indigo for the
// product forms, graphite for the keypad, teal for commands, copper for the price commands.
#include "calcui/button_layout.h"
#include "paint_kit.h"
#include "skins.h"

#include <QPainter>
#include <string>

namespace skin {

namespace {

using varokin::FaceKind;
using varokin::FaceStyle;

// Maps style 1, style 8, styles 9 to 11 and style 12 to their own palettes; any other number,
// including one not in the style list, falls to the choice palette.
const KeyColors& KeyColorsOf(int style) {
    switch (style) {
    case 1:
        return palette::kForm;
    case 8:
        return palette::kKeypad;
    case 9:
    case 10:
    case 11:
        return palette::kCommand;
    case 12:
        return palette::kCopper;
    default:
        return palette::kChoice;
    }
}

// The corner radius grows with key size: 22 high or less gives 4 and 44 high or more gives 9. In
// between, keys up to 42 wide get 6 and wider ones 7, so a key 30 wide and 40 high gets 6.
qreal KeyRadius(const FaceStyle& style) {
    if (style.height <= 22)
        return 4;
    if (style.height >= 44)
        return 9;
    return style.width <= 42 ? 6 : 7;
}

QImage Lock(bool open) {
    QImage canvas = Canvas(20, 20);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // Shackle: closed it enters the body on both sides, open it is lifted and swung aside.
    QPen shackle(QColor(214, 222, 234), 2.4);
    shackle.setCapStyle(Qt::FlatCap);
    p.setPen(shackle);
    QPainterPath arc;
    // The open shackle's arc box sits one pixel higher, and both of its legs end above the body
    // top at y 9, while the closed legs reach y 10.
    if (open) {
        arc.moveTo(5.5, 8.0);
        arc.lineTo(5.5, 5.5);
        arc.arcTo(QRectF(5.5, 1.2, 9.0, 9.0), 180, -180);
        arc.lineTo(14.5, 6.5);
    } else {
        arc.moveTo(5.5, 10.0);
        arc.lineTo(5.5, 6.5);
        arc.arcTo(QRectF(5.5, 2.2, 9.0, 9.0), 180, -180);
        arc.lineTo(14.5, 10.0);
    }
    // The shackle is painted before the body, so the body covers the ends of its legs.
    p.drawPath(arc);
    const QRectF body(2.5, 9.0, 15.0, 10.0);
    QLinearGradient fill(0, body.top(), 0, body.bottom());
    if (open) {
        fill.setColorAt(0, QColor(136, 222, 156));
        fill.setColorAt(1, QColor(52, 150, 86));
    } else {
        fill.setColorAt(0, QColor(255, 212, 110));
        fill.setColorAt(1, QColor(206, 140, 36));
    }
    p.setPen(QPen(open ? QColor(20, 70, 36) : QColor(96, 58, 6), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(open ? QColor(16, 60, 30) : QColor(80, 46, 4));
    // The keyhole is a dot with a short bar below it, drawn in a darker shade of the body colour.
    p.drawEllipse(QPointF(10, 13), 1.6, 1.6);
    p.drawRect(QRectF(9.4, 13.5, 1.2, 3.0));
    return FlattenShape(canvas, palette::kWellHeader, palette::kOutside);
}

QImage WindowButton(bool close) {
    QImage canvas = Canvas(26, 22);
    // The close face, used for style 16, is a red key with a cross; the other, used for style 15,
    // is a slate key with one horizontal bar.
    const KeyColors colors = close ? KeyColors{{232, 98, 82}, {178, 46, 40}, {92, 18, 14}}
                                   : KeyColors{{84, 100, 128}, {50, 62, 82}, {12, 16, 24}};
    PaintKey(canvas, colors, 5);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(250, 250, 250), 2.0);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (close) {
        p.drawLine(QPointF(9, 7), QPointF(17, 15));
        p.drawLine(QPointF(17, 7), QPointF(9, 15));
    } else {
        p.drawLine(QPointF(8.5, 14), QPointF(17.5, 14));
    }
    return FlattenShape(canvas, palette::kTitleBand, palette::kOutside);
}

QImage CardManagerButton(const FaceStyle& style) {
    QImage canvas = Canvas(style.width, style.height);
    PaintKey(canvas, {{255, 218, 128}, {230, 156, 52}, {118, 70, 8}}, 9);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // Two business cards, the front one with a portrait and text lines.
    const auto card = [&](QRectF r, const QColor& paper) {
        p.setPen(QPen(QColor(60, 44, 20), 1));
        p.setBrush(paper);
        p.drawRoundedRect(r, 2, 2);
    };
    // The back card is drawn first, 5 px up and right of the front one, so the front card overlaps
    // it.
    card(QRectF(20.5, 9.5, 27, 17), QColor(236, 240, 248));
    card(QRectF(15.5, 14.5, 27, 17), QColor(255, 255, 252));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 74, 138));
    p.drawEllipse(QPointF(22, 21), 2.6, 2.6);
    p.drawRoundedRect(QRectF(18.2, 24.2, 7.6, 4.6), 2, 2);
    p.setBrush(QColor(120, 134, 160));
    p.drawRect(QRectF(28, 19, 11, 1.6));
    p.drawRect(QRectF(28, 23, 9, 1.6));
    p.drawRect(QRectF(28, 27, 10, 1.6));
    p.setPen(QColor(34, 40, 62));
    p.setFont(PixelFont(QStringLiteral("黑体"), 18));
    // The label fills the space from x 52 to 6 px short of the right edge, centred vertically.
    p.drawText(QRectF(52, 0, style.width - 58, style.height), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("名片管理"));
    return FlattenShape(canvas, palette::kBrandBottom, palette::kOutside);
}

QImage Link(const FaceStyle& style) {
    // The links sit on the title band as plain text; the face is the band itself.
    QImage canvas = Canvas(style.width, style.height);
    canvas.fill(palette::kTitleBand);
    return FlattenShape(canvas, palette::kTitleBand, palette::kOutside);
}

QImage Key(const FaceStyle& style) {
    QImage canvas = Canvas(style.width, style.height);
    // Every ordinary key is a rounded key in its palette and radius, flattened against the well
    // floor colour.
    PaintKey(canvas, KeyColorsOf(style.number), KeyRadius(style));
    return FlattenShape(canvas, palette::kWell, palette::kOutside);
}

} // namespace

// Writes one bitmap per style, named by its number, so style 5 gives 5.bmp. Style 13 also writes
// 13o.bmp for the open lock before the closed lock becomes its main face.
void DrawButtonFaces(const std::filesystem::path& res) {
    for (const FaceStyle& style : varokin::FaceStyles()) {
        QImage face;
        switch (style.number) {
        case 13:
            Save(Lock(true), res / (std::to_string(style.number) + "o.bmp"));
            face = Lock(false);
            break;
        case 14:
            face = Link(style);
            break;
        case 15:
        case 16:
            face = WindowButton(style.number == 16);
            break;
        case 17:
            face = CardManagerButton(style);
            break;
        default:
            face = Key(style);
            break;
        }
        Save(face, res / (std::to_string(style.number) + ".bmp"));
    }
}

// Builds the 64x64 program icon as a PNG: a form-palette key with radius 14, a large V, and four
// ink dots 10 px apart on y 53, from x 17 to 47.
void DrawProgramIcon(const std::filesystem::path& res) {
    QImage icon = Canvas(64, 64);
    PaintKey(icon, palette::kForm, 14);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(255, 255, 255));
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 40, true));
    p.drawText(QRectF(0, -2, 64, 60), Qt::AlignCenter, QStringLiteral("V"));
    const QColor inks[4] = {{0, 174, 239}, {236, 0, 140}, {255, 222, 0}, {30, 30, 30}};
    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(inks[k]);
        p.drawEllipse(QPointF(17 + 10 * k, 53), 4.2, 4.2);
    }
    Save(icon, res / "varokin.png");
}

} // namespace skin
