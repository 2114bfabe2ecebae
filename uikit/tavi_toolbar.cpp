/*
 * Implements a QToolBar whose layout is a list of string ids that can be read, rebuilt, customized
 * in a dialog and stored in QSettings. Each instance takes a running number from its class's
 * counter and uses it as both object name and settings value name. Buttons offered for
 * customization and embedded controls are held as QPointers, so deleted actions drop out. GetState
 * turns the toolbar's actions into ids, and ApplyState turns ids back into actions through
 * FindAction. SetToolBarInfoForCustomization snapshots the current layout as the reset state, so
 * what it captures depends on the buttons added before it.
 */
#include "uikit/tavi_toolbar.h"

#include "uikit/toolbar_customize_dlg.h"

#include <QActionEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QWidgetAction>
#include <atomic>

namespace {

// Running numbers of the toolbars created in this process, one series per class.
std::atomic<int> g_toolbarCount{0};
std::atomic<int> g_toolbarExCount{0};

// Name of a dynamic bool property on each action, read only by ApplyTextOption under
// SelectiveRight.
const char* const kTextRightProperty = "taviTextRight";

// Separators map to the shared separator id, embedded controls to their widget's current object
// name, and other actions to their own object name; an empty result means the action has no id.
QString ActionId(const QAction* action) {
    if (action->isSeparator())
        return tavi::kToolbarSeparatorId;
    if (auto* widgetAction = qobject_cast<const QWidgetAction*>(action))
        if (QWidget* control = widgetAction->defaultWidget())
            return control->objectName();
    return action->objectName();
}

} // namespace

// Pre-increment makes numbering start at 1, so the first toolbar is "TaviToolbar1".
CTaviToolbar::CTaviToolbar(const QString& title, QWidget* parent)
    : CTaviToolbar(title, parent, "TaviToolbar", ++g_toolbarCount) {}

CTaviToolbar::CTaviToolbar(const QString& title, QWidget* parent, const char* valuePrefix,
                           int number)
    : QToolBar(title, parent), m_valuePrefix(valuePrefix), m_number(number) {
    // The object name equals the settings value name.
    setObjectName(StateValueName());
    // Applies the default icon size and caption style before any action exists.
    SetIconOption(m_iconOption);
    ApplyTextOption();
}

CTaviToolbar::~CTaviToolbar() = default;

CTaviToolbarEx::CTaviToolbarEx(const QString& title, QWidget* parent)
    : CTaviToolbar(title, parent, "TaviToolbarEx", ++g_toolbarExCount) {}

void CTaviToolbar::AddButton(QAction* action) {
    addAction(action);
}

void CTaviToolbar::AddDropDownButton(QAction* action, QMenu* menu, bool wholeDropDown) {
    // Added first so that widgetForAction finds the button SetDropDownButton needs.
    addAction(action);
    SetDropDownButton(action, menu, wholeDropDown);
}

bool CTaviToolbar::SetDropDownButton(QAction* action, QMenu* menu, bool wholeDropDown) {
    // Null when the action is not on the toolbar or is shown by another kind of widget.
    auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
    if (!button)
        return false;
    // The button pops up its action's menu; QToolButton::setMenu would add a second one.
    action->setMenu(menu);
    // No menu restores the default delayed mode; wholeDropDown opens the menu on any click,
    // otherwise only the arrow part opens it.
    button->setPopupMode(!menu           ? QToolButton::DelayedPopup
                         : wholeDropDown ? QToolButton::InstantPopup
                                         : QToolButton::MenuButtonPopup);
    return true;
}

QAction* CTaviToolbar::InsertControl(QWidget* control, QAction* before) {
    // An action of our own (not QToolBar::insertWidget's) so that the control survives being
    // taken off the toolbar by a layout and put back later.
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(control);
    action->setObjectName(control->objectName());
    action->setText(control->toolTip().isEmpty() ? control->objectName() : control->toolTip());
    // A null before appends; the action is also recorded in m_controls, so the dialog can still
    // offer the control after it is removed.
    insertAction(before, action);
    m_controls.append(action);
    return action;
}

void CTaviToolbar::SetImageMode(const QList<QPixmap>& pictures, int mode) {
    const QList<QAction*> buttons = CustomizationButtons();
    // Pictures pair by position with CustomizationButtons; extra pictures or buttons are ignored,
    // and a null picture leaves that button unchanged.
    for (int i = 0; i < pictures.size() && i < buttons.size(); ++i) {
        if (pictures[i].isNull())
            continue;
        QIcon icon = buttons[i]->icon();
        // Adding to the existing icon keeps its other modes, so only the given mode changes.
        icon.addPixmap(pictures[i], static_cast<QIcon::Mode>(mode));
        buttons[i]->setIcon(icon);
    }
}

void CTaviToolbar::SetHotImageList(const QList<QPixmap>& pictures) {
    SetImageMode(pictures, QIcon::Active);
}

void CTaviToolbar::SetDisabledImageList(const QList<QPixmap>& pictures) {
    SetImageMode(pictures, QIcon::Disabled);
}

void CTaviToolbar::SetButtonTextRight(QAction* action, bool right) {
    action->setProperty(kTextRightProperty, right);
    // Reapplied at once; outside SelectiveRight the property is only stored.
    ApplyTextOption();
}

void CTaviToolbar::SetToolBarInfoForCustomization(const QList<QAction*>& available) {
    m_available.clear();
    for (QAction* action : available)
        if (action)
            m_available.append(action);
    // Null entries are dropped above; the current layout becomes what the dialog's reset returns
    // to.
    m_resetState = GetState();
}

QList<QAction*> CTaviToolbar::CustomizationButtons() const {
    QList<QAction*> result;
    // QPointer entries become null once their action is deleted, and they are skipped.
    for (const auto& action : m_available)
        if (action)
            result.append(action);
    return result;
}

QList<QAction*> CTaviToolbar::CustomizationChoices() const {
    QList<QAction*> result = CustomizationButtons();
    for (const auto& control : m_controls)
        if (control && !result.contains(control))
            result.append(control);
    return result;
}

bool CTaviToolbar::Customize() {
    CToolbarCustomizeDlg dialog(CustomizationChoices(), GetState(), m_resetState, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The result is applied only on acceptance, and customized is emitted afterwards.
    ApplyState(dialog.Result());
    emit customized();
    return true;
}

QMenu* CTaviToolbar::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* customize = menu->addAction(tavi::ToolbarCustomizeItemText());
    connect(customize, &QAction::triggered, this, [this] { Customize(); });
    return menu;
}

void CTaviToolbar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // Each right-click builds a new menu, which deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void CTaviToolbar::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    // Each added action gets its caption style; ApplyState sets m_applying so that a rebuild
    // restyles only once, at the end.
    if (event->type() == QEvent::ActionAdded && !m_applying)
        ApplyTextOption();
}

void CTaviToolbar::SetTextOption(tavi::ToolbarTextOption option) {
    m_textOption = option;
    ApplyTextOption();
}

void CTaviToolbar::SetIconOption(tavi::ToolbarIconOption option) {
    m_iconOption = option;
    const int extent = tavi::ToolbarIconExtent(option);
    setIconSize(QSize(extent, extent));
}

void CTaviToolbar::ApplyTextOption() {
    using tavi::ToolbarTextOption;
    switch (m_textOption) {
    case ToolbarTextOption::ShowLabels:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case ToolbarTextOption::NoLabels:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    case ToolbarTextOption::SelectiveRight:
        // The toolbar style is reapplied to every button when it changes, so set it first
        // and then pick out the buttons that keep their caption.
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Widget actions have no QToolButton and keep their own look.
        for (QAction* action : actions())
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action)))
                button->setToolButtonStyle(action->property(kTextRightProperty).toBool()
                                               ? Qt::ToolButtonTextBesideIcon
                                               : Qt::ToolButtonIconOnly);
        break;
    }
}

tavi::ToolbarState CTaviToolbar::GetState() const {
    tavi::ToolbarState state;
    state.text = m_textOption;
    state.icon = m_iconOption;
    for (QAction* action : actions()) {
        const QString id = ActionId(action);
        // Actions without an id are left out, so applying this state again removes them.
        if (!id.isEmpty())
            state.buttons.append(id);
    }
    return state;
}

QAction* CTaviToolbar::FindAction(const QString& id) const {
    // The search order is toolbar, then customization buttons, then controls; the first id match
    // wins.
    for (QAction* action : actions())
        if (!action->isSeparator() && ActionId(action) == id)
            return action;
    for (QAction* action : CustomizationButtons())
        if (ActionId(action) == id)
            return action;
    for (const auto& action : m_controls)
        if (action && ActionId(action) == id)
            return action;
    return nullptr;
}

void CTaviToolbar::ApplyState(const tavi::ToolbarState& state) {
    // Look every id up before anything leaves the toolbar.
    QList<QAction*> wanted;
    for (const QString& id : state.buttons) {
        if (id == tavi::kToolbarSeparatorId) {
            wanted.append(nullptr);
        } else if (QAction* action = FindAction(id); action && !wanted.contains(action)) {
            wanted.append(action);
        }
    }
    m_applying = true;
    for (QAction* action : actions()) {
        removeAction(action);
        // Separators the toolbar created for itself are deleted; other actions stay with their
        // owners.
        if (action->isSeparator() && action->parent() == this)
            action->deleteLater();
    }
    for (QAction* action : wanted) {
        if (action) {
            addAction(action);
        } else {
            // Fresh separators, owned by the toolbar, replace the removed ones.
            addSeparator();
        }
    }
    m_applying = false;
    // Options come after the rebuild, so SetTextOption styles the new buttons.
    SetIconOption(state.icon);
    SetTextOption(state.text);
}

QString CTaviToolbar::StateValueName() const {
    // Prefix "TaviToolbarEx" with number 2 gives "TaviToolbarEx2".
    return QStringLiteral("%1%2").arg(QLatin1String(m_valuePrefix)).arg(m_number);
}

QString CTaviToolbar::SettingsGroup(const QString& registryKey, const QString& profile) {
    // Keys "Org" and "App" give "Software/Org/App/Settings".
    return QStringLiteral("Software/%1/%2/Settings").arg(registryKey, profile);
}

bool CTaviToolbar::SaveState(QSettings& store, const QString& registryKey,
                             const QString& profile) const {
    store.setValue(SettingsGroup(registryKey, profile) + '/' + StateValueName(),
                   tavi::EncodeToolbarState(GetState()));
    // sync writes now, so status and writability reflect this save.
    store.sync();
    return store.status() == QSettings::NoError && store.isWritable();
}

bool CTaviToolbar::SaveState() const {
    QSettings store;
    // A default QSettings also takes its storage location from the organization and application
    // names.
    return SaveState(store, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

bool CTaviToolbar::RestoreState(const QSettings& store, const QString& registryKey,
                                const QString& profile) {
    const QVariant value =
        store.value(SettingsGroup(registryKey, profile) + '/' + StateValueName());
    // Nothing changes when the value is missing, is not a string, or fails to decode.
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    const auto state = tavi::DecodeToolbarState(value.toString());
    if (!state)
        return false;
    ApplyState(*state);
    return true;
}

bool CTaviToolbar::RestoreState() {
    QSettings store;
    return RestoreState(store, QCoreApplication::organizationName(),
                        QCoreApplication::applicationName());
}
