/*
 * Draws the 简 | 繁 pill on the title band and turns left-button presses into a script choice.
 * paintEvent fills a rounded band, lights the half that m_script names with a gradient clipped to
 * the pill, and draws both characters in contrasting colours. A press passes ScriptAt of the point
 * to the handler but never changes m_script itself, so the shown segment changes only when the
 * owner calls SetScript. Double-clicks are sent through the press handler, so the second press of
 * a quick pair is reported too.
 */
#include "calcui/script_toggle.h"

#include "platform/qt/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace varokin {

namespace {

// The chosen half lights up like a pressed key of the skin; the other stays on the band.
const QColor kRim(74, 92, 122);
const QColor kGround(30, 39, 56);
const QColor kLitTop(255, 236, 170);
const QColor kLitBottom(236, 176, 64);
const QColor kLitText(20, 20, 20);
const QColor kIdleText(150, 168, 198);

} // namespace

CScriptToggle::CScriptToggle(QWidget* parent) : QWidget(parent) {
    setGeometry(Place());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QRect CScriptToggle::Place() {
    return QRect(874, 6, 48, 19);
}

UiScript CScriptToggle::ScriptAt(const QPoint& point, int width) {
    // For the 48-pixel width from Place(), x 0 to 23 picks simplified and 24 to 47 picks
    // traditional.
    return point.x() < width / 2 ? UiScript::Simplified : UiScript::Traditional;
}

void CScriptToggle::SetScript(UiScript script) {
    // An unchanged script returns early and schedules no repaint.
    if (script == m_script)
        return;
    m_script = script;
    update();
}

void CScriptToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset puts the 1-pixel rim on pixel centres, so the stroke stays inside the
    // widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height makes both ends full semicircles.
    const qreal radius = outer.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(outer, radius, radius);
    painter.fillPath(pill, kGround);

    // The chosen half, clipped to the pill so its outer end stays round.
    const bool left = m_script == UiScript::Simplified;
    const QRectF half(left ? outer.left() : outer.center().x(), outer.top(), outer.width() / 2,
                      outer.height());
    QLinearGradient lit(0, outer.top(), 0, outer.bottom());
    lit.setColorAt(0.0, kLitTop);
    lit.setColorAt(1.0, kLitBottom);
    QPainterPath halfPath;
    halfPath.addRect(half);
    // Intersecting with the pill keeps the lit half's outer end round, while its inner edge stays
    // straight at the centre.
    painter.fillPath(pill.intersected(halfPath), lit);
    painter.setPen(QPen(kRim, 1));
    painter.drawPath(pill);

    QFont font = FaceFont(QStringLiteral("黑体"), 0, true);
    font.setPixelSize(12);
    painter.setFont(font);
    const QRectF leftHalf(outer.left(), outer.top(), outer.width() / 2, outer.height());
    const QRectF rightHalf(outer.center().x(), outer.top(), outer.width() / 2, outer.height());
    painter.setPen(left ? kLitText : kIdleText);
    painter.drawText(leftHalf, Qt::AlignCenter, QStringLiteral("简"));
    painter.setPen(left ? kIdleText : kLitText);
    painter.drawText(rightHalf, Qt::AlignCenter, QStringLiteral("繁"));
}

void CScriptToggle::mousePressEvent(QMouseEvent* event) {
    // Accepted in any case: a press on the switch never moves the window.
    event->accept();
    if (event->button() == Qt::LeftButton && m_onChoice)
        m_onChoice(ScriptAt(event->position().toPoint(), width()));
}

void CScriptToggle::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace varokin
