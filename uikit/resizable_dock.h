// The docking parts of CResizableBar: the dock area's bars as a row (CResizableDockBar), the
// reaction to a bar being docked or floated (CResizableDockContext), the floating window kept at
// the bar's floating size (CResizableFloatFrame) and the gripper's close button
// (CResizableCloseButton). They map to QMainWindow's dock areas and resizeDocks, QDockWidget's
// dockLocationChanged / topLevelChanged signals and its own floating window, and QAbstractButton.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>

class CResizableBar;
class QMainWindow;

class TAVICORE_UI_EXPORT CResizableDockBar {
public:
    // The bars docked in area of frame.
    CResizableDockBar(QMainWindow* frame, Qt::DockWidgetArea area);

    // The visible bars docked there, in order along the area.
    QList<CResizableBar*> Bars() const;
    // The direction along the area (Qt::Vertical for the left and right areas).
    Qt::Orientation LengthOrientation() const;
    // Gives every bar the same length; false when there is no bar.
    bool ShareRowSpace();
    // Gives every bar the thickness thickness (<= 0: the thickest bar's); false without bars.
    bool AlignBars(int thickness = 0);

private:
    QMainWindow* m_frame;
    Qt::DockWidgetArea m_area;
};

class TAVICORE_UI_EXPORT CResizableDockContext : public QObject {
    Q_OBJECT
public:
    // Follows bar: when it is docked somewhere else or floated, it gets the size remembered for
    // its new state.
    explicit CResizableDockContext(CResizableBar* bar);

private:
    void StateChanged();

    CResizableBar* m_bar;
};

class TAVICORE_UI_EXPORT CResizableFloatFrame {
public:
    // The floating window of bar.
    explicit CResizableFloatFrame(CResizableBar* bar);

    // True while the bar floats.
    bool IsFloating() const;
    // size made to fit the available area of the bar's screen.
    QSize FitOnScreen(const QSize& size) const;
    // Gives the floating bar its floating size (fitted to the screen); false when docked.
    bool KeepSize();

private:
    CResizableBar* m_bar;
};

class TAVICORE_UI_EXPORT CResizableCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    // A small close button (the "r" glyph of "Marlett" where that face exists, else the
    // style's close picture).
    explicit CResizableCloseButton(QWidget* parent = nullptr);
    // A square of the caption's height.
    QSize sizeHint() const override;
    // True when the button draws with the "Marlett" face.
    bool UsesMarlett() const { return m_marlett; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_marlett;
    bool m_hover = false;
};
