/*
 * Paints the calculator window's fixed labels over the skin and reports the rectangles they may
 * cover, so the window knows what to redraw. The constructor picks two 黑体 fonts with fixed pixel
 * sizes. Paint centres each column caption on its column and draws the price and lock labels from
 * their origins, colouring the lock label by the lock state. Area, LockLabelArea and
 * ScriptLabelAreas turn the logic layer's display boxes into QRects.
 */
#include "calcui/label_painter.h"

#include "calcui/button_layout.h"
#include "calcui/logic/display_layout.h"
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace varokin {

namespace {

// The centres of the single-sheet, cover and inner-page columns.
constexpr int kColumnCentres[3] = {125, 306, 491};

QRect ToRect(const calcui::DisplayBox& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

} // namespace

LabelPainter::LabelPainter()
    : m_captionFont(FaceFont(QStringLiteral("黑体"), 11)),
      m_labelFont(FaceFont(QStringLiteral("黑体"), 10)) {
    // The pixel size replaces the point size passed to FaceFont, so the text keeps its height in
    // pixels whatever the screen's DPI.
    m_captionFont.setPixelSize(15);
    m_labelFont.setPixelSize(13);
}

// QRect's |= gives the smallest rectangle that holds both, so Area can also include pixels between
// the separate label boxes.
QRect LabelPainter::Area() {
    QRect area = LockLabelArea();
    for (const QRect& r : ScriptLabelAreas())
        area |= r;
    return area;
}

QRect LabelPainter::LockLabelArea() {
    return ToRect(calcui::kLockLabelArea);
}

std::array<QRect, 3> LabelPainter::ScriptLabelAreas() {
    const auto& areas = calcui::kScriptLabelAreas;
    return {ToRect(areas[0]), ToRect(areas[1]), ToRect(areas[2])};
}

void LabelPainter::Paint(QPainter& painter, const LabelTexts& texts) const {
    // save and restore around the whole paint leave the caller's font, pen and render hints as
    // they were.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_captionFont);
    painter.setPen(QColor(236, 214, 160));
    const QFontMetrics captionMetrics(m_captionFont);
    for (std::size_t k = 0; k < texts.columnCaptions.size(); ++k) {
        const QString text = QString::fromStdString(texts.columnCaptions[k]);
        // Each caption is centred on its column: for a caption 60 pixels wide over the cover
        // column, x = 306 - 30 = 276. texts.columnCaptions has three entries, matching
        // kColumnCentres.
        painter.drawText(kColumnCentres[k] - captionMetrics.horizontalAdvance(text) / 2,
                         skin_area::kColumnCaptions.top + 18, text);
    }

    painter.setFont(m_labelFont);
    // drawText takes a baseline y, so the ascent is added to move the text down from its origin
    // point.
    const int ascent = QFontMetrics(m_labelFont).ascent();
    painter.setPen(QColor(226, 232, 242));
    const calcui::DisplayPoint price = calcui::kPriceLabelOrigin;
    painter.drawText(price.x, price.y + ascent - 3, QString::fromStdString(texts.priceLabel));
    // Amber while locked, green while the prices may be changed.
    painter.setPen(texts.locked ? QColor(255, 196, 92) : QColor(132, 224, 160));
    const calcui::DisplayPoint lock = calcui::kLockLabelOrigin;
    painter.drawText(lock.x, lock.y + ascent - 3, QString::fromStdString(texts.lockLabel));
    painter.restore();
}

} // namespace varokin
