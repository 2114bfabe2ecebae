#include "calcui/grid_input.h"
#include "calcui/logic/window_messages.h"

#include <Qt>
#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

// Records what reaches the window and the state of the button at that moment, so the order
// "state first, then message" is visible.
class RecordingSink : public GridMessageSink {
public:
    explicit RecordingSink(const GridModel& grid) : m_grid(grid) {}
    void Send(const GridMessage& message) override {
        messages.push_back(message);
        statesSeen.push_back(m_grid.State(message.param));
    }
    std::vector<GridMessage> messages;
    std::vector<ButtonState> statesSeen;

private:
    const GridModel& m_grid;
};

class GridInputTest : public ::testing::Test {
protected:
    GridModel grid;
    RecordingSink sink{grid};
    GridInput input{grid, sink};
};

TEST_F(GridInputTest, ClickChangesTheStateBeforeReportingAndThenRefreshesTooltips) {
    grid.MakeReady();
    EXPECT_TRUE(input.Mouse(13, MouseAction::Press));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0], (GridMessage{calcui::kMsgSelect, 13}));
    EXPECT_EQ(sink.statesSeen[0], ButtonState::Pressed);
    EXPECT_EQ(sink.messages[1], (GridMessage{calcui::kMsgRefreshTooltips, 13}));

    sink.messages.clear();
    EXPECT_TRUE(input.Mouse(13, MouseAction::Press));
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::kMsgDeselect, 13}));
    EXPECT_EQ(grid.State(13), ButtonState::Available);
}

TEST_F(GridInputTest, IgnoredActionsSendNothing) {
    EXPECT_FALSE(input.Mouse(13, MouseAction::Press));        // unavailable at creation
    EXPECT_FALSE(input.Mouse(104, MouseAction::DoubleClick)); // mouse flag off while locked
    EXPECT_TRUE(sink.messages.empty());
    grid.SetMouseFlag(104, true);
    EXPECT_TRUE(input.Mouse(104, MouseAction::DoubleClick));
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::kMsgOpenPriceSettings, 104}));
}

TEST_F(GridInputTest, DoubleClickOnADigitEntersItTwiceButConfirmsOnce) {
    grid.MakeAvailable(0, 11);
    // A double-click arrives as press, then double-click.
    input.Mouse(7, MouseAction::Press);
    input.Mouse(7, MouseAction::DoubleClick);
    input.Mouse(10, MouseAction::Press);
    input.Mouse(10, MouseAction::DoubleClick);
    std::vector<GridMessage> selects;
    for (const GridMessage& m : sink.messages)
        if (m.message == calcui::kMsgSelect)
            selects.push_back(m);
    EXPECT_EQ(selects,
              (std::vector<GridMessage>{
                  {calcui::kMsgSelect, 7}, {calcui::kMsgSelect, 7}, {calcui::kMsgSelect, 10}}));
}

TEST_F(GridInputTest, CardManagerOpensOnRelease) {
    EXPECT_FALSE(input.Mouse(122, MouseAction::Press));
    EXPECT_TRUE(input.Mouse(122, MouseAction::Release));
    EXPECT_EQ(grid.State(122), ButtonState::Pressed);
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::kMsgOpenCardManager, 122}));
}

struct KeyCase {
    int qtKey;
    int button;
};

TEST(KeyButtonTest, KeysOfTheKeypad) {
    const KeyCase cases[] = {
        {Qt::Key_0, 0},      {Qt::Key_5, 5},          {Qt::Key_9, 9},       {Qt::Key_Return, 10},
        {Qt::Key_Enter, 10}, {Qt::Key_Backspace, 11}, {Qt::Key_Escape, -1}, {Qt::Key_Delete, -1},
        {Qt::Key_A, -1},     {Qt::Key_Plus, -1},      {Qt::Key_Space, -1},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(GridInput::KeyButtonForQtKey(c.qtKey), c.button) << c.qtKey;
}

TEST_F(GridInputTest, KeysActOnlyOnAvailableOrPressedKeys) {
    EXPECT_FALSE(input.KeyClick(3)); // keys are unavailable until an input slot opens
    EXPECT_TRUE(sink.messages.empty());

    grid.MakeAvailable(0, 11);
    grid.SetMouseFlag(3, false); // the keyboard does not depend on the mouse flag
    EXPECT_TRUE(input.KeyClick(3));
    EXPECT_EQ(grid.State(3), ButtonState::Pressed);
    EXPECT_TRUE(input.KeyClick(3)); // pressed: selects again
    EXPECT_TRUE(input.KeyClick(10));
    EXPECT_FALSE(input.KeyClick(12)); // only the keypad buttons
    EXPECT_FALSE(input.KeyClick(-1));

    std::vector<GridMessage> selects;
    for (const GridMessage& m : sink.messages)
        if (m.message == calcui::kMsgSelect)
            selects.push_back(m);
    EXPECT_EQ(selects,
              (std::vector<GridMessage>{
                  {calcui::kMsgSelect, 3}, {calcui::kMsgSelect, 3}, {calcui::kMsgSelect, 10}}));
}

} // namespace
} // namespace varokin
