/*
 * Keeps three remembered sizes per dock bar: one docked top or bottom, one docked left or right,
 * and one floating. resizeEvent records the size a shown bar is given into the slot of its current
 * state. ApplySize pushes that slot back through the main window or the floating frame, and
 * m_applying keeps those resizes from being recorded. Sizes are saved and loaded under a section
 * built from a prefix and the bar number, and the static helpers walk every bar of a window.
 */
#include "uikit/resizable_bar.h"

#include "uikit/resizable_dock.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <QSettings>
#include <atomic>

namespace {
// Running numbers of the bars created in this process.
std::atomic<int> g_barCount{0};

// Keeps old unless tavi::UsableBarSize accepts wanted, so one unusable pair replaces nothing.
QSize Pick(const QSize& old, const QSize& wanted) {
    return tavi::UsableBarSize(wanted) ? wanted : old;
}
} // namespace

CResizableBar::CResizableBar(const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_number(++g_barCount),
      m_context(new CResizableDockContext(this)) {
    // QMainWindow::saveState identifies dock widgets by object name, so each bar gets a distinct
    // one from its number; the first bar is ResBar-1.
    setObjectName(QStringLiteral("ResBar-%1").arg(m_number));
}

QMainWindow* CResizableBar::Frame() const {
    return qobject_cast<QMainWindow*>(parentWidget());
}

void CResizableBar::SetSizes(const tavi::BarSizes& sizes) {
    m_sizes.horz = Pick(m_sizes.horz, sizes.horz);
    m_sizes.vert = Pick(m_sizes.vert, sizes.vert);
    m_sizes.floating = Pick(m_sizes.floating, sizes.floating);
    ApplySize();
}

Qt::DockWidgetArea CResizableBar::DockedArea() const {
    QMainWindow* frame = Frame();
    if (!frame || isFloating())
        return Qt::NoDockWidgetArea;
    // dockWidgetArea takes a non-const pointer, hence the cast.
    return frame->dockWidgetArea(const_cast<CResizableBar*>(this));
}

bool CResizableBar::IsHorzDocked() const {
    const Qt::DockWidgetArea area = DockedArea();
    return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
}

bool CResizableBar::IsVertDocked() const {
    const Qt::DockWidgetArea area = DockedArea();
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

void CResizableBar::ApplySize() {
    // The flag makes resizeEvent ignore the resizes caused here, so applying a size never
    // overwrites a remembered one.
    m_applying = true;
    if (isFloating()) {
        CResizableFloatFrame(this).KeepSize();
    } else if (QMainWindow* frame = Frame(); frame && DockedArea() != Qt::NoDockWidgetArea) {
        // Docked, only the thickness is the bar's own; the length belongs to the row.
        if (IsVertDocked())
            frame->resizeDocks({this}, {m_sizes.vert.width()}, Qt::Horizontal);
        else
            frame->resizeDocks({this}, {m_sizes.horz.height()}, Qt::Vertical);
    }
    m_applying = false;
}

void CResizableBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    // Only sizes the user (or the layout) gives a shown bar are remembered.
    if (m_applying || !isVisible() || !tavi::UsableBarSize(event->size()))
        return;
    if (isFloating())
        m_sizes.floating = event->size();
    else if (IsVertDocked())
        m_sizes.vert = event->size();
    else if (IsHorzDocked())
        m_sizes.horz = event->size();
}

QString CResizableBar::StateSection(const QString& prefix) const {
    return tavi::BarSection(prefix, m_number);
}

bool CResizableBar::SaveState(QSettings& store, const QString& prefix) const {
    return tavi::WriteBarSizes(store, StateSection(prefix), m_sizes);
}

bool CResizableBar::LoadState(const QSettings& store, const QString& prefix) {
    // m_sizes is the fallback for values that are missing or unusable, and SetSizes then applies
    // the result.
    const tavi::BarSizesRead read = tavi::ReadBarSizes(store, StateSection(prefix), m_sizes);
    SetSizes(read.sizes);
    return read.complete;
}

bool CResizableBar::SaveAllStates(const QMainWindow* frame, QSettings& store,
                                  const QString& prefix) {
    bool ok = true;
    for (const CResizableBar* bar : frame->findChildren<CResizableBar*>())
        ok = bar->SaveState(store, prefix) && ok;
    return ok;
}

bool CResizableBar::LoadAllStates(QMainWindow* frame, const QSettings& store,
                                  const QString& prefix) {
    bool complete = true;
    for (CResizableBar* bar : frame->findChildren<CResizableBar*>())
        complete = bar->LoadState(store, prefix) && complete;
    return complete;
}

bool CResizableBar::ShareRowSpace() {
    QMainWindow* frame = Frame();
    return frame && CResizableDockBar(frame, DockedArea()).ShareRowSpace();
}

bool CResizableBar::AlignBars() {
    QMainWindow* frame = Frame();
    if (!frame)
        return false;
    // A floating bar has no area, so Bars comes back empty and this returns false.
    const int thickness = IsVertDocked() ? width() : height();
    return CResizableDockBar(frame, DockedArea()).AlignBars(thickness);
}
