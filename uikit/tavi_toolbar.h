// CTaviToolbar and CTaviToolbarEx: toolbars with text and icon options, drop-down buttons,
// embedded controls, hot and disabled pictures, a customization dialog (context menu item
// "自定义(&C)...") and a saved layout. Map to QToolBar: buttons are QActions (their object name is
// the id kept in the saved layout), drop-downs are QToolButton menus, controls QWidgetActions,
// hot and disabled pictures the Active and Disabled modes of each QIcon. The layout is kept in
// QSettings in the group "Software/<registry key>/<profile>/Settings" under "TaviToolbar<n>" (or
// "TaviToolbarEx<n>"), n counting the toolbars of that class created in the process from 1.
#pragma once

#include "uikit/tavicore_ui_export.h"
#include "uikit/toolbar_state.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>

class QMenu;
class QSettings;

class TAVICORE_UI_EXPORT CTaviToolbar : public QToolBar {
    Q_OBJECT
public:
    // An empty toolbar that takes the next running number.
    explicit CTaviToolbar(const QString& title = {}, QWidget* parent = nullptr);
    // The buttons' actions stay with their owners; embedded controls go with the toolbar.
    ~CTaviToolbar() override;

    // Adds a button; give the action an object name so that layouts can be saved.
    void AddButton(QAction* action);
    // Adds a button with a menu: the arrow beside it opens the menu (wholeDropDown: any click).
    void AddDropDownButton(QAction* action, QMenu* menu, bool wholeDropDown = false);
    // Gives an existing button a menu (null menu: an ordinary button again); false when the
    // action is not on the toolbar.
    bool SetDropDownButton(QAction* action, QMenu* menu, bool wholeDropDown = false);
    // Embeds control before the button before (null: at the end) and returns the action that
    // stands for it; the control's object name is its id in saved layouts, its tooltip (or
    // else that name) its caption in the customization dialog.
    QAction* InsertControl(QWidget* control, QAction* before = nullptr);
    // Pictures shown under the mouse, one per button of the customization list, in its order.
    void SetHotImageList(const QList<QPixmap>& pictures);
    // Pictures shown for disabled buttons, in the same order.
    void SetDisabledImageList(const QList<QPixmap>& pictures);
    // With ToolbarTextOption::SelectiveRight, shows this button's caption right of its picture.
    void SetButtonTextRight(QAction* action, bool right);

    // The buttons the user may place (each with an object name); the current layout becomes
    // the one the dialog's reset button returns to.
    void SetToolBarInfoForCustomization(const QList<QAction*>& available);
    // The buttons the user may place.
    QList<QAction*> CustomizationButtons() const;
    // What the customization dialog offers: the buttons and the embedded controls.
    QList<QAction*> CustomizationChoices() const;
    // Opens the customization dialog and applies the layout chosen; false when cancelled.
    bool Customize();
    // The context menu with "自定义(&C)..." (the caller owns it).
    QMenu* CreateContextMenu();

    // Shows captions as the option says.
    void SetTextOption(tavi::ToolbarTextOption option);
    // The caption option.
    tavi::ToolbarTextOption TextOption() const { return m_textOption; }
    // Sets the picture size.
    void SetIconOption(tavi::ToolbarIconOption option);
    // The picture size option.
    tavi::ToolbarIconOption IconOption() const { return m_iconOption; }

    // The layout now: options and button ids in order.
    tavi::ToolbarState GetState() const;
    // Lays the toolbar out as state says. Ids it does not know are skipped; known buttons
    // missing from state leave the toolbar.
    void ApplyState(const tavi::ToolbarState& state);

    // The toolbar's running number.
    int Number() const { return m_number; }
    // The value name of the layout: "TaviToolbar<n>" (CTaviToolbarEx: "TaviToolbarEx<n>").
    QString StateValueName() const;
    // The settings group: "Software/<registryKey>/<profile>/Settings".
    static QString SettingsGroup(const QString& registryKey, const QString& profile);

    // Writes the layout into store; false when store cannot be written.
    bool SaveState(QSettings& store, const QString& registryKey, const QString& profile) const;
    // Writes the layout into the application's settings (registry key = organization name,
    // profile = application name).
    bool SaveState() const;
    // Reads and applies the layout from store. False, and the layout left as it is, when there
    // is none or it is from another version or damaged.
    bool RestoreState(const QSettings& store, const QString& registryKey, const QString& profile);
    // The same from the application's settings.
    bool RestoreState();

signals:
    // The layout was changed by the customization dialog.
    void customized();

protected:
    // For CTaviToolbarEx: another value name prefix and running number.
    CTaviToolbar(const QString& title, QWidget* parent, const char* valuePrefix, int number);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    QAction* FindAction(const QString& id) const;
    void ApplyTextOption();
    void SetImageMode(const QList<QPixmap>& pictures, int mode);

    const char* m_valuePrefix;
    int m_number;
    tavi::ToolbarTextOption m_textOption = tavi::ToolbarTextOption::ShowLabels;
    tavi::ToolbarIconOption m_iconOption = tavi::ToolbarIconOption::Small;
    QList<QPointer<QAction>> m_available;
    QList<QPointer<QAction>> m_controls; // actions of embedded controls, on the toolbar or not
    tavi::ToolbarState m_resetState;
    bool m_applying = false;
};

class TAVICORE_UI_EXPORT CTaviToolbarEx : public CTaviToolbar {
    Q_OBJECT
public:
    // An empty toolbar that takes the next running number of CTaviToolbarEx.
    explicit CTaviToolbarEx(const QString& title = {}, QWidget* parent = nullptr);
};
