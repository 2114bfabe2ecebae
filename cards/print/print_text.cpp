/*
 * Builds print fonts by face name and draws single-line texts placed by their top-left corner in
 * layout units. PrintTextPlacer scales a layout point to device units by truncating x·sx and y·sy.
 * It turns the text's top into a baseline by adding the fixed ascent from PrintTextAscent for the
 * painter's device. It remembers the last font, ascent and colour so that a run of texts in one
 * style sets the painter only once. An optional right limit elides the text with an ellipsis,
 * measured on the painter's device.
 */
#include "cards/print/print_text.h"

#include "platform/qt/fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace varokin::cards {
namespace {

// The baseline's depth below the text top as a fraction of the em, used whatever the actual face's
// own ascent is.
constexpr double kDesignAscent = 0.86;

} // namespace

QFont PrintFont(const char* windowsFace, double pointSize) {
    QFont font = FaceFont(QString::fromUtf8(windowsFace), 0);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

int PrintTextAscent(const QFont& font, const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    // Without a device, 96 dpi is used. For example, 12 pt at 300 dpi is 12·300/72 = 50 px, which
    // gives an ascent of lround(0.86·50) = 43.
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // An explicit pixel size wins over the point size.
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    return static_cast<int>(std::lround(kDesignAscent * pixelSize));
}

PrintTextPlacer::PrintTextPlacer(QPainter& painter, double sx, double sy)
    : m_painter(painter), m_sx(sx), m_sy(sy) {}

int PrintTextPlacer::DeviceX(double x) const {
    // Truncation, not rounding: x 10.9 at sx 2 gives 21.8, which becomes 21.
    return static_cast<int>(std::trunc(x * m_sx));
}

int PrintTextPlacer::DeviceY(double y) const {
    return static_cast<int>(std::trunc(y * m_sy));
}

void PrintTextPlacer::Text(std::string_view utf8, const QFont& font, const QColor& color, double x,
                           double y, double maxRight) {
    if (utf8.empty())
        return;
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // A text is one line: line breaks and tabs that cards may carry (memos pasted into a field,
    // imported files) are drawn as spaces rather than as missing-glyph boxes.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    const int left = DeviceX(x);
    // The ascent depends on the device and the font, so it is recomputed only on the first text or
    // when the font changes.
    if (!m_fontSet || !(font == m_font)) {
        m_painter.setFont(font);
        m_font = font;
        m_fontSet = true;
        m_ascent = PrintTextAscent(font, m_painter);
    }
    // The room is measured in device units from the truncated left edge. For example, x 15 and
    // maxRight 169 at sx 2 give 338 − 30 = 308.
    if (maxRight > x) {
        const QFontMetricsF metrics(font, m_painter.device());
        const double room = DeviceX(maxRight) - left;
        if (metrics.horizontalAdvance(text) > room)
            text = metrics.elidedText(text, Qt::ElideRight, room);
        // If not even an ellipsis fits in the room, nothing is drawn.
        if (text.isEmpty())
            return;
    }
    // The pen is also compared with the painter's current pen, because drawing outside this placer
    // may have changed it since the last call.
    if (!m_color.isValid() || color != m_color || m_painter.pen().color() != color) {
        m_painter.setPen(color);
        m_color = color;
    }
    // The baseline is the truncated top plus the cached ascent.
    m_painter.drawText(QPoint(left, DeviceY(y) + m_ascent), text);
}

} // namespace varokin::cards
