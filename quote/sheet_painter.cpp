#include "quote/sheet_painter.h"

#include "platform/qt/fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <array>
#include <cmath>
#include <memory>

namespace varokin::quote {
namespace {

int DeviceX(double x, const SheetPaintOptions& o) {
    return static_cast<int>(std::trunc(x * o.scaleX));
}

int DeviceY(double y, const SheetPaintOptions& o) {
    return static_cast<int>(std::trunc((y - o.scrollY) * o.scaleY));
}

// The sheet was laid out for faces whose characters fill the em box from its top (宋体 and 黑体
// have an ascent of 0.86 em and no extra leading). The substitute fonts have taller line boxes;
// placing the baseline by the em box keeps each text inside its 20-unit row as it was designed.
constexpr double kDesignAscent = 0.86;

// The two faces of the sheet at the options' sizes. The sheet's texts need no shaping. With it,
// digits inside Latin text get substitute glyphs that a PDF cannot map back to characters ("64 P"
// would be copied as " P").
std::array<QFont, 2> SheetFonts(const SheetPaintOptions& o) {
    std::array<QFont, 2> fonts{FaceFont(QStringLiteral("黑体"), o.titlePointSize),
                               FaceFont(QStringLiteral("宋体"), o.bodyPointSize)};
    for (QFont& font : fonts)
        font.setStyleStrategy(QFont::PreferNoShaping);
    return fonts;
}

int FontIndex(SheetFont font) {
    return font == SheetFont::Title ? 0 : 1;
}

} // namespace

int SheetTextAscent(const QFont& font, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiY() : 96.0;
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    return static_cast<int>(std::lround(kDesignAscent * pixelSize));
}

SheetTextWidth MeasureOn(const QPaintDevice* device, const SheetPaintOptions& options) {
    const std::array<QFont, 2> fonts = SheetFonts(options);
    auto metrics = std::make_shared<std::array<QFontMetricsF, 2>>(std::array<QFontMetricsF, 2>{
        QFontMetricsF(fonts[0], device), QFontMetricsF(fonts[1], device)});
    const double scale = options.scaleX > 0 ? options.scaleX : 1.0;
    return [metrics, scale](std::string_view utf8, SheetFont font) {
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        return (*metrics)[static_cast<std::size_t>(FontIndex(font))].horizontalAdvance(text) /
               scale;
    };
}

SheetPaintOptions ScreenPaint(int scrollY) {
    SheetPaintOptions o;
    o.scrollY = scrollY;
    return o;
}

SheetPaintOptions PaperPaint(double printScale) {
    SheetPaintOptions o;
    o.scaleX = printScale;
    o.scaleY = 0.9 * printScale;
    o.titlePointSize = 20;
    o.bodyPointSize = 12;
    o.penWidth = 5;
    return o;
}

double PrintScale(int deviceWidth, int windowWidth) {
    if (windowWidth <= 0)
        return 1.0;
    return static_cast<double>(deviceWidth) / windowWidth;
}

void PaintSheetPicture(QPainter& painter, const SheetPicture& picture, const SheetPaintOptions& o) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(o.penWidth > 0 ? o.penWidth : 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const SheetLine& line : picture.lines)
        painter.drawLine(DeviceX(line.x1, o), DeviceY(line.y1, o), DeviceX(line.x2, o),
                         DeviceY(line.y2, o));

    const std::array<QFont, 2> fonts = SheetFonts(o);
    // Texts are placed by their top-left corner; Qt places them by the baseline.
    int ascents[2] = {};
    for (int i = 0; i < 2; ++i)
        ascents[i] = SheetTextAscent(fonts[i], painter.device());
    int current = -1;
    for (const SheetText& text : picture.texts) {
        const int f = FontIndex(text.font);
        int ascent = ascents[f];
        if (text.scale != 1.0) {
            // A typed text shrunk to fit its cell.
            QFont font = fonts[f];
            font.setPointSizeF(font.pointSizeF() * text.scale);
            painter.setFont(font);
            ascent = SheetTextAscent(font, painter.device());
            current = -1;
        } else if (f != current) {
            painter.setFont(fonts[f]);
            current = f;
        }
        painter.drawText(
            QPoint(DeviceX(text.x, o), DeviceY(text.y, o) + ascent),
            QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())));
    }
    painter.restore();
}

SheetPicture PaintQuoteSheet(QPainter& painter, const QuoteSheetData& data, SheetFields fields,
                             const SheetPaintOptions& options, UiScript script) {
    SheetPicture picture =
        LayoutQuoteSheet(data, fields, script, MeasureOn(painter.device(), options));
    PaintSheetPicture(painter, picture, options);
    return picture;
}

QImage RenderScreenSheet(const QuoteSheetData& data, QSize clientSize, int scrollY,
                         const QColor& stripColor, SheetFields fields, UiScript script) {
    QImage image(clientSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintQuoteSheet(painter, data, fields, ScreenPaint(scrollY), script);
    const int strip = std::min(kButtonStripHeight, clientSize.height());
    painter.fillRect(0, clientSize.height() - strip, clientSize.width(), strip, stripColor);
    return image;
}

} // namespace varokin::quote
