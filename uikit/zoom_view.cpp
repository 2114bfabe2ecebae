/*
 * A QGraphicsView whose zoom is a uniform scale transform mirrored in m_factor. Every change goes
 * through Apply, which skips both the work and the signal when the factor and the transform's
 * scale already match. The stepping and fitting arithmetic comes from the zoom_presets helpers
 * over m_presets, which start as the defaults and are cleaned whenever they are replaced.
 * Ctrl+wheel and clicks in the In and Out modes step through the presets. In Rectangle mode a
 * CRubberTracker on the viewport reports a dragged rectangle to OnRectangle.
 */
#include "uikit/zoom_view.h"

#include "uikit/rubber_tracker.h"
#include "uikit/zoom_presets.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace {
// Keeps a fitted rectangle off the viewport's edges, as QGraphicsView::fitInView does.
constexpr int kFitMargin = 2;
} // namespace

CZoomView::CZoomView(QWidget* parent)
    : QGraphicsView(parent), m_presets(tavi::DefaultZoomPresets()),
      m_tracker(new CRubberTracker(viewport())) {
    setScene(new QGraphicsScene(this));
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    connect(m_tracker, &CRubberTracker::finished, this, &CZoomView::OnRectangle);
}

void CZoomView::SetZoomPresets(const std::vector<double>& presets) {
    m_presets = tavi::CleanZoomPresets(presets);
    // Re-applies the current factor clamped to the new range, so a factor of 8 under new presets
    // {0.5, 2} becomes 2.
    Apply(tavi::ClampZoom(m_presets, m_factor));
}

int CZoomView::GetPresetIndex() const {
    return tavi::PresetIndex(m_presets, m_factor);
}

void CZoomView::Apply(double factor) {
    // Checking m11 as well re-applies the scale when the transform was changed elsewhere while
    // m_factor stayed the same.
    if (factor == m_factor && transform().m11() == factor)
        return;
    m_factor = factor;
    setTransform(QTransform::fromScale(factor, factor));
    emit zoomChanged(factor);
}

bool CZoomView::ZoomIn() {
    const double next = tavi::NextZoomIn(m_presets, m_factor);
    // NextZoomIn returns the largest preset when nothing is larger, so a result not above the
    // factor means no step is possible.
    if (next <= m_factor)
        return false;
    Apply(next);
    return true;
}

bool CZoomView::ZoomOut() {
    const double next = tavi::NextZoomOut(m_presets, m_factor);
    if (next >= m_factor)
        return false;
    Apply(next);
    return true;
}

bool CZoomView::ZoomTo(double factor) {
    if (!std::isfinite(factor) || factor <= 0)
        return false;
    Apply(tavi::ClampZoom(m_presets, factor));
    return true;
}

bool CZoomView::ZoomToPreset(int index) {
    if (index < 0 || index >= int(m_presets.size()))
        return false;
    Apply(m_presets[size_t(index)]);
    return true;
}

bool CZoomView::ZoomToRectangle(const QRectF& rect) {
    const QRectF target = rect.normalized();
    // The margin is taken off both sides; e.g. an 804x604 viewport leaves 800x600 of room.
    const QSizeF room = viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
    const double factor = tavi::FitZoom(m_presets, target.size(), room);
    // FitZoom gives 0 for an empty rectangle or a viewport no larger than the margins.
    if (factor <= 0)
        return false;
    const ViewportAnchor anchor = transformationAnchor();
    // The anchor is switched off for the scale so it does not shift toward the mouse, then
    // restored before centerOn puts the rectangle's centre in the middle of the view.
    setTransformationAnchor(NoAnchor);
    Apply(factor);
    setTransformationAnchor(anchor);
    centerOn(target.center());
    return true;
}

bool CZoomView::ZoomToWindow() {
    // Returns false for a null scene; an empty scene rect makes ZoomToRectangle return false.
    return scene() && ZoomToRectangle(scene()->sceneRect());
}

void CZoomView::SetZoomMode(ZoomMode mode) {
    m_mode = mode;
    // Any drag in progress is cancelled before Attach is told whether the new mode is Rectangle.
    m_tracker->Cancel();
    m_tracker->Attach(mode == ZoomMode::Rectangle);
    viewport()->setCursor(mode == ZoomMode::Off ? Qt::ArrowCursor : Qt::CrossCursor);
}

void CZoomView::OnRectangle(const QRect& viewportRect) {
    // A rectangle both narrower and shorter than the drag distance counts as a click and zooms in
    // one preset.
    if (viewportRect.width() < QApplication::startDragDistance() &&
        viewportRect.height() < QApplication::startDragDistance()) {
        ZoomIn();
        return;
    }
    // The bounding rectangle of the mapped polygon gives the scene area to fit.
    ZoomToRectangle(mapToScene(viewportRect).boundingRect());
}

void CZoomView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Only the sign of the vertical delta matters, so each wheel event moves at most one preset.
    const int steps = event->angleDelta().y();
    if (steps > 0)
        ZoomIn();
    else if (steps < 0)
        ZoomOut();
    // Accepted even when the vertical delta is zero, so Ctrl+wheel never reaches the base class's
    // scrolling.
    event->accept();
}

void CZoomView::mousePressEvent(QMouseEvent* event) {
    // Only left clicks in the In and Out modes are handled here; other buttons and modes,
    // including Rectangle, go to the base class.
    if (event->button() == Qt::LeftButton && (m_mode == ZoomMode::In || m_mode == ZoomMode::Out)) {
        if (m_mode == ZoomMode::In)
            ZoomIn();
        else
            ZoomOut();
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}
