// Toolbars: layouts saved and restored through QSettings (including damaged ones), the names of
// the stored values, drop-down buttons, the text options and the customization dialog.
#include "uikit/tavi_dock_bar.h"
#include "uikit/tavi_toolbar.h"
#include "uikit/toolbar_customize_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using tavi::ToolbarIconOption;
using tavi::ToolbarState;
using tavi::ToolbarTextOption;

namespace {

// SaveState files its value under "Software/<registry key>/<profile>/Settings", as the naming test
// checks.
const QString kRegistryKey = QStringLiteral("PrintShop");
const QString kProfile = QStringLiteral("Varokin");

// The object names of the three actions and the combo box are the ids that ToolbarState button
// lists use, and "|" stands for a separator. Only the three actions are offered for customization,
// not the combo box.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        for (const char* id : {"open", "save", "print"}) {
            auto* action = new QAction(QString::fromLatin1(id), &m_toolbar);
            action->setObjectName(QString::fromLatin1(id));
            m_toolbar.AddButton(action);
            m_actions.append(action);
        }
        m_combo = new QComboBox;
        m_combo->setObjectName("zoomBox");
        m_toolbar.InsertControl(m_combo);
        m_toolbar.SetToolBarInfoForCustomization(m_actions);
    }

    // Each call opens a new QSettings on the same INI file in the temporary folder. Tests write
    // inside braces so the writer is destroyed, and its changes stored, before a second instance
    // reads them.
    QSettings Store() const {
        return QSettings(m_folder.filePath("settings.ini"), QSettings::IniFormat);
    }
    // Builds the key this toolbar saves under (group, then '/', then value name), so tests can
    // plant damaged values exactly where RestoreState reads.
    QString Key() const {
        return CTaviToolbar::SettingsGroup(kRegistryKey, kProfile) + '/' +
               m_toolbar.StateValueName();
    }
    QStringList Ids() const { return m_toolbar.GetState().buttons; }

    QTemporaryDir m_folder;
    CTaviToolbar m_toolbar{"Standard"};
    QList<QAction*> m_actions;
    QComboBox* m_combo = nullptr;
};

// For each case, the layout is saved, a different layout is applied, and the saved one is
// restored. Restore must bring back the exact state and set a square icon size of
// ToolbarIconExtent. The empty button list must survive the round trip as well.
TEST_F(ToolbarTest, LayoutsSurviveASaveAndRestore) {
    const ToolbarState cases[] = {
        {ToolbarTextOption::ShowLabels, ToolbarIconOption::Small, {"open", "save"}},
        {ToolbarTextOption::NoLabels, ToolbarIconOption::Large, {"print", "|", "open"}},
        {ToolbarTextOption::SelectiveRight,
         ToolbarIconOption::Small,
         {"zoomBox", "|", "save", "|", "print"}},
        {ToolbarTextOption::ShowLabels, ToolbarIconOption::Large, {}},
    };
    for (const ToolbarState& wanted : cases) {
        SCOPED_TRACE(tavi::EncodeToolbarState(wanted).toStdString());
        m_toolbar.ApplyState(wanted);
        {
            QSettings store = Store();
            ASSERT_TRUE(m_toolbar.SaveState(store, kRegistryKey, kProfile));
        }
        // This layout differs from every case, so a RestoreState that changed nothing would fail
        // the comparison.
        m_toolbar.ApplyState({ToolbarTextOption::ShowLabels,
                              ToolbarIconOption::Small,
                              {"open", "save", "print", "zoomBox"}});
        QSettings store = Store();
        ASSERT_TRUE(m_toolbar.RestoreState(store, kRegistryKey, kProfile));
        EXPECT_EQ(m_toolbar.GetState(), wanted);
        const int extent = tavi::ToolbarIconExtent(wanted.icon);
        EXPECT_EQ(m_toolbar.iconSize(), QSize(extent, extent));
    }
}

// A save writes one key only, named after the class and the toolbar's running number.
TEST_F(ToolbarTest, StoredUnderTheRegistryKeyProfileAndRunningNumber) {
    QSettings store = Store();
    ASSERT_TRUE(m_toolbar.SaveState(store, kRegistryKey, kProfile));
    const QString expected =
        QStringLiteral("Software/PrintShop/Varokin/Settings/TaviToolbar%1").arg(m_toolbar.Number());
    EXPECT_EQ(store.allKeys(), QStringList{expected});

    // Each class counts its own toolbars, one more for every toolbar created.
    CTaviToolbar next;
    CTaviToolbarEx firstEx;
    CTaviToolbarEx secondEx;
    EXPECT_EQ(next.Number(), m_toolbar.Number() + 1);
    EXPECT_EQ(secondEx.Number(), firstEx.Number() + 1);
    EXPECT_EQ(firstEx.StateValueName(), QStringLiteral("TaviToolbarEx%1").arg(firstEx.Number()));
    // The second class saves under its own value name in the same group, so its value sits beside
    // the first toolbar's without replacing it.
    ASSERT_TRUE(firstEx.SaveState(store, kRegistryKey, kProfile));
    EXPECT_TRUE(store.contains("Software/PrintShop/Varokin/Settings/" + firstEx.StateValueName()));
}

// Each damaged or foreign value is written where this toolbar reads, and every restore must fail
// and leave the layout untouched. The cases include an unknown version, options out of range or
// not numeric, a missing or extra field, and a list of 1001 ids. A settings file with no value at
// all must fail too.
TEST_F(ToolbarTest, DamagedOrForeignLayoutsLeaveTheToolbarAlone) {
    const QString cases[] = {
        "",
        "garbage",
        "TaviToolbarState/2;text=0;icon=0;buttons=open",  // another version
        "TaviToolbarState/1;text=3;icon=0;buttons=open",  // option out of range
        "TaviToolbarState/1;text=-1;icon=0;buttons=open", // negative option
        "TaviToolbarState/1;text=1000000000;icon=0;buttons=open",
        "TaviToolbarState/1;text=0;icon=x;buttons=open", // not a number
        "TaviToolbarState/1;text=0;icon=0",              // part missing
        "TaviToolbarState/1;text=0;icon=0;buttons=open;extra=1",
        "TaviToolbarState/1;text=0;icon=0;buttons=" + QStringList(1001, "open").join(','),
    };
    // The state is captured once, so a failed restore that partly applied a value would show up in
    // any later case.
    const ToolbarState before = m_toolbar.GetState();
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.left(60).toStdString());
        {
            QSettings store = Store();
            store.setValue(Key(), stored);
        }
        QSettings store = Store();
        EXPECT_FALSE(m_toolbar.RestoreState(store, kRegistryKey, kProfile));
        EXPECT_EQ(m_toolbar.GetState(), before);
    }
    QSettings empty(m_folder.filePath("none.ini"), QSettings::IniFormat);
    EXPECT_FALSE(m_toolbar.RestoreState(empty, kRegistryKey, kProfile));
}

// The decoder accepts "ghost" and a repeated "save", but ApplyState drops both, keeping the first
// save and the separator. text=2 is NoLabels, the third option, so buttons show icons only.
TEST_F(ToolbarTest, UnknownAndRepeatedButtonsAreSkipped) {
    const auto state =
        tavi::DecodeToolbarState("TaviToolbarState/1;text=2;icon=1;buttons=ghost,save,|,save,open");
    ASSERT_TRUE(state);
    m_toolbar.ApplyState(*state);
    EXPECT_EQ(Ids(), (QStringList{"save", "|", "open"}));
    EXPECT_EQ(m_toolbar.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Removing the combo box from the layout must not destroy it: it comes back and is still a child
// of the toolbar.
TEST_F(ToolbarTest, EmbeddedControlComesBackAfterBeingTakenOff) {
    m_toolbar.ApplyState({ToolbarTextOption::ShowLabels, ToolbarIconOption::Small, {"open"}});
    m_toolbar.ApplyState(
        {ToolbarTextOption::ShowLabels, ToolbarIconOption::Small, {"zoomBox", "open"}});
    EXPECT_EQ(Ids(), (QStringList{"zoomBox", "open"}));
    EXPECT_EQ(m_combo->parentWidget(), &m_toolbar);
}

// sendPostedEvents runs the pending deferred deletions, so separators dropped by earlier
// ApplyState calls are gone before counting. Five applications of a one-separator layout must
// leave exactly one.
TEST_F(ToolbarTest, SeparatorsDoNotPileUp) {
    const ToolbarState withSeparators{
        ToolbarTextOption::ShowLabels, ToolbarIconOption::Small, {"open", "|", "save"}};
    for (int i = 0; i < 5; ++i)
        m_toolbar.ApplyState(withSeparators);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int separators = 0;
    for (QAction* action : m_toolbar.findChildren<QAction*>())
        separators += action->isSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 1);
}

// The drop-down action carries its menu, and its button starts with the arrow split off
// (MenuButtonPopup). Passing true switches it to open on any click (InstantPopup). An action that
// is not on the toolbar is refused.
TEST_F(ToolbarTest, DropDownButtonsCarryTheirMenu) {
    QMenu menu;
    auto* more = new QAction("more", &m_toolbar);
    more->setObjectName("more");
    m_toolbar.AddDropDownButton(more, &menu);
    auto* button = qobject_cast<QToolButton*>(m_toolbar.widgetForAction(more));
    ASSERT_TRUE(button);
    EXPECT_EQ(more->menu<QMenu*>(), &menu);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(m_toolbar.SetDropDownButton(more, &menu, true));
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    QAction stranger("stranger");
    EXPECT_FALSE(m_toolbar.SetDropDownButton(&stranger, &menu));
}

// Under SelectiveRight, only the action marked with SetButtonTextRight gets text beside its icon
// while the rest show icons only. ShowLabels puts text under the icon on every button.
TEST_F(ToolbarTest, SelectiveTextShowsOnlyMarkedCaptions) {
    m_toolbar.SetButtonTextRight(m_actions[0], true);
    m_toolbar.SetTextOption(ToolbarTextOption::SelectiveRight);
    auto style = [&](QAction* a) {
        return qobject_cast<QToolButton*>(m_toolbar.widgetForAction(a))->toolButtonStyle();
    };
    EXPECT_EQ(style(m_actions[0]), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(style(m_actions[1]), Qt::ToolButtonIconOnly);
    m_toolbar.SetTextOption(ToolbarTextOption::ShowLabels);
    EXPECT_EQ(style(m_actions[1]), Qt::ToolButtonTextUnderIcon);
}

TEST_F(ToolbarTest, ContextMenuOffersCustomization) {
    // The caller owns the returned menu, and the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(m_toolbar.CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("自定义(&C)..."));
}

// With open and save on the toolbar, the available list holds the separator and print. Adding
// print at current row 0 gives print, open, save. Removing row 2 sends save back. Moving print
// down gives open, print, and a second move does nothing. Text index 2 reads back as NoLabels.
TEST_F(ToolbarTest, CustomizeDialogEditsTheLayout) {
    m_toolbar.ApplyState(
        {ToolbarTextOption::ShowLabels, ToolbarIconOption::Small, {"open", "save"}});
    CToolbarCustomizeDlg dialog(m_actions, m_toolbar.GetState(), {}, nullptr);
    QStringList texts;
    for (int i = 0; i < dialog.TextOptions()->count(); ++i)
        texts.append(dialog.TextOptions()->itemText(i));
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("显示文字标签"),
                                  QString::fromUtf8("选择性地将文字置于右侧"),
                                  QString::fromUtf8("无文字标签")}));
    EXPECT_EQ(dialog.IconOptions()->itemText(0), QString::fromUtf8("小图标"));
    EXPECT_EQ(dialog.IconOptions()->itemText(1), QString::fromUtf8("大图标"));
    EXPECT_EQ(tavi::ToolbarTextOptionLabel(), QString::fromUtf8("文字选项(&X):"));
    EXPECT_EQ(tavi::ToolbarIconOptionLabel(), QString::fromUtf8("图标选项(&N):"));

    // Available: separator and print. Put print first, remove save, move print down.
    ASSERT_EQ(dialog.AvailableList()->count(), 2);
    dialog.AvailableList()->setCurrentRow(1);
    dialog.CurrentList()->setCurrentRow(0);
    dialog.AddSelected();
    EXPECT_EQ(dialog.Result().buttons, (QStringList{"print", "open", "save"}));
    EXPECT_EQ(dialog.AvailableList()->count(), 1); // only the separator is left
    dialog.CurrentList()->setCurrentRow(2);
    dialog.RemoveSelected();
    dialog.CurrentList()->setCurrentRow(0);
    dialog.MoveDown();
    dialog.MoveDown(); // already last: stays
    dialog.TextOptions()->setCurrentIndex(2);
    const ToolbarState result = dialog.Result();
    EXPECT_EQ(result.buttons, (QStringList{"open", "print"}));
    EXPECT_EQ(result.text, ToolbarTextOption::NoLabels);

    // After the reset, all three actions return to the available list beside the separator, making
    // 4 entries.
    dialog.ResetLayout(); // the empty layout given as reset
    EXPECT_TRUE(dialog.Result().buttons.isEmpty());
    EXPECT_EQ(dialog.AvailableList()->count(), 4);
}

// A second FrameEnableDocking call returns the frame's existing dock bar. Toolbars already in the
// frame take the allowed areas at once, while one created later takes them after the frame is
// shown and events run. Docking to a disallowed area falls back to the first allowed area (top),
// and a null toolbar is refused.
TEST(TaviDockBarTest, ToolbarsOfTheFrameDockOnlyWhereAllowed) {
    QMainWindow frame;
    auto* before = new CTaviToolbar("before", &frame);
    frame.addToolBar(before);
    const Qt::ToolBarAreas areas = Qt::TopToolBarArea | Qt::LeftToolBarArea;
    CTaviDockBar* dock = CTaviDockBar::FrameEnableDocking(&frame, areas);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(CTaviDockBar::FrameEnableDocking(&frame, areas), dock); // one per frame
    EXPECT_EQ(before->allowedAreas(), areas);

    // Created later with the frame as parent: prepared once it is a whole toolbar.
    auto* later = new CTaviToolbarEx("later", &frame);
    frame.addToolBar(later);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(later->allowedAreas(), areas);

    auto* moved = new CTaviToolbar("moved");
    EXPECT_TRUE(dock->DockToolbar(moved, Qt::BottomToolBarArea)); // not allowed: the first allowed
    EXPECT_EQ(frame.toolBarArea(moved), Qt::TopToolBarArea);
    EXPECT_TRUE(dock->DockToolbar(moved, Qt::LeftToolBarArea));
    EXPECT_EQ(frame.toolBarArea(moved), Qt::LeftToolBarArea);
    EXPECT_FALSE(dock->DockToolbar(nullptr));
}

} // namespace
