// res/ba.bmp (748 x 535) and the card manager's button kinds res/b1.bmp .. res/b7.bmp. The card
// manager's outline rule is the reverse of the calculator's: dark pixels (colour value at most
// 9868949) around the body are cut away, so the corners are black and every body column
// starts and ends with a light rim.
#include "paint_kit.h"
#include "skins.h"

#include <QPainter>
#include <string>

namespace skin {

namespace {

constexpr int kWidth = 748;
constexpr int kHeight = 535;
const QColor kCardBody{228, 234, 243};
const QColor kCardRim{182, 196, 218};
const QColor kHeaderTop{52, 96, 164};
const QColor kHeaderBottom{34, 66, 122};
const QColor kBottomBand{210, 219, 232};

struct SkinButtonKind {
    int number;
    int width;
    int height;
    QColor ground; // the background around the button's position
};

// b1 search (108, 66), b2 short commands, b3 four-character commands, b4 long commands,
// b5 spare, b6 close (700, 25) on the header, b7 tree mode (40, 457).
const SkinButtonKind kKinds[] = {
    {1, 32, 22, kCardBody},    {2, 54, 26, kBottomBand}, {3, 66, 26, kBottomBand},
    {4, 116, 26, kBottomBand}, {5, 66, 26, kBottomBand}, {6, 24, 24, kHeaderBottom},
    {7, 100, 26, kBottomBand},
};

QImage SkinButton(const SkinButtonKind& kind) {
    QImage canvas = Canvas(kind.width, kind.height);
    if (kind.number == 6) {
        PaintKey(canvas, {{232, 98, 82}, {178, 46, 40}, {92, 18, 14}}, 5);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(250, 250, 250), 2.0);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    } else {
        // Light buttons: the card manager draws a dark 宋体 caption on them.
        const KeyColors light = kind.number == 5
                                    ? KeyColors{{255, 238, 196}, {240, 204, 130}, {150, 112, 40}}
                                    : KeyColors{{252, 253, 255}, {214, 224, 240}, {120, 140, 172}};
        PaintKey(canvas, light, 5);
    }
    return FlattenOnGround(canvas, kind.ground);
}

QImage Background() {
    QImage back(kWidth, kHeight, QImage::Format_RGB32);
    back.fill(QColor(0, 0, 0));
    QPainter p(&back);
    const QPainterPath body = RoundedRect(QRectF(0, 0, kWidth, kHeight), 14);
    p.fillPath(body, kCardRim);
    p.fillPath(RoundedRect(QRectF(1, 1, kWidth - 2, kHeight - 2), 13), kCardBody);

    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(RoundedRect(QRectF(1, 1, kWidth - 2, kHeight - 2), 13));
    QLinearGradient header(0, 0, 0, 56);
    header.setColorAt(0, kHeaderTop);
    header.setColorAt(1, kHeaderBottom);
    p.fillRect(QRectF(0, 0, kWidth, 56), header);
    p.fillRect(QRectF(0, 56, kWidth, 1), QColor(20, 40, 80));

    // Card icon and name on the header.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.4));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(20.5, 16.5, 30, 20), 3, 3);
    p.drawEllipse(QPointF(29, 25), 3, 3);
    p.drawLine(QPointF(36, 23), QPointF(46, 23));
    p.drawLine(QPointF(36, 28), QPointF(44, 28));
    p.setPen(QColor(250, 252, 255));
    p.setFont(PixelFont(QStringLiteral("Noto Sans"), 18, true));
    p.drawText(QPointF(60, 33), QStringLiteral("Varokin Cards"));

    // Left pane (search box and group tree), right pane (card view / list), bottom band.
    const auto pane = [&](const QRectF& r) {
        p.setPen(QPen(QColor(150, 166, 192), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(r, 4, 4);
    };
    pane(QRectF(12.5, 62.5, 131, 386));
    pane(QRectF(148.5, 66.5, 543, 388));
    p.fillRect(QRectF(0, 455, kWidth, 84), kBottomBand);
    p.fillRect(QRectF(0, 455, kWidth, 1), QColor(176, 190, 212));
    // A column of soft dots along the right edge as an accent.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
        p.setBrush(QColor(52, 96, 164, 40 + 30 * k));
        p.drawEllipse(QPointF(718, 110 + 36 * k), 6, 6);
    }
    return back;
}

} // namespace

void DrawCardManager(const std::filesystem::path& res) {
    Save(Background(), res / "ba.bmp");
    for (const SkinButtonKind& kind : kKinds)
        Save(SkinButton(kind), res / ("b" + std::to_string(kind.number) + ".bmp"));
}

} // namespace skin
