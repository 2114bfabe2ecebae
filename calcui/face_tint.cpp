#include "calcui/face_tint.h"

#include <QLinearGradient>
#include <QPainter>

namespace varokin {

void PaintStateTint(QPainter& painter, const QRect& area, FaceKind kind,
                    calcui::ButtonState state) {
    // A pressed key lights up warm so that its dark caption stands out; an unavailable key
    // sinks back so that its grey caption reads as off.
    if (kind != FaceKind::Key)
        return;
    switch (state) {
    case calcui::ButtonState::Pressed: {
        QLinearGradient light(0, area.top(), 0, area.bottom() + 1);
        light.setColorAt(0.0, QColor(255, 236, 170, 215));
        light.setColorAt(1.0, QColor(236, 176, 64, 215));
        painter.fillRect(area, light);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 2), QColor(120, 70, 0, 70));
        break;
    }
    case calcui::ButtonState::Unavailable:
        painter.fillRect(area, QColor(22, 28, 40, 165));
        break;
    case calcui::ButtonState::Available:
        break;
    }
}

QImage FaceInState(const QImage& face, FaceKind kind, calcui::ButtonState state) {
    QImage painted = face.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&painted);
    PaintStateTint(painter, painted.rect(), kind, state);
    return painted;
}

} // namespace varokin
