/*
 * Draws a bitmap face, or a flat fill at 60 × 24 pixels when the image is null, with the trimmed
 * caption centred on top. A left press grabs the mouse and marks the button pressed. Releasing
 * inside reports the index through Clicked, and a double-click reports it directly.
 */
#include "cards/ui/skin_button.h"

#include "platform/qt/fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace varokin::cardui {
namespace {

constexpr double kCaptionPoints = 9.5;
const QColor kCaptionColor(24, 38, 64);

} // namespace

CSkinButton::CSkinButton(int index, const QImage& face, int x, int y, QWidget* parent)
    : QWidget(parent), m_index(index), m_face(face) {
    // The widget takes the face's size, so the drawn image covers every pixel and the opaque-paint
    // attribute holds only with a face.
    setGeometry(x, y, face.isNull() ? 60 : face.width(), face.isNull() ? 24 : face.height());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, !face.isNull());
}

void CSkinButton::SetCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void CSkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_face.isNull())
        p.drawImage(0, 0, m_face);
    else
        p.fillRect(rect(), QColor(214, 224, 240));
    if (m_caption.isEmpty())
        return;
    QFont font = FaceFont(QStringLiteral("宋体"), 10);
    // FaceFont is asked for 10 points and then set to 9.5.
    font.setPointSizeF(kCaptionPoints);
    p.setFont(font);
    p.setPen(kCaptionColor);
    // The caption sits centred on the face; the whole text block moves by one pixel while the
    // button is held down, which reads as the face being pressed in.
    const int shift = m_pressed ? 1 : 0;
    p.drawText(rect().translated(shift, shift), Qt::AlignCenter, m_caption.trimmed());
}

void CSkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // The grab sends the release here even when the pointer has left, so m_pressed is always
    // cleared and the grab given back.
    grabMouse();
    update();
}

void CSkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    releaseMouse();
    update();
    // A release outside the button cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit Clicked(m_index);
}

void CSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // In Qt's press, release, double-click, release sequence, this override takes the place of the
    // second press. m_pressed stays false and the last release is ignored, so a double-click
    // reports two clicks: one from the first release and one here.
    if (event->button() == Qt::LeftButton)
        emit Clicked(m_index);
}

} // namespace varokin::cardui
