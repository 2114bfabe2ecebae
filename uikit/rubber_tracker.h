// CRubberTracker and CSelectTracker: follow a mouse drag over a widget with a rubber-band
// rectangle drawn in a pen of choice, keep the points inside an area, cancel on Esc or the
// right button. Map to QRubberBand (the band) and an event filter on the tracked widget.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QObject>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QRubberBand;
class QWidget;

class TAVICORE_UI_EXPORT CRubberTracker : public QObject {
    Q_OBJECT
public:
    // Tracks over area (its coordinates); the left button starts a drag once Attach is called.
    explicit CRubberTracker(QWidget* area);
    // Takes its event filter off the area.
    ~CRubberTracker() override;

    // Follows the mouse and keys of the area by itself (an event filter), or stops doing so.
    void Attach(bool on = true);
    // The band's pen (default: a dotted black line).
    void SetPen(const QPen& pen);
    // The pen the band is drawn with.
    QPen Pen() const { return m_pen; }
    // Points are kept inside bounds; an empty rectangle means the whole area.
    void SetBoundary(const QRect& bounds);
    // point pulled into the boundary.
    QPoint RestrictPoint(const QPoint& point) const;

    // Starts a drag at point (restricted); false when one is already running.
    bool Begin(const QPoint& point);
    // Moves the free corner to point (restricted).
    void Move(const QPoint& point);
    // Ends the drag and returns the normalized rectangle (empty when none was running).
    QRect End();
    // Drops the drag without a result.
    void Cancel();
    // True while a drag runs.
    bool IsTracking() const { return m_tracking; }
    // The rectangle of the running drag, normalized.
    QRect Rect() const;
    // Where the last drag started.
    QPoint Anchor() const { return m_anchor; }

signals:
    // A drag ended with this rectangle (area coordinates).
    void finished(const QRect& rect);
    // A drag was cancelled.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reports the end of a drag; CSelectTracker tells clicks from drags here.
    virtual void Report(const QRect& rect);

private:
    QPointer<QWidget> m_area;
    QRubberBand* m_band;
    QPen m_pen{Qt::black, 1, Qt::DotLine};
    QRect m_bounds;
    QPoint m_anchor;
    QPoint m_corner;
    bool m_tracking = false;
    bool m_attached = false;
};

class TAVICORE_UI_EXPORT CSelectTracker : public CRubberTracker {
    Q_OBJECT
public:
    // Tracks over area; a drag shorter than the drag distance counts as a click.
    explicit CSelectTracker(QWidget* area);

signals:
    // A click (a drag too short to be one) at point.
    void pointSelected(const QPoint& point);

protected:
    void Report(const QRect& rect) override;
};
