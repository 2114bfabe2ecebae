// Splitters: the panes' minimum sizes stop the bar however it is moved, and the splitter takes
// the place of the controls it is put between.
#include "uikit/splitters.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Each case gives the two pane minimums, the position the bar is asked to move to, and the bar
// position MoveBar must return. With 300 pixels to share, a second-pane minimum of 80 caps the bar
// at 300 - 80 = 220, so 290 and 5000 both stop there. With minimums 100 and 80, the request 150
// lies inside [100, 220] and is kept.
struct MoveCase {
    int minFirst;
    int minSecond;
    int moveTo;
    int expectedBar;
};

// The splitters are 306 pixels long with a bar of 6, so the panes share 300.
const MoveCase kMoves[] = {
    {0, 0, 120, 120},   {100, 0, 10, 100},   {100, 0, -50, 100}, {0, 80, 290, 220},
    {0, 80, 5000, 220}, {100, 80, 150, 150}, {-20, 0, 0, 0}, // negative minimum counts as 0
};

// A fatal assertion inside this void helper only returns from the helper, so the calling test
// carries on even if the window never appears.
void Show(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

// Each case uses a fresh splitter, and the minimums are set before showing it at 306 wide. The
// test checks both MoveBar's return value and the pane sizes that result.
TEST(SplitterTest, HorizontalMinimumWidthsStopTheBar) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(testing::Message() << c.minFirst << "/" << c.minSecond << " -> " << c.moveTo);
        CHSplitter splitter;
        splitter.setHandleWidth(6);
        ASSERT_TRUE(splitter.AttachAsLeftPane(new QWidget));
        ASSERT_TRUE(splitter.AttachAsRightPane(new QWidget));
        // The first value is the left pane's minimum and the second is the right pane's.
        splitter.SetMinWidth(c.minFirst, c.minSecond);
        Show(splitter, QSize(306, 100));
        EXPECT_EQ(splitter.MoveBar(c.moveTo), c.expectedBar);
        // std::max turns the negative minimum into 0, so that case checks only that the size is
        // not negative.
        EXPECT_GE(splitter.sizes()[0], std::max(0, c.minFirst));
        EXPECT_GE(splitter.sizes()[1], std::max(0, c.minSecond));
    }
}

// Uses the same table along the vertical axis but sets the minimums before the panes are attached.
// Only MoveBar's result is checked here.
TEST(SplitterTest, VerticalMinimumHeightsStopTheBar) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(testing::Message() << c.minFirst << "/" << c.minSecond << " -> " << c.moveTo);
        CVSplitter splitter;
        splitter.setHandleWidth(6);
        // Minimums given before the panes exist are kept for them.
        splitter.SetMinHeight(c.minFirst, c.minSecond);
        auto* above = new QWidget;
        auto* below = new QWidget;
        ASSERT_TRUE(splitter.AttachAsAbovePane(above));
        ASSERT_TRUE(splitter.AttachAsBelowPane(below));
        Show(splitter, QSize(100, 306));
        EXPECT_EQ(splitter.MoveBar(c.moveTo), c.expectedBar);
    }
}

// setSizes skips MoveBar, yet both requested splits are expected to be raised to 90. This shows
// that the single-argument SetMinWidth applies to both panes.
TEST(SplitterTest, SizesGivenDirectlyRespectTheMinimums) {
    CHSplitter splitter;
    splitter.setHandleWidth(6);
    splitter.AttachAsLeftPane(new QWidget);
    splitter.AttachAsRightPane(new QWidget);
    splitter.SetMinWidth(90);
    Show(splitter, QSize(306, 100));
    splitter.setSizes({10, 290});
    EXPECT_GE(splitter.sizes()[0], 90);
    splitter.setSizes({290, 10});
    EXPECT_GE(splitter.sizes()[1], 90);
}

// The tree control sits at index 1 in the layout, after the header. Attaching it must put the
// splitter in that same slot with the window as parent, and attaching a null pane must fail.
TEST(SplitterTest, TakesThePlaceOfTheFirstControlInItsLayout) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* header = new QLabel("header");
    auto* tree = new QLabel("tree");
    auto* list = new QLabel("list");
    layout->addWidget(header);
    layout->addWidget(tree);
    auto* splitter = new CHSplitter;
    ASSERT_TRUE(splitter->AttachAsLeftPane(tree));
    ASSERT_TRUE(splitter->AttachAsRightPane(list));
    EXPECT_EQ(layout->indexOf(splitter), 1);
    EXPECT_EQ(splitter->parentWidget(), &window);
    EXPECT_EQ(splitter->widget(0), tree);
    EXPECT_EQ(splitter->widget(1), list);
    EXPECT_FALSE(splitter->AttachAsLeftPane(nullptr));

    // A replaced pane goes back to the window, hidden.
    auto* other = new QLabel("other");
    ASSERT_TRUE(splitter->AttachAsLeftPane(other));
    EXPECT_EQ(splitter->widget(0), other);
    EXPECT_EQ(tree->parentWidget(), &window);
    EXPECT_TRUE(tree->isHidden());
}

} // namespace
