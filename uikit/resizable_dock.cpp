/*
 * Four helpers for CResizableBar. CResizableDockBar collects the shown, docked bars of one area of
 * a main window in on-screen order and sizes them all through resizeDocks. CResizableDockContext
 * listens to a bar's docking signals and calls its ApplySize. CResizableFloatFrame sizes a
 * floating bar to its remembered floating size within the screen. CResizableCloseButton paints a
 * flat close button that shows a panel only while hovered or pressed.
 */
#include "uikit/resizable_dock.h"

#include "uikit/font_faces.h"
#include "uikit/resizable_bar.h"

#include <QEnterEvent>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

// ---- CResizableDockBar ----

CResizableDockBar::CResizableDockBar(QMainWindow* frame, Qt::DockWidgetArea area)
    : m_frame(frame), m_area(area) {}

Qt::Orientation CResizableDockBar::LengthOrientation() const {
    return m_area == Qt::LeftDockWidgetArea || m_area == Qt::RightDockWidgetArea ? Qt::Vertical
                                                                                 : Qt::Horizontal;
}

QList<CResizableBar*> CResizableDockBar::Bars() const {
    QList<CResizableBar*> bars;
    // A null frame or no area yields no bars, so the sizing calls return false.
    if (!m_frame || m_area == Qt::NoDockWidgetArea)
        return bars;
    for (CResizableBar* bar : m_frame->findChildren<CResizableBar*>())
        if (!bar->isFloating() && !bar->isHidden() && m_frame->dockWidgetArea(bar) == m_area)
            bars.append(bar);
    const bool vertical = LengthOrientation() == Qt::Vertical;
    // Sorting by position along the area gives top-to-bottom or left-to-right order.
    std::sort(bars.begin(), bars.end(), [vertical](const CResizableBar* a, const CResizableBar* b) {
        return vertical ? a->y() < b->y() : a->x() < b->x();
    });
    return bars;
}

bool CResizableDockBar::ShareRowSpace() {
    const QList<CResizableBar*> bars = Bars();
    if (bars.isEmpty())
        return false;
    const bool vertical = LengthOrientation() == Qt::Vertical;
    int total = 0;
    for (const CResizableBar* bar : bars)
        total += vertical ? bar->height() : bar->width();
    // Example: heights 100, 150 and 201 total 451, giving each bar 150; the remainder is dropped.
    // max keeps the share at least 1 when all bars are collapsed.
    const int share = std::max(1, total / int(bars.size()));
    QList<QDockWidget*> docks(bars.begin(), bars.end());
    m_frame->resizeDocks(docks, QList<int>(bars.size(), share), LengthOrientation());
    return true;
}

bool CResizableDockBar::AlignBars(int thickness) {
    const QList<CResizableBar*> bars = Bars();
    if (bars.isEmpty())
        return false;
    const bool vertical = LengthOrientation() == Qt::Vertical;
    if (thickness <= 0)
        for (const CResizableBar* bar : bars)
            thickness = std::max(thickness, vertical ? bar->width() : bar->height());
    QList<QDockWidget*> docks(bars.begin(), bars.end());
    // Thickness runs across the length, hence the opposite orientation.
    m_frame->resizeDocks(docks, QList<int>(bars.size(), thickness),
                         vertical ? Qt::Horizontal : Qt::Vertical);
    return true;
}

// ---- CResizableDockContext ----

CResizableDockContext::CResizableDockContext(CResizableBar* bar) : QObject(bar), m_bar(bar) {
    // A move to another area and a switch between floating and docked both reapply the size of the
    // new state. The context is the bar's child, so it goes away with the bar.
    connect(bar, &QDockWidget::dockLocationChanged, this, &CResizableDockContext::StateChanged);
    connect(bar, &QDockWidget::topLevelChanged, this, &CResizableDockContext::StateChanged);
}

void CResizableDockContext::StateChanged() {
    m_bar->ApplySize();
}

// ---- CResizableFloatFrame ----

CResizableFloatFrame::CResizableFloatFrame(CResizableBar* bar) : m_bar(bar) {}

bool CResizableFloatFrame::IsFloating() const {
    return m_bar->isFloating();
}

QSize CResizableFloatFrame::FitOnScreen(const QSize& size) const {
    const QScreen* screen = m_bar->screen();
    if (!screen)
        return size;
    // boundedTo clips width and height separately: 2000x800 on a 1920x1040 available area gives
    // 1920x800.
    return size.boundedTo(screen->availableGeometry().size());
}

bool CResizableFloatFrame::KeepSize() {
    if (!IsFloating())
        return false;
    m_bar->resize(FitOnScreen(m_bar->Sizes().floating));
    return true;
}

// ---- CResizableCloseButton ----

namespace {
const QString kMarlett = QStringLiteral("Marlett");
const QString kMarlettClose = QStringLiteral("r");
constexpr int kButtonExtent = 16;
} // namespace

CResizableCloseButton::CResizableCloseButton(QWidget* parent)
    : QAbstractButton(parent), m_marlett(tavi::FaceAvailable(kMarlett)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(QString::fromUtf8("关闭"));
}

QSize CResizableCloseButton::sizeHint() const {
    return {kButtonExtent, kButtonExtent};
}

void CResizableCloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_hover || isDown()) {
        QStyleOptionToolButton frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_AutoRaise | QStyle::State_Raised;
        if (isDown())
            frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &frame, &painter, this);
    }
    if (m_marlett) {
        QFont glyph(kMarlett);
        // A 16-pixel button gets a 12-pixel glyph.
        glyph.setPixelSize(height() - 4);
        painter.setFont(glyph);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, kMarlettClose);
        return;
    }
    const QIcon icon = style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this);
    // The icon is inset 2 pixels per side: 12x12 inside a 16x16 button.
    icon.paint(&painter, rect().adjusted(2, 2, -2, -2));
}

void CResizableCloseButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    // Repaints at once so the hover panel appears or goes.
    update();
    QAbstractButton::enterEvent(event);
}

void CResizableCloseButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
