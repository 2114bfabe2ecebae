// Shared drawing helpers and the palette of the skin.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <filesystem>

namespace skin {

// A key colour family: gradient from top to bottom and the rim around it.
struct KeyColors {
    QColor top;
    QColor bottom;
    QColor rim;
};

namespace palette {
inline const QColor kOutside{255, 255, 255}; // around the calculator's outline
inline const QColor kBodyTop{44, 56, 76};
inline const QColor kBodyBottom{26, 33, 46};
inline const QColor kBodyEdge{12, 17, 26};
inline const QColor kTitleBand{22, 29, 42};  // ground of links and window buttons
inline const QColor kWell{40, 53, 73};       // ground of every button block
inline const QColor kWellHeader{31, 42, 59}; // caption strips above blocks
inline const QColor kGrooveDark{16, 22, 32};
inline const QColor kGrooveLight{72, 90, 118};
inline const QColor kBrandBottom{24, 46, 86}; // ground of the card manager button

inline const KeyColors kChoice{{69, 118, 174}, {34, 79, 134}, {18, 42, 80}};
inline const KeyColors kForm{{79, 103, 182}, {43, 64, 144}, {22, 32, 92}};
inline const KeyColors kKeypad{{105, 113, 126}, {64, 72, 85}, {30, 36, 46}};
inline const KeyColors kCommand{{38, 136, 120}, {16, 92, 80}, {8, 54, 46}};
inline const KeyColors kCopper{{144, 105, 66}, {100, 69, 39}, {58, 38, 18}};
} // namespace palette

// An empty, fully transparent picture to draw a shape on.
QImage Canvas(int width, int height);

// Flattens a shape drawn on a transparent canvas for the column outline rules: per column,
// everything above the first and below the last painted pixel becomes outside (pure white);
// between them the shape is laid over ground, so soft edges and holes blend with the surface
// the button sits on. No pixel of the shape ends up pure white.
QImage FlattenShape(const QImage& shape, const QColor& ground, const QColor& outside);

// Lays picture over ground everywhere (for skin buttons that are not cut to a shape).
QImage FlattenOnGround(const QImage& picture, const QColor& ground);

// A rounded rectangle path on pixel edges (for crisp 1-pixel lines use the half offsets).
QPainterPath RoundedRect(const QRectF& rect, qreal radius);

// Draws a rounded key into a canvas of its size: gradient body, rim, top highlight, gloss.
void PaintKey(QImage& canvas, const KeyColors& colors, qreal radius);

// Writes a 24-bit BMP (or PNG by extension); exits the program with a message on failure.
void Save(const QImage& image, const std::filesystem::path& path);

// A font by Windows face name at a pixel size.
QFont PixelFont(const QString& faceName, int pixels, bool bold = false);

} // namespace skin
