/*
 * Gives standard Qt controls a flat look by switching each one to the manager's style and tracking
 * whether the mouse is over it. The manager maps each widget to one part, made by Create for its
 * control type. Widgets come in through Install, AddControl or an application-wide Polish filter.
 * Parts are dropped when their widget is destroyed, or on Remove and Uninstall. While any part is
 * hot, a 100 ms timer polls the cursor, so a missed leave still clears the hot state.
 */
#include "uikit/flat_look.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <atomic>

namespace {

constexpr int kHotCheckMs = 100;
std::atomic<int> g_liveControls{0};

bool IsIpAddressEdit(const QLineEdit* edit) {
    return edit->inputMask().startsWith(QLatin1String("000.000.000.000"));
}

} // namespace

// ---- CFlatControl ----

CFlatLookManager::CFlatControl::CFlatControl(QWidget* control, CFlatLookManager* manager)
    : QObject(manager), m_control(control), m_manager(manager) {
    ++g_liveControls;
    // Only a style set on the control itself is kept, for the destructor to put back; otherwise
    // m_ownStyle stays null.
    if (control->testAttribute(Qt::WA_SetStyle))
        m_ownStyle = control->style();
    // Hover events are turned on for the flat drawing, and the earlier setting is restored later.
    m_hadHover = control->testAttribute(Qt::WA_Hover);
    control->setAttribute(Qt::WA_Hover);
    control->setStyle(manager->Style());
    control->installEventFilter(this);
    control->update();
}

CFlatLookManager::CFlatControl::~CFlatControl() {
    --g_liveControls;
    // A null control means Forget ran because the widget is being destroyed, so the widget is left
    // alone.
    if (!m_control)
        return;
    m_control->removeEventFilter(this);
    m_control->setStyle(m_ownStyle); // null: back to the application's style
    m_control->setAttribute(Qt::WA_Hover, m_hadHover);
    m_control->update();
}

int CFlatLookManager::CFlatControl::LiveCount() {
    return g_liveControls;
}

void CFlatLookManager::CFlatControl::SetHot(bool hot) {
    if (hot == m_hot)
        return;
    m_hot = hot;
    if (m_control)
        m_control->update();
    // Reached only on a real change, so the manager rechecks its timer once per transition.
    m_manager->HotChanged();
}

bool CFlatLookManager::CFlatControl::TimerProc() {
    if (!m_hot)
        return false;
    // The part stays hot while the control is visible and the cursor lies inside its rectangle;
    // the method returns true only when it cleared the hot state.
    if (m_control && m_control->isVisible() &&
        m_control->rect().contains(m_control->mapFromGlobal(QCursor::pos())))
        return false;
    SetHot(false);
    return true;
}

bool CFlatLookManager::CFlatControl::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        SetHot(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
    case QEvent::Hide:
        SetHot(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- CFlatLookManager ----

CFlatLookManager::CFlatLookManager(QObject* parent)
    : QObject(parent), m_core(std::make_unique<CFlatCore>(this)) {
    m_timer.setInterval(kHotCheckMs);
    connect(&m_timer, &QTimer::timeout, this, &CFlatLookManager::TimerProc);
}

CFlatLookManager::~CFlatLookManager() {
    Uninstall();
}

CFlatLookManager* CFlatLookManager::GetCtrlManager() {
    static QPointer<CFlatLookManager> shared;
    if (!shared)
        shared = new CFlatLookManager(QCoreApplication::instance());
    return shared;
}

CFlatLookManager::CFlatControl* CFlatLookManager::Create(QWidget* control, bool asDialog) {
    // Dialogs are recognised only by the caller's flag. For other controls the order of the tests
    // matters: QDateTimeEdit is tested before QAbstractSpinBox, from which it derives.
    if (asDialog)
        return new CFlatDialog(control, this);
    if (qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control))
        return new CFlatPushButton(control, this);
    if (qobject_cast<QCheckBox*>(control))
        return new CFlatCheckBox(control, this);
    if (qobject_cast<QRadioButton*>(control))
        return new CFlatRadioButton(control, this);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The line edits inside combo and spin boxes belong to those controls.
        if (qobject_cast<QComboBox*>(control->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            return nullptr;
        // A line edit whose input mask starts with the four-group pattern gets the IP address
        // part.
        if (IsIpAddressEdit(edit))
            return new CFlatIPAddress(control, this);
        return new CFlatEdit(control, this);
    }
    if (qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        return new CFlatEdit(control, this);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->isEditable() ? static_cast<CFlatControl*>(new CFlatEditCombo(control, this))
                                   : new CFlatComboBox(control, this);
    if (qobject_cast<QDateTimeEdit*>(control))
        return new CFlatDateTime(control, this);
    if (qobject_cast<QAbstractSpinBox*>(control))
        return new CFlatUpDown(control, this);
    if (qobject_cast<QScrollBar*>(control))
        return new CFlatScrollBar(control, this);
    if (qobject_cast<QHeaderView*>(control))
        return new CFlatHeaderCtrl(control, this);
    if (qobject_cast<QSlider*>(control))
        return new CFlatTrackbar(control, this);
    if (qobject_cast<QToolBar*>(control))
        return new CFlatToolbar(control, this);
    if (qobject_cast<QTabWidget*>(control) || qobject_cast<QTabBar*>(control))
        return new CFlatTabControl(control, this);
    return nullptr;
}

CFlatLookManager::CFlatControl* CFlatLookManager::AddControl(QWidget* control) {
    // A null widget, or one already in the map, adds nothing and returns null, so repeated Polish
    // events are harmless.
    if (!control || m_controls.contains(control))
        return nullptr;
    CFlatControl* flat = Create(control, false);
    if (!flat)
        return nullptr;
    m_controls.insert(control, flat);
    // The destroyed connection lets Forget drop the part before the widget goes away.
    connect(control, &QObject::destroyed, this, [this, control] { Forget(control); });
    return flat;
}

CFlatLookManager::CFlatControl* CFlatLookManager::AddDialog(QWidget* window) {
    if (!window || m_controls.contains(window))
        return nullptr;
    CFlatControl* flat = Create(window, true);
    // Create always returns a part when asDialog is true, so no null entry is stored here.
    m_controls.insert(window, flat);
    connect(window, &QObject::destroyed, this, [this, window] { Forget(window); });
    return flat;
}

int CFlatLookManager::Install(QWidget* window) {
    if (!window)
        return 0;
    int added = AddDialog(window) ? 1 : 0;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (AddControl(child))
            ++added;
    return added;
}

void CFlatLookManager::InstallHook() {
    if (!m_hooked) {
        // The application-wide filter sees each widget's Polish event, so widgets created later
        // are added too. m_hooked keeps the filter from being installed twice, while the sweep
        // below runs on every call.
        qApp->installEventFilter(this);
        m_hooked = true;
    }
    for (QWidget* widget : QApplication::allWidgets())
        AddControl(widget);
}

void CFlatLookManager::InstallGlobalHook() {
    InstallHook();
}

void CFlatLookManager::RemoveHook() {
    if (!m_hooked)
        return;
    // This only stops new widgets from being added; parts already made keep their styling until
    // Remove or Uninstall.
    qApp->removeEventFilter(this);
    m_hooked = false;
}

void CFlatLookManager::Forget(QWidget* control) {
    // The control is being destroyed: its part must not touch it any more.
    CFlatControl* flat = m_controls.take(control);
    if (!flat)
        return;
    // Cleared before the delete so the part's destructor skips restoring the style of the dying
    // widget; HotChanged then runs in case that part was hot.
    flat->m_control = nullptr;
    delete flat;
    HotChanged();
}

void CFlatLookManager::Remove(QWidget* window) {
    if (!window)
        return;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (CFlatControl* flat = m_controls.take(widget)) {
            // The destroyed connection is cut first, so Forget cannot run later for a part already
            // deleted; deleting the part restores the widget's style.
            disconnect(widget, &QObject::destroyed, this, nullptr);
            delete flat;
        }
    }
    HotChanged();
}

void CFlatLookManager::Uninstall() {
    RemoveHook();
    // The map is copied and emptied before any part is deleted, so m_controls never holds a
    // deleted part.
    const auto controls = m_controls;
    m_controls.clear();
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        disconnect(it.value()->Control(), &QObject::destroyed, this, nullptr);
        delete it.value();
    }
    m_timer.stop();
}

CFlatLookManager::CFlatControl* CFlatLookManager::FindControl(const QWidget* control) const {
    return m_controls.value(control, nullptr);
}

void CFlatLookManager::HotChanged() {
    bool anyHot = false;
    for (CFlatControl* flat : std::as_const(m_controls))
        anyHot = anyHot || flat->IsHot();
    // Starts the timer when the first part turns hot and stops it when none is left; a running
    // timer is not restarted.
    if (anyHot && !m_timer.isActive())
        m_timer.start();
    else if (!anyHot)
        m_timer.stop();
}

void CFlatLookManager::TimerProc() {
    // A part that clears its hot state calls HotChanged, which may stop the timer during this
    // walk.
    for (CFlatControl* flat : std::as_const(m_controls))
        flat->TimerProc();
}

bool CFlatLookManager::eventFilter(QObject* watched, QEvent* event) {
    // Only widgets are passed on; AddControl filters them by type and ignores ones it already
    // knows.
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        AddControl(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}
