// Tabs, property sheets, spin controls and group frames: prompts per tab, hot tracking, the
// sheet's relayout on resize, the spin range, and a group moving, showing and enabling its
// controls together.
#include "uikit/group_ctrl.h"
#include "uikit/tavi_prop_sheet.h"
#include "uikit/tavi_spin_button.h"
#include "uikit/tavi_tab_ctrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Prompt 1 is stored while no tabs exist and shows up once tab 1 is added. AddTabPrompt is
// expected to fill the next tab without a prompt: it returns 0, then 2, because tab 1 already has
// one. An index with no tab reads back as an empty string.
TEST(TaviTabCtrlTest, PromptsFollowTheirTabs) {
    CTaviTabCtrl tabs;
    EXPECT_TRUE(tabs.SetTabPrompt(1, "second"));
    EXPECT_FALSE(tabs.SetTabPrompt(-1, "none"));
    for (const char* title : {"a", "b", "c"})
        tabs.addTab(new QLabel(title), title);
    EXPECT_EQ(tabs.tabToolTip(1), "second"); // given before the tab existed
    EXPECT_EQ(tabs.AddTabPrompt("first"), 0);
    EXPECT_EQ(tabs.AddTabPrompt("third"), 2);
    EXPECT_EQ(tabs.tabToolTip(0), "first");
    EXPECT_EQ(tabs.tabToolTip(2), "third");
    EXPECT_EQ(tabs.GetTabPrompt(7), QString());

    // From the first tab, 5 is expected to stop at the last tab (2) and -9 at the first (0).
    tabs.OnHScroll(5);
    EXPECT_EQ(tabs.currentIndex(), 2);
    tabs.OnHScroll(-9);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

// Hovering over tab 1 makes it the hot tab and colors its text with the palette's Link color.
// Turning auto raising off clears the hot tab to -1 and resets the text color to an invalid
// (default) color.
TEST(TaviTabCtrlTest, TabUnderTheMouseIsLit) {
    CTaviTabCtrl tabs;
    tabs.addTab(new QLabel("a"), "first");
    tabs.addTab(new QLabel("b"), "second");
    tabs.resize(300, 120);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    QTabBar* bar = tabs.tabBar();
    const QPoint overSecond = bar->tabRect(1).center();
    QTest::mouseMove(bar, overSecond);
    EXPECT_EQ(tabs.HotTab(), 1);
    EXPECT_EQ(bar->tabTextColor(1), tabs.palette().color(QPalette::Link));
    tabs.SetAutoRaising(false);
    EXPECT_EQ(tabs.HotTab(), -1);
    EXPECT_FALSE(bar->tabTextColor(1).isValid());
}

// SetActivePage(2) fails because only pages 0 and 1 exist, and GetPage returns null for an index
// with no page. Growing the sheet by 300 pixels in width must widen the page by more than 200.
TEST(TaviPropSheetTest, PagesAreLaidOutAgainOnResize) {
    CTaviPropSheet sheet("设置");
    auto* page = new QLabel("page");
    EXPECT_EQ(sheet.AddPage(page, "一"), 0);
    sheet.AddPage(new QLabel("two"), "二");
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_FALSE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetPage(5), nullptr);
    sheet.show(); // a hidden sheet lays nothing out
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.OnSize(400, 300);
    const int small = page->width();
    sheet.OnSize(700, 500);
    EXPECT_GT(page->width(), small + 200);
}

// SetPos32 returns the previous position: 0 before any set, then 20. The value 1000 is clamped to
// the top of the range, 50, and the buddy's text shows that clamped value.
TEST(TaviSpinButtonCtrlTest, RangeAndPosition) {
    CTaviSpinButtonCtrl spin;
    spin.SetRange32(50, -10); // given the wrong way round
    EXPECT_EQ(spin.minimum(), -10);
    EXPECT_EQ(spin.maximum(), 50);
    EXPECT_EQ(spin.SetPos32(20), 0);
    EXPECT_EQ(spin.SetPos32(1000), 20);
    EXPECT_EQ(spin.GetPos32(), 50);
    EXPECT_EQ(spin.GetBuddy()->text(), "50");
}

// The edit, at (40, 60) in the window, is reparented to the group at (20, 30), so its new position
// (20, 30) keeps it in the same place. The bound caption stays a child of the window but follows
// the group: MoveChildren(5, 7) takes the group from (20, 30) to (25, 37) and the caption from
// (20, 10) to (25, 17). Disabling affects the children but not the group itself, and binding the
// group to itself is refused.
TEST(GroupCtrlTest, ControlsMoveShowAndEnableTogether) {
    QWidget window;
    auto* group = new CGroupCtrl("纸张", &window);
    group->setGeometry(20, 30, 200, 100);
    auto* edit = new QLineEdit(&window);
    edit->move(40, 60);
    auto* caption = new QCheckBox("use", &window);
    caption->move(20, 10);
    ASSERT_TRUE(group->AttachAsChild(edit));
    ASSERT_TRUE(group->BindWithControl(caption));
    EXPECT_FALSE(group->AttachAsChild(nullptr));
    EXPECT_FALSE(group->BindWithControl(group));
    EXPECT_EQ(edit->parentWidget(), group);
    EXPECT_EQ(edit->pos(), QPoint(20, 30)); // the same place in the window

    group->MoveChildren(5, 7);
    EXPECT_EQ(group->pos(), QPoint(25, 37));
    EXPECT_EQ(caption->pos(), QPoint(25, 17));
    group->EnableChildWidnows(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    group->ShowChildren(false);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_TRUE(caption->isHidden());

    // Deleting a bound control removes it from Children, so later calls touch only the edit.
    delete caption;
    EXPECT_EQ(group->Children(), QList<QWidget*>{edit});
    group->ShowChildren(true); // no crash on the destroyed one
    EXPECT_FALSE(edit->isHidden());
}

} // namespace
