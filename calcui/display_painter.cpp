#include "calcui/display_painter.h"

#include "calcui/logic/display_layout.h"
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace varokin {

namespace {

// Ink of the pale green screen: near black for what was typed, greens for the rest.
const QColor kJobInk(30, 48, 38);
const QColor kSummaryInk(40, 84, 60);
const QColor kInputInk(10, 26, 20);

QRect ToRect(const calcui::DisplayBox& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

// The screen's glass ends here; nothing is drawn beyond it.
constexpr int kScreenRight = 766;

QFont PixelFont(const char* face, int pixels, bool bold) {
    QFont font = FaceFont(QString::fromUtf8(face), 0, bold);
    font.setPixelSize(pixels);
    return font;
}

// Draws text with its baseline starting at (x, baseline); a text wider than the room left up to
// the screen's edge is narrowed to fit rather than cut off.
void DrawFitted(QPainter& painter, int x, int baseline, const QString& text) {
    const int room = kScreenRight - x;
    const int width = painter.fontMetrics().horizontalAdvance(text);
    if (width <= room) {
        painter.drawText(x, baseline, text);
        return;
    }
    painter.save();
    painter.translate(x, baseline);
    painter.scale(static_cast<qreal>(room) / width, 1.0);
    painter.drawText(0, 0, text);
    painter.restore();
}

} // namespace

DisplayPainter::DisplayPainter()
    : m_jobFont(PixelFont("宋体", 14, false)), m_summaryFont(PixelFont("黑体", 14, false)),
      m_inputFont(PixelFont("黑体", 26, true)) {}

QRect DisplayPainter::Area() {
    return ToRect(calcui::kDisplayArea);
}

QRect DisplayPainter::InputBox() {
    return ToRect(calcui::kInputBox);
}

void DisplayPainter::Paint(QPainter& painter, const DisplayTexts& texts) const {
    painter.save();
    painter.setClipRect(Area(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Rows are placed by their top-left corner, as the display's coordinates give them.
    painter.setFont(m_jobFont);
    painter.setPen(kJobInk);
    const int jobAscent = QFontMetrics(m_jobFont).ascent();
    const std::size_t rows = std::min(texts.jobRows.size(), calcui::kJobRowOrigins.size());
    for (std::size_t n = 0; n < rows; ++n) {
        const calcui::DisplayPoint at = calcui::kJobRowOrigins[n];
        DrawFitted(painter, at.x, at.y + jobAscent, QString::fromStdString(texts.jobRows[n]));
    }

    // The summary takes the first row of its box; the input line sits in the middle of its own.
    const QRect summaryBox = ToRect(calcui::kSummaryBox);
    painter.setFont(m_summaryFont);
    painter.setPen(kSummaryInk);
    DrawFitted(painter, summaryBox.left(), summaryBox.top() + QFontMetrics(m_summaryFont).ascent(),
               QString::fromStdString(texts.summary));

    const QRect inputBox = InputBox();
    const QFontMetrics inputMetrics(m_inputFont);
    painter.setFont(m_inputFont);
    painter.setPen(kInputInk);
    DrawFitted(painter, inputBox.left(),
               inputBox.top() +
                   (inputBox.height() + inputMetrics.ascent() - inputMetrics.descent()) / 2,
               QString::fromStdString(texts.input));
    painter.restore();
}

} // namespace varokin
