/*
 * Double-buffers drawing. A constructor sets up an image of the area in device pixels, with a
 * painter shifted into target coordinates. Flush, or else the destructor, then draws that image
 * onto the target painter once.
 */
#include "uikit/offscreen_dc.h"

#include <QPaintDevice>

COffscreenDC::COffscreenDC(QPainter& target, const QRect& area, const QColor& fill)
    : m_target(&target), m_area(area.normalized()) {
    const QPaintDevice* device = target.device();
    Start(fill, device ? device->devicePixelRatioF() : 1.0);
}

COffscreenDC::COffscreenDC(QPaintDevice* device, const QColor& fill)
    : m_ownTarget(std::make_unique<QPainter>(device)), m_target(m_ownTarget.get()),
      m_area(0, 0, device->width(), device->height()) {
    Start(fill, device->devicePixelRatioF());
}

COffscreenDC::~COffscreenDC() {
    if (!m_flushed)
        Flush();
}

void COffscreenDC::Start(const QColor& fill, qreal ratio) {
    // A painter needs a real image even when there is nothing to cover.
    const QSize pixels = m_area.isEmpty() ? QSize(1, 1) : m_area.size() * ratio;
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(fill);
    m_painter.begin(&m_image);
    m_painter.translate(-m_area.topLeft());
}

void COffscreenDC::Flush() {
    m_flushed = true;
    if (m_area.isEmpty() || !m_target->isActive())
        return;
    const bool drawing = m_painter.isActive();
    const QTransform transform = m_painter.transform();
    // Reopening resets the painter's state, so the saved transform is put back to keep later
    // drawing in target coordinates.
    if (drawing)
        m_painter.end();
    m_target->drawImage(m_area.topLeft(), m_image);
    if (drawing) {
        m_painter.begin(&m_image);
        m_painter.setTransform(transform);
    }
}

CBufferDC::CBufferDC(QPaintDevice* device, const QColor& fill) : COffscreenDC(device, fill) {}
