/*
 * Provides the pixel helpers that the skin drawers share. Canvas gives an empty, fully transparent
 * premultiplied image, and PaintKey draws a gradient rounded key onto it. FlattenShape or
 * FlattenOnGround then blend that picture over an opaque ground colour into an RGB32 image, which
 * Save writes out. Over does the per-channel alpha blend with rounding. FlattenShape also gives
 * the outside colour to each column's transparent ends, and lifts pure white to 254 so that no
 * inside pixel matches the outside.
 */
#include "paint_kit.h"

#include "platform/qt/fonts.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace skin {

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// Reads top as straight, not premultiplied, alpha, because callers convert to ARGB32 first; e.g. a
// channel of 200 at alpha 128 over a ground of 0 gives (25600 + 0 + 127) / 255 = 100.
QRgb Over(QRgb top, const QColor& ground) {
    const int a = qAlpha(top);
    const auto mix = [a](int channel, int groundChannel) {
        return (channel * a + groundChannel * (255 - a) + 127) / 255;
    };
    return qRgb(mix(qRed(top), ground.red()), mix(qGreen(top), ground.green()),
                mix(qBlue(top), ground.blue()));
}

// Pure white stays reserved for the outside, so an inside pixel of exactly FFFFFF becomes (254,
// 254, 254); the mask ignores the alpha byte.
QRgb NotWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF ? qRgb(254, 254, 254) : pixel;
}

} // namespace

QImage FlattenShape(const QImage& shape, const QColor& ground, const QColor& outside) {
    // Converting to ARGB32 unpremultiplies the canvas so that Over's straight-alpha formula holds.
    const QImage src = shape.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(outside);
    for (int x = 0; x < src.width(); ++x) {
        // A fully transparent column leaves top at the height; bottom then starts below top, the
        // fill loop runs zero times and the whole column stays outside. Transparent pixels between
        // top and bottom blend to the plain ground colour.
        int top = 0;
        while (top < src.height() && qAlpha(src.pixel(x, top)) == 0)
            ++top;
        int bottom = src.height() - 1;
        while (bottom >= top && qAlpha(src.pixel(x, bottom)) == 0)
            --bottom;
        for (int y = top; y <= bottom; ++y)
            out.setPixel(x, y, NotWhite(Over(src.pixel(x, y), ground)));
    }
    return out;
}

QImage FlattenOnGround(const QImage& picture, const QColor& ground) {
    // There is no outside colour here: every pixel is blended, so fully transparent ones become
    // exactly the ground.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(x, y, Over(src.pixel(x, y), ground));
    return out;
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void PaintKey(QImage& canvas, const KeyColors& colors, qreal radius) {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0, 0, canvas.width(), canvas.height());
    const QPainterPath body = RoundedRect(outer, radius);

    QLinearGradient fill(0, 0, 0, canvas.height());
    fill.setColorAt(0.0, colors.top);
    fill.setColorAt(1.0, colors.bottom);
    p.fillPath(body, fill);

    // Gloss on the upper half, fading out towards the middle.
    p.save();
    // The clip keeps the gloss and the inner lines inside the rounded body, and save/restore
    // removes it again so the rim below is drawn unclipped.
    p.setClipPath(body);
    QLinearGradient gloss(0, 0, 0, canvas.height() * 0.55);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 56));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, canvas.width(), canvas.height() * 0.55), gloss);
    // A thin bright line just inside the top edge, and a darker one at the bottom.
    p.setPen(QPen(QColor(255, 255, 255, 92), 1));
    // Insetting by 1.5 puts the 1-pixel line on pixel centres, which keeps it crisp, and the
    // radius shrinks by the same amount to stay concentric.
    p.drawPath(RoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5));
    p.setPen(QPen(QColor(0, 0, 0, 46), 2));
    p.drawLine(QPointF(radius, canvas.height() - 1.5),
               QPointF(canvas.width() - radius, canvas.height() - 1.5));
    p.restore();

    // The rim is drawn last so it sits on top of the gloss and the highlight lines.
    p.setPen(QPen(colors.rim, 1));
    p.drawPath(RoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
}

void Save(const QImage& image, const std::filesystem::path& path) {
    const bool png = path.extension() == ".png";
    // Any non-PNG path is converted to RGB888, so BMPs come out 24-bit with no alpha; PNGs keep
    // their format.
    const QImage out = png ? image : image.convertToFormat(QImage::Format_RGB888);
    if (!out.save(QString::fromStdString(path.string()), png ? "PNG" : "BMP")) {
        std::fprintf(stderr, "varokin-skingen: cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
}

QFont PixelFont(const QString& faceName, int pixels, bool bold) {
    // setPixelSize replaces the point size of 10 given to FaceFont, so only the pixel size counts.
    QFont font = varokin::FaceFont(faceName, 10, bold);
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace skin
