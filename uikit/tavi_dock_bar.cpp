/*
 * Keeps one helper object per main window that records which toolbar areas are allowed and applies
 * them to every CTaviToolbar under that window. FrameEnableDocking finds or creates the helper and
 * prepares the existing toolbars. Its event filter on the frame prepares toolbars that arrive
 * later, and DockToolbar puts a toolbar into the frame.
 */
#include "uikit/tavi_dock_bar.h"

#include "uikit/tavi_toolbar.h"

#include <QChildEvent>
#include <QMainWindow>

namespace {
const Qt::ToolBarArea kAreaOrder[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                      Qt::LeftToolBarArea, Qt::RightToolBarArea};
}

CTaviDockBar::CTaviDockBar(QMainWindow* frame) : QObject(frame), m_frame(frame) {
    frame->installEventFilter(this);
}

CTaviDockBar* CTaviDockBar::Of(const QMainWindow* frame) {
    // Only direct children are searched, which is where the constructor puts the helper, so
    // repeated calls reuse it.
    return frame ? frame->findChild<CTaviDockBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CTaviDockBar* CTaviDockBar::FrameEnableDocking(QMainWindow* frame, Qt::ToolBarAreas areas) {
    if (!frame)
        return nullptr;
    CTaviDockBar* bar = Of(frame);
    if (!bar)
        bar = new CTaviDockBar(frame);
    bar->m_areas = areas;
    for (auto* toolbar : frame->findChildren<CTaviToolbar*>())
        bar->Prepare(toolbar);
    return bar;
}

bool CTaviDockBar::DockToolbar(QToolBar* toolbar, Qt::ToolBarArea area) {
    if (!toolbar || m_areas == Qt::NoToolBarArea)
        return false;
    // With Left|Right enabled and Top asked for, kAreaOrder yields Left.
    if (!m_areas.testFlag(area))
        for (Qt::ToolBarArea candidate : kAreaOrder)
            if (m_areas.testFlag(candidate)) {
                area = candidate;
                break;
            }
    Prepare(toolbar);
    m_frame->addToolBar(area, toolbar);
    return true;
}

void CTaviDockBar::Prepare(QToolBar* toolbar) const {
    toolbar->setAllowedAreas(m_areas);
    // With no area allowed, the toolbar cannot be dragged at all.
    toolbar->setMovable(m_areas != Qt::NoToolBarArea);
}

bool CTaviDockBar::eventFilter(QObject* watched, QEvent* event) {
    // A toolbar created with the frame as parent is not yet a CTaviToolbar when ChildAdded
    // arrives; it is by the time it is polished.
    const bool childEvent =
        event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished;
    if (watched == m_frame && childEvent)
        if (auto* toolbar = qobject_cast<CTaviToolbar*>(static_cast<QChildEvent*>(event)->child()))
            Prepare(toolbar);
    return QObject::eventFilter(watched, event);
}
