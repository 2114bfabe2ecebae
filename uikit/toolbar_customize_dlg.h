// CToolbarCustomizeDlg: the toolbar's customization dialog — the buttons available and the
// buttons on the toolbar side by side (add, remove, move up and down, reset), with the text
// options under "文字选项(&X):" and the icon options under "图标选项(&N):". Maps to a QDialog with
// two QListWidgets and two QComboBoxes; it edits a ToolbarState and never touches the toolbar.
#pragma once

#include "uikit/tavicore_ui_export.h"
#include "uikit/toolbar_state.h"

#include <QDialog>
#include <QList>

class QAction;
class QComboBox;
class QListWidget;

class TAVICORE_UI_EXPORT CToolbarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    // A dialog showing current, with the buttons of available to choose from; reset is the
    // layout the reset button returns to.
    CToolbarCustomizeDlg(const QList<QAction*>& available, const tavi::ToolbarState& current,
                         const tavi::ToolbarState& reset, QWidget* parent = nullptr);

    // The layout as the dialog shows it now.
    tavi::ToolbarState Result() const;
    // The list of buttons that can be added ("分隔符" first).
    QListWidget* AvailableList() const { return m_availableList; }
    // The list of buttons on the toolbar.
    QListWidget* CurrentList() const { return m_currentList; }
    // The text option list.
    QComboBox* TextOptions() const { return m_textOptions; }
    // The icon option list.
    QComboBox* IconOptions() const { return m_iconOptions; }

public slots:
    // Moves the selected available button onto the toolbar before the selected current one
    // (a separator stays available).
    void AddSelected();
    // Takes the selected button off the toolbar.
    void RemoveSelected();
    // Moves the selected toolbar button one place up.
    void MoveUp();
    // Moves the selected toolbar button one place down.
    void MoveDown();
    // Shows the reset layout again.
    void ResetLayout();

private:
    void Show(const tavi::ToolbarState& state);
    void AddItem(QListWidget* list, const QString& id, int row = -1) const;
    void MoveSelected(int offset);

    QList<QAction*> m_available;
    tavi::ToolbarState m_reset;
    QListWidget* m_availableList;
    QListWidget* m_currentList;
    QComboBox* m_textOptions;
    QComboBox* m_iconOptions;
};
