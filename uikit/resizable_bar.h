// CResizableBar: a docking bar that remembers one size docked at the top or bottom, one docked
// at the left or right and one floating, shares its edge with the other bars there
// (ShareRowSpace, AlignBars) and keeps its sizes in the settings, section "<prefix>-ResBar-<n>".
// Maps to QDockWidget in a QMainWindow; the docking parts are in resizable_dock.h.
#pragma once

#include "uikit/bar_sizes.h"
#include "uikit/tavicore_ui_export.h"

#include <QDockWidget>

class QMainWindow;
class QSettings;
class CResizableDockContext;

class TAVICORE_UI_EXPORT CResizableBar : public QDockWidget {
    Q_OBJECT
public:
    // A bar that takes the next bar number (counting the bars created in the process from 1).
    explicit CResizableBar(const QString& title = {}, QWidget* parent = nullptr);

    // The number in the bar's settings section.
    int BarNumber() const { return m_number; }
    // Sets the number in the bar's settings section.
    void SetBarNumber(int number) { m_number = number; }
    // The remembered sizes.
    const tavi::BarSizes& Sizes() const { return m_sizes; }
    // Replaces the remembered sizes (a pair outside 1..kMaxBarExtent keeps the old size) and
    // applies the one of the current state.
    void SetSizes(const tavi::BarSizes& sizes);
    // The area the bar is docked in; Qt::NoDockWidgetArea when floating or not in a window.
    Qt::DockWidgetArea DockedArea() const;
    // True when docked at the top or bottom.
    bool IsHorzDocked() const;
    // True when docked at the left or right.
    bool IsVertDocked() const;
    // Gives the bar the remembered size of its current state.
    void ApplySize();

    // The settings section of this bar: "<prefix>-ResBar-<number>".
    QString StateSection(const QString& prefix) const;
    // Writes the six sizes; false when the store cannot be written.
    bool SaveState(QSettings& store, const QString& prefix) const;
    // Reads the six sizes; values missing, negative, zero, too large or not numbers keep the
    // sizes the bar had. False when anything was missing or unusable.
    bool LoadState(const QSettings& store, const QString& prefix);
    // Writes the state of every resizable bar of frame; false when any write failed.
    static bool SaveAllStates(const QMainWindow* frame, QSettings& store, const QString& prefix);
    // Reads the state of every resizable bar of frame; false when any bar's state was not
    // complete (those bars keep what they had for the missing parts).
    static bool LoadAllStates(QMainWindow* frame, const QSettings& store, const QString& prefix);

    // Shares the length of the bar's dock area equally among the bars docked there.
    bool ShareRowSpace();
    // Gives the bars docked in the bar's area the thickness of this bar.
    bool AlignBars();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QMainWindow* Frame() const;

    int m_number;
    tavi::BarSizes m_sizes;
    CResizableDockContext* m_context;
    bool m_applying = false;
};
