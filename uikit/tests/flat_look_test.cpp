// The flat look: which part each kind of control gets, installing and removing it for a window,
// controls one by one and the application hook, without leaving filters or styles behind.
#include "uikit/flat_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One kind of control: the name labels the control and the trace output, make creates it as a
// child of the window, and kind is the part name expected from the manager.
struct KindCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    const char* kind; // null: not managed
};

// Built once; the order matters, because the fixture's control i was made from entry i, and tests
// pick controls by index.
const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> cases{
        {"push button", [](QWidget* p) { return new QPushButton("OK", p); }, "PushButton"},
        {"check box", [](QWidget* p) { return new QCheckBox("check", p); }, "CheckBox"},
        {"radio", [](QWidget* p) { return new QRadioButton("radio", p); }, "RadioButton"},
        {"edit", [](QWidget* p) { return new QLineEdit(p); }, "Edit"},
        {"ip address",
         [](QWidget* p) {
             auto* edit = new QLineEdit(p);
             // The input mask makes a line edit count as an address field instead of a plain edit.
             edit->setInputMask("000.000.000.000;_");
             return edit;
         },
         "IPAddress"},
        {"editable combo",
         [](QWidget* p) {
             auto* combo = new QComboBox(p);
             // The editable flag decides between the EditCombo and ComboBox parts.
             combo->setEditable(true);
             return combo;
         },
         "EditCombo"},
        {"combo", [](QWidget* p) { return new QComboBox(p); }, "ComboBox"},
        {"date", [](QWidget* p) { return new QDateEdit(p); }, "DateTime"},
        {"spin", [](QWidget* p) { return new QSpinBox(p); }, "UpDown"},
        {"slider", [](QWidget* p) { return new QSlider(Qt::Horizontal, p); }, "Trackbar"},
        {"label", [](QWidget* p) { return new QLabel("text", p); }, nullptr},
    };
    return cases;
}

class FlatLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LiveCount counts part objects across the whole process, so the baseline makes Live()
        // count only the parts created during this test.
        m_baseline = CFlatLookManager::CFlatControl::LiveCount();
        auto* layout = new QVBoxLayout(&m_window);
        for (const KindCase& c : Kinds()) {
            QWidget* control = c.make(&m_window);
            control->setObjectName(c.name);
            layout->addWidget(control);
            m_controls.push_back(control);
        }
    }
    int Live() const { return CFlatControl::LiveCount() - m_baseline; }

    using CFlatControl = CFlatLookManager::CFlatControl;
    // The window owns the controls through Qt parenting; m_controls only keeps pointers to them,
    // and one test deletes its first entry.
    QDialog m_window;
    std::vector<QWidget*> m_controls;
    int m_baseline = 0;
};

TEST_F(FlatLookTest, EachKindOfControlGetsItsPart) {
    CFlatLookManager manager;
    manager.Install(&m_window);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        SCOPED_TRACE(Kinds()[i].name);
        CFlatControl* flat = manager.FindControl(m_controls[i]);
        if (!Kinds()[i].kind) {
            EXPECT_EQ(flat, nullptr);
            // A control the manager does not manage keeps its own style.
            EXPECT_NE(m_controls[i]->style(), manager.Style());
            continue;
        }
        ASSERT_NE(flat, nullptr);
        EXPECT_STREQ(flat->Kind(), Kinds()[i].kind);
        EXPECT_EQ(m_controls[i]->style(), manager.Style());
    }
    // The window itself is also managed, as a Dialog part.
    EXPECT_STREQ(manager.FindControl(&m_window)->Kind(), "Dialog");
}

TEST_F(FlatLookTest, InstalledAndRemovedWithoutLeftovers) {
    // A style set on one control before Install, to check that Remove gives back that style and
    // not the application's. The test owns it and deletes it at the end.
    QStyle* ownStyle = QStyleFactory::create("Fusion");
    m_controls[0]->setStyle(ownStyle);
    {
        CFlatLookManager manager;
        const int added = manager.Install(&m_window);
        // Install returns how many parts it added, which must match both the manager's count and
        // the live objects.
        EXPECT_EQ(added, manager.ControlCount());
        EXPECT_EQ(Live(), manager.ControlCount());
        // Again: only parts the controls created since (popup lists) are added, never a
        // second part for a control.
        const int more = manager.Install(&m_window);
        // The third call adds nothing: by then every control, including the popup lists, already
        // has its part.
        EXPECT_EQ(manager.Install(&m_window), 0);
        EXPECT_EQ(Live(), added + more);
        EXPECT_EQ(manager.ControlCount(), added + more);

        manager.Remove(&m_window);
        EXPECT_EQ(manager.ControlCount(), 0);
        EXPECT_EQ(Live(), 0);
        EXPECT_EQ(m_controls[0]->style(), ownStyle); // its own style comes back
        // The other controls go back to the application style with WA_SetStyle cleared, so no
        // style of their own is left set.
        for (size_t i = 1; i < m_controls.size(); ++i) {
            EXPECT_EQ(m_controls[i]->style(), QApplication::style());
            EXPECT_FALSE(m_controls[i]->testAttribute(Qt::WA_SetStyle));
        }
        // A removed control no longer lights up: nothing is filtering its events.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(m_controls[0], &enter);
        // Even after the enter event the control is still unmanaged: handling it did not add the
        // control again.
        EXPECT_EQ(manager.FindControl(m_controls[0]), nullptr);

        // Installed again so that this time the manager's destructor has to remove the parts.
        manager.Install(&m_window); // the destructor takes it off again
    }
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(m_controls[0]->style(), ownStyle);
    // The style is detached before it is deleted, so the control keeps no pointer to a deleted
    // style.
    m_controls[0]->setStyle(nullptr);
    delete ownStyle;
}

TEST_F(FlatLookTest, DestroyedControlsLeaveTheManager) {
    CFlatLookManager manager;
    manager.Install(&m_window);
    const int before = manager.ControlCount();
    // Deleting a control directly, without Remove, must drop its part from both counts.
    delete m_controls[0];
    EXPECT_EQ(manager.ControlCount(), before - 1);
    EXPECT_EQ(Live(), before - 1);
    manager.Uninstall();
    EXPECT_EQ(Live(), 0);
}

TEST_F(FlatLookTest, HighlightFollowsTheMouse) {
    CFlatLookManager manager;
    CFlatControl* flat = manager.AddControl(m_controls[0]);
    ASSERT_NE(flat, nullptr);
    // Adding the same control twice returns null, and no second part is made.
    EXPECT_EQ(manager.AddControl(m_controls[0]), nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_controls[0], &enter);
    EXPECT_TRUE(flat->IsHot());
    // The mouse is not over the hidden window: the timer's check drops the highlight.
    EXPECT_TRUE(flat->TimerProc());
    EXPECT_FALSE(flat->IsHot());
    QApplication::sendEvent(m_controls[0], &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_controls[0], &leave);
    EXPECT_FALSE(flat->IsHot());
}

TEST_F(FlatLookTest, BorderIsLitWhileHot) {
    CFlatLookManager manager;
    // Index 3 is the plain line edit in the order of Kinds().
    QWidget* edit = m_controls[3];
    CFlatControl* flat = manager.AddControl(edit);
    ASSERT_STREQ(flat->Kind(), "Edit");
    edit->resize(120, 24);
    // Pixel (0, 12) is on the left border, halfway down the 24-pixel-high edit.
    auto border = [&] { return edit->grab().toImage().pixel(0, 12); };
    // The border is drawn in the Mid colour at rest and in Highlight while hot.
    const QRgb normal = edit->palette().color(QPalette::Mid).rgb();
    const QRgb lit = edit->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(border(), normal);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(border(), lit);
    flat->TimerProc(); // the mouse is not there
    EXPECT_EQ(border(), normal);
}

TEST_F(FlatLookTest, HookManagesControlsCreatedLater) {
    CFlatLookManager manager;
    manager.InstallGlobalHook();
    EXPECT_TRUE(manager.HookInstalled());
    auto* later = new QLineEdit(&m_window);
    // Polishing is what the hook reacts to, so the control is managed once it has been polished.
    later->ensurePolished();
    EXPECT_NE(manager.FindControl(later), nullptr);
    manager.RemoveHook();
    auto* after = new QLineEdit(&m_window);
    after->ensurePolished();
    EXPECT_EQ(manager.FindControl(after), nullptr);
    // Uninstall also removes controls added by the hook, giving them back the application style.
    manager.Uninstall();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(later->style(), QApplication::style());
}

TEST_F(FlatLookTest, SharedManagerIsOne) {
    EXPECT_EQ(CFlatLookManager::GetCtrlManager(), CFlatLookManager::GetCtrlManager());
    EXPECT_NE(CFlatLookManager::GetCtrlManager(), nullptr);
}

TEST_F(FlatLookTest, Screenshot) {
    CFlatLookManager manager;
    manager.Install(&m_window);
    m_window.resize(260, 420);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    // The folder is under the build directory named by a macro given when the tests are built;
    // mkpath creates it if needed.
    const QString folder = QStringLiteral(VAROKIN_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(m_window.grab().save(folder + "/uikit_flat_look.png"));
}

} // namespace
