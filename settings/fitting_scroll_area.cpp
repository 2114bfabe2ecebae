/*
 * Sizes a QScrollArea from its contents' size hint, bounded by m_limit. SetLimit and Resize events
 * of the contents widget call updateGeometry, so layouts ask for the hint again. The Fixed size
 * policy makes layouts use that hint as it is.
 */
#include "settings/fitting_scroll_area.h"

#include <QEvent>
#include <QStyle>
#include <algorithm>

namespace varokin::settings {

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FittingScrollArea::SetLimit(const QSize& limit) {
    m_limit = limit;
    updateGeometry();
}

QSize FittingScrollArea::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize natural = widget()->sizeHint();
    // Example with 16-pixel bars: contents 500x300 under a 400x600 limit are clipped to 400 wide,
    // so the height grows to 316 for the horizontal bar. Contents 500x700 give 400x600 with both
    // additions capped by the limit.
    QSize size = natural.boundedTo(m_limit);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (size.width() < natural.width())
        size.setHeight(std::min(size.height() + bar, m_limit.height()));
    if (size.height() < natural.height())
        size.setWidth(std::min(size.width() + bar, m_limit.width()));
    return size;
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The contents changed size (a longer caption, another script): so does the area.
    if (watched == widget() && event->type() == QEvent::Resize)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace varokin::settings
