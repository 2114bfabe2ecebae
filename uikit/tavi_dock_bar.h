// CTaviDockBar: the docking set-up of a main window for Tavi toolbars — which edges take
// toolbars, with every Tavi toolbar (also those added later) movable between them. Maps to
// QMainWindow's own toolbar areas; one CTaviDockBar lives as a child of each frame.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QObject>

class QMainWindow;
class QToolBar;

class TAVICORE_UI_EXPORT CTaviDockBar : public QObject {
    Q_OBJECT
public:
    // Lets Tavi toolbars of frame dock at areas (created on the first call, updated after);
    // returns the frame's dock bar.
    static CTaviDockBar* FrameEnableDocking(QMainWindow* frame,
                                            Qt::ToolBarAreas areas = Qt::AllToolBarAreas);
    // The frame's dock bar; null before FrameEnableDocking.
    static CTaviDockBar* Of(const QMainWindow* frame);

    // The edges that take toolbars.
    Qt::ToolBarAreas Areas() const { return m_areas; }
    // Docks toolbar at area (an area not enabled: the first enabled one); false for null or no
    // area enabled.
    bool DockToolbar(QToolBar* toolbar, Qt::ToolBarArea area = Qt::TopToolBarArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CTaviDockBar(QMainWindow* frame);
    void Prepare(QToolBar* toolbar) const;

    QMainWindow* m_frame;
    Qt::ToolBarAreas m_areas = Qt::AllToolBarAreas;
};
