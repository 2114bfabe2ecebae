// CFlatLookManager: gives standard controls a flat look — thin borders that light up under the
// mouse or with the focus — for one window, for controls one by one, or for every window of the
// application. Maps to a QProxyStyle (CFlatCore, the drawing) set on each managed control plus a
// per-control event filter (CFlatControl and its kinds) that tracks the mouse; a timer
// (TimerProc) drops the highlight when the mouse has left without the control noticing.
// Removing a control gives it back its own style and takes the filter off again.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <memory>

class TAVICORE_UI_EXPORT CFlatLookManager : public QObject {
    Q_OBJECT
public:
    // The drawing shared by every managed control: flat frames for edits, combo boxes, spin
    // boxes, buttons, check boxes, radio buttons and tab frames, lit when hot or focused.
    class TAVICORE_UI_EXPORT CFlatCore : public QProxyStyle {
    public:
        // A flat look over the application's style; a managed control is lit while its part
        // of manager says it is hot (other widgets while the mouse is over them).
        explicit CFlatCore(const CFlatLookManager* manager);
        // Flat frames, buttons and indicators; everything else as the application's style.
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override;
        // Flat combo and spin boxes; everything else as the application's style.
        void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                QPainter* painter, const QWidget* widget) const override;

    private:
        bool Lit(const QStyleOption* option, const QWidget* widget) const;
        QColor BorderColor(const QStyleOption* option, const QWidget* widget) const;
        void FlatFrame(QPainter* painter, const QRect& rect, const QStyleOption* option,
                       const QWidget* widget, const QBrush& fill) const;

        const CFlatLookManager* m_manager;
    };

    // One managed control: filters its events to follow the mouse, repaints it when the
    // highlight changes, and restores the control when destroyed.
    class TAVICORE_UI_EXPORT CFlatControl : public QObject {
    public:
        // Starts managing control: the flat style goes on, the filter is installed.
        CFlatControl(QWidget* control, CFlatLookManager* manager);
        // Takes the filter off and gives the control back its own style (if it still exists).
        ~CFlatControl() override;
        // The managed control; null once it has been destroyed.
        QWidget* Control() const { return m_control; }
        // True while the mouse is over the control.
        bool IsHot() const { return m_hot; }
        // The kind of control, as the nested class's name without "CFlat".
        virtual const char* Kind() const { return "Control"; }
        // Drops the highlight when the mouse is no longer over the control; true if it did.
        bool TimerProc();
        // Number of CFlatControl objects alive in the process (each one is an installed filter).
        static int LiveCount();

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        friend class CFlatLookManager;
        void SetHot(bool hot);

        QPointer<QWidget> m_control;
        CFlatLookManager* m_manager;
        QPointer<QStyle> m_ownStyle; // the style set on the control before, if any
        bool m_hadHover = false;
        bool m_hot = false;
    };

// One kind of managed control: the constructor is CFlatControl's, Kind() names the kind.
#define TAVI_FLAT_KIND(Name)                                                                       \
    class TAVICORE_UI_EXPORT CFlat##Name : public CFlatControl {                                   \
    public:                                                                                        \
        using CFlatControl::CFlatControl;                                                          \
        const char* Kind() const override { return #Name; }                                        \
    };
    // QPushButton and QToolButton.
    TAVI_FLAT_KIND(PushButton)
    // QCheckBox.
    TAVI_FLAT_KIND(CheckBox)
    // QRadioButton.
    TAVI_FLAT_KIND(RadioButton)
    // QLineEdit, QTextEdit, QPlainTextEdit.
    TAVI_FLAT_KIND(Edit)
    // Editable QComboBox.
    TAVI_FLAT_KIND(EditCombo)
    // Drop-down list QComboBox.
    TAVI_FLAT_KIND(ComboBox)
    // QDateTimeEdit (and QDateEdit, QTimeEdit).
    TAVI_FLAT_KIND(DateTime)
    // QSpinBox, QDoubleSpinBox.
    TAVI_FLAT_KIND(UpDown)
    // QScrollBar.
    TAVI_FLAT_KIND(ScrollBar)
    // QHeaderView.
    TAVI_FLAT_KIND(HeaderCtrl)
    // QSlider.
    TAVI_FLAT_KIND(Trackbar)
    // QToolBar.
    TAVI_FLAT_KIND(Toolbar)
    // QTabWidget and QTabBar.
    TAVI_FLAT_KIND(TabControl)
    // A QLineEdit whose input mask is an IPv4 address ("000.000.000.000").
    TAVI_FLAT_KIND(IPAddress)
    // The window itself (a QDialog or any top-level widget given to Install / AddDialog).
    TAVI_FLAT_KIND(Dialog)
#undef TAVI_FLAT_KIND

    // A manager with nothing installed.
    explicit CFlatLookManager(QObject* parent = nullptr);
    // Removes the look from every control and the application hook.
    ~CFlatLookManager() override;

    // The one manager shared by the application (created on first use, owned by qApp).
    static CFlatLookManager* GetCtrlManager();

    // Manages window and every control it holds now; returns the number of controls added.
    int Install(QWidget* window);
    // Manages controls of every window from now on, as they are polished (and those that exist).
    void InstallHook();
    // The same as InstallHook: every widget lives on the one GUI thread.
    void InstallGlobalHook();
    // Stops managing controls created later (the ones managed stay).
    void RemoveHook();
    // True while the application hook is installed.
    bool HookInstalled() const {
        return m_hooked;
    }
    // Manages one control; null when its kind is not supported or it is managed already.
    CFlatControl* AddControl(QWidget* control);
    // Manages a window as a dialog (it keeps its look; its controls are not added).
    CFlatControl* AddDialog(QWidget* window);
    // Stops managing window and every control in it.
    void Remove(QWidget* window);
    // Stops managing everything and removes the hook.
    void Uninstall();
    // The manager's part for control; null when not managed.
    CFlatControl* FindControl(const QWidget* control) const;
    // Number of managed controls (windows included).
    int ControlCount() const {
        return int(m_controls.size());
    }
    // The style the managed controls are drawn with.
    QStyle* Style() const {
        return m_core.get();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFlatControl* Create(QWidget* control, bool asDialog);
    void Forget(QWidget* control);
    void HotChanged();
    void TimerProc();

    std::unique_ptr<CFlatCore> m_core;
    QHash<const QWidget*, CFlatControl*> m_controls;
    QTimer m_timer;
    bool m_hooked = false;
};
