// CZoomView: a scrolling view of a scene that zooms through preset factors (in, out, to a
// preset, to any factor, to a rectangle, to the whole window), by Ctrl + mouse wheel, and by
// clicks or a dragged rectangle in its zoom modes. Maps to QGraphicsView: the zoom is the view's
// scale transform; the rectangle mode drags a CRubberTracker over the viewport.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QGraphicsView>
#include <vector>

class CRubberTracker;

class TAVICORE_UI_EXPORT CZoomView : public QGraphicsView {
    Q_OBJECT
public:
    // What a left click or drag in the viewport does.
    enum class ZoomMode {
        Off,       // nothing (the view scrolls and shows its scene as usual)
        In,        // a click zooms in one preset around the point
        Out,       // a click zooms out one preset around the point
        Rectangle, // a dragged rectangle is zoomed to; a click zooms in
    };

    // A view of its own empty scene at factor 1 with the default presets.
    explicit CZoomView(QWidget* parent = nullptr);

    // The preset factors (cleaned as CleanZoomPresets does); the zoom is kept in their range.
    void SetZoomPresets(const std::vector<double>& presets);
    // The preset factors in ascending order.
    const std::vector<double>& ZoomPresets() const { return m_presets; }
    // The factor now.
    double GetZoomFactor() const { return m_factor; }
    // Index of the preset the factor equals; -1 after zooming to a rectangle or window.
    int GetPresetIndex() const;
    // Zooms to the next larger preset; false when already at the largest.
    bool ZoomIn();
    // Zooms to the next smaller preset; false when already at the smallest.
    bool ZoomOut();
    // Zooms to factor, pulled into the presets' range; false for a factor not finite or <= 0.
    bool ZoomTo(double factor);
    // Zooms to preset index; false outside the range.
    bool ZoomToPreset(int index);
    // Shows rect (scene coordinates) as large as fits, centred; false for an empty rectangle.
    bool ZoomToRectangle(const QRectF& rect);
    // Shows the whole scene as large as fits; false when the scene is empty.
    bool ZoomToWindow();
    // Sets what clicks and drags do.
    void SetZoomMode(ZoomMode mode);
    // What clicks and drags do.
    ZoomMode GetZoomMode() const { return m_mode; }
    // The tracker of the rectangle mode.
    CRubberTracker* Tracker() const { return m_tracker; }

signals:
    // The zoom factor changed.
    void zoomChanged(double factor);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Apply(double factor);
    void OnRectangle(const QRect& viewportRect);

    std::vector<double> m_presets;
    double m_factor = 1.0;
    ZoomMode m_mode = ZoomMode::Off;
    CRubberTracker* m_tracker;
};
