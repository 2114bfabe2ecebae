// COffscreenDC and CBufferDC: draw into an image and copy it to the target in one piece when the
// object is destroyed, so the target never shows a half-drawn picture. They map to a QImage with
// its own QPainter; the drawing happens in the target's coordinates.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

class TAVICORE_UI_EXPORT COffscreenDC {
public:
    // An off-screen picture of area (target coordinates) cleared to fill, copied onto target
    // by Flush or the destructor. target must outlive this object.
    COffscreenDC(QPainter& target, const QRect& area, const QColor& fill = Qt::transparent);
    // Copies the picture to the target unless Flush already did.
    virtual ~COffscreenDC();
    // One picture, one flush: not copied.
    COffscreenDC(const COffscreenDC&) = delete;
    // Not assigned either.
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // The painter to draw with, in the target's coordinates.
    QPainter& Painter() { return m_painter; }
    // Shorthand for Painter().
    QPainter* operator->() { return &m_painter; }
    // Copies the picture to the target now; later drawing is lost unless Flush runs again.
    void Flush();
    // The picture drawn so far (empty area: a 1x1 image that is never copied).
    const QImage& Image() const { return m_image; }
    // The area of the target the picture covers.
    QRect Area() const { return m_area; }

protected:
    // For CBufferDC: the target painter is opened on device and owned by this object.
    COffscreenDC(QPaintDevice* device, const QColor& fill);

private:
    void Start(const QColor& fill, qreal ratio);

    std::unique_ptr<QPainter> m_ownTarget;
    QPainter* m_target;
    QRect m_area;
    QImage m_image;
    QPainter m_painter;
    bool m_flushed = false;
};

class TAVICORE_UI_EXPORT CBufferDC : public COffscreenDC {
public:
    // Buffers the whole of device (a widget inside its paintEvent, an image, a pixmap).
    explicit CBufferDC(QPaintDevice* device, const QColor& fill = Qt::transparent);
};
