/*
 * Tracks a rubber-band drag over one widget. Once attached, the event filter turns left press,
 * move and release into Begin, Move and End, and turns Escape, a right click or focus loss into
 * Cancel; code may also call these directly. Each point is clamped into the boundary, the band
 * follows Rect, and End reports through the virtual Report, which CSelectTracker overrides to turn
 * tiny drags into clicks.
 */
#include "uikit/rubber_tracker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

namespace {

// The band drawn with the tracker's pen instead of the style's look.
class PenBand : public QRubberBand {
public:
    PenBand(const QPen* pen, QWidget* parent)
        : QRubberBand(QRubberBand::Rectangle, parent), m_pen(pen) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(*m_pen);
        // Qt centres the stroke on the edge, so insetting by about half the pen width keeps it
        // inside the band.
        const int w = std::max(1, int(m_pen->widthF()));
        painter.drawRect(rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2));
    }

private:
    // Points at the tracker's own pen, so SetPen reaches the band.
    const QPen* m_pen;
};

} // namespace

CRubberTracker::CRubberTracker(QWidget* area)
    : QObject(area), m_area(area), m_band(new PenBand(&m_pen, area)) {
    m_band->hide();
}

CRubberTracker::~CRubberTracker() {
    Attach(false);
}

void CRubberTracker::Attach(bool on) {
    if (!m_area || on == m_attached)
        return;
    m_attached = on;
    if (on)
        m_area->installEventFilter(this);
    else
        m_area->removeEventFilter(this);
}

void CRubberTracker::SetPen(const QPen& pen) {
    m_pen = pen;
    m_band->update();
}

void CRubberTracker::SetBoundary(const QRect& bounds) {
    m_bounds = bounds.normalized();
}

QPoint CRubberTracker::RestrictPoint(const QPoint& point) const {
    const QRect bounds = !m_bounds.isEmpty() ? m_bounds : (m_area ? m_area->rect() : QRect());
    if (bounds.isEmpty())
        return point;
    // QRect's right and bottom are inclusive: in a 200x100 area, (250, -5) becomes (199, 0).
    return {std::clamp(point.x(), bounds.left(), bounds.right()),
            std::clamp(point.y(), bounds.top(), bounds.bottom())};
}

bool CRubberTracker::Begin(const QPoint& point) {
    if (m_tracking)
        return false;
    m_tracking = true;
    // Anchor and corner start equal, so the band begins as a 1x1 rectangle.
    m_anchor = m_corner = RestrictPoint(point);
    m_band->setGeometry(Rect());
    m_band->show();
    return true;
}

void CRubberTracker::Move(const QPoint& point) {
    if (!m_tracking)
        return;
    m_corner = RestrictPoint(point);
    m_band->setGeometry(Rect());
}

QRect CRubberTracker::End() {
    if (!m_tracking)
        return {};
    const QRect result = Rect();
    m_tracking = false;
    // The band is hidden and tracking has ended before Report, so signal handlers see an idle
    // tracker.
    m_band->hide();
    Report(result);
    return result;
}

void CRubberTracker::Cancel() {
    if (!m_tracking)
        return;
    m_tracking = false;
    m_band->hide();
    emit cancelled();
}

QRect CRubberTracker::Rect() const {
    // Both corner pixels belong to the band whichever way it was dragged.
    return QRect(
        QPoint(std::min(m_anchor.x(), m_corner.x()), std::min(m_anchor.y(), m_corner.y())),
        QPoint(std::max(m_anchor.x(), m_corner.x()), std::max(m_anchor.y(), m_corner.y())));
}

void CRubberTracker::Report(const QRect& rect) {
    emit finished(rect);
}

bool CRubberTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_area)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            return Begin(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && m_tracking) {
            Cancel();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_tracking) {
            Move(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_tracking && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The release point is applied first so that the result includes it.
            Move(static_cast<QMouseEvent*>(event)->position().toPoint());
            End();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (m_tracking && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Losing focus drops a running drag, and the event is never consumed.
        Cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

CSelectTracker::CSelectTracker(QWidget* area) : CRubberTracker(area) {}

void CSelectTracker::Report(const QRect& rect) {
    const int distance = QApplication::startDragDistance();
    // A click without movement gives a 1x1 rectangle. Both sides must be under the distance, so a
    // thin but long drag is still reported as a rectangle.
    if (rect.width() < distance && rect.height() < distance)
        emit pointSelected(Anchor());
    else
        CRubberTracker::Report(rect);
}
