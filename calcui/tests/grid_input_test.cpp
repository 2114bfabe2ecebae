/*
 * Tests GridInput, which turns mouse actions and keypad clicks on grid buttons into GridMessages
 * sent to a sink, deciding from the button states and mouse flags in a GridState that the fixture
 * owns. RecordingSink keeps every message in arrival order, so a test can compare a whole sequence
 * or, through Of, only the messages of one kind. The tests change the grid themselves between
 * calls, playing the part of the handler that would normally press or release a button. A separate
 * table checks the static mapping from Qt key codes to keypad button indexes.
 */
#include "calcui/grid_input.h"
#include "calcui/logic/window_messages.h"

#include <Qt>
#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

using calcui::ButtonState;

// Keeps the full sequence, including the RefreshTooltips that follows a Select, so a test can
// check both the order and the count of messages.
class RecordingSink : public GridMessageSink {
public:
    void Send(const GridMessage& message) override { messages.push_back(message); }
    // The messages of one kind, in order.
    std::vector<GridMessage> Of(calcui::WindowMessage kind) const {
        std::vector<GridMessage> found;
        for (const GridMessage& m : messages)
            if (m.message == kind)
                found.push_back(m);
        return found;
    }
    std::vector<GridMessage> messages;
};

// The grid is the test's own: GridInput reads it and never changes it.
class GridInputTest : public ::testing::Test {
protected:
    calcui::GridState grid;
    RecordingSink sink;
    // Members are initialised in declaration order, so grid and sink are already built when input
    // is constructed from them.
    GridInput input{grid, sink};
};

TEST_F(GridInputTest, ClickSendsItsMessageThenRefreshesTooltips) {
    // Opens buttons 12 to 15 inclusive, so a press on 13 is accepted.
    grid.MakeAvailable(12, 15);
    EXPECT_TRUE(input.Mouse(13, MouseAction::Press));
    EXPECT_EQ(sink.messages,
              (std::vector<GridMessage>{{calcui::WindowMessage::Select, 13},
                                        {calcui::WindowMessage::RefreshTooltips, 13}}));
    EXPECT_EQ(grid.State(13), ButtonState::Available); // the handler presses it, not the input

    sink.messages.clear();
    // Playing the handler: once 13 is Pressed, the same press sends Deselect instead of Select.
    grid.SetState(13, ButtonState::Pressed);
    EXPECT_TRUE(input.Mouse(13, MouseAction::Press));
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::WindowMessage::Deselect, 13}));
}

TEST_F(GridInputTest, IgnoredActionsSendNothing) {
    EXPECT_FALSE(input.Mouse(13, MouseAction::Press));        // unavailable at creation
    EXPECT_FALSE(input.Mouse(104, MouseAction::DoubleClick)); // mouse flag off while locked
    EXPECT_TRUE(sink.messages.empty());
    // Only the mouse flag changes; 104 keeps its creation state, yet the double-click is accepted
    // and opens price settings.
    grid.SetMouseEnabled(104, true);
    EXPECT_TRUE(input.Mouse(104, MouseAction::DoubleClick));
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::WindowMessage::OpenPriceSettings, 104}));
}

// Selects come out as 7, 7, 10: the double-click on the now-pressed digit 7 selects it again,
// while the double-click on 10 adds no second Select.
TEST_F(GridInputTest, DoubleClickOnADigitEntersItTwiceButConfirmsOnce) {
    grid.MakeAvailable(0, 11);
    // A double-click arrives as press, then double-click; the handler presses the key.
    input.Mouse(7, MouseAction::Press);
    grid.SetState(7, ButtonState::Pressed);
    input.Mouse(7, MouseAction::DoubleClick);
    input.Mouse(10, MouseAction::Press);
    grid.SetState(10, ButtonState::Pressed);
    input.Mouse(10, MouseAction::DoubleClick);
    EXPECT_EQ(sink.Of(calcui::WindowMessage::Select),
              (std::vector<GridMessage>{{calcui::WindowMessage::Select, 7},
                                        {calcui::WindowMessage::Select, 7},
                                        {calcui::WindowMessage::Select, 10}}));
}

TEST_F(GridInputTest, CardManagerOpensOnRelease) {
    // Button 122 ignores the press and acts only on the release.
    EXPECT_FALSE(input.Mouse(122, MouseAction::Press));
    EXPECT_TRUE(input.Mouse(122, MouseAction::Release));
    EXPECT_EQ(sink.messages.front(), (GridMessage{calcui::WindowMessage::OpenCardManager, 122}));
}

struct KeyCase {
    int qtKey;
    int button;
};

// Digits map to buttons 0 to 9, Return and Enter both map to 10, Backspace maps to 11, and every
// other key listed maps to -1.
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
    grid.SetMouseEnabled(3, false); // the keyboard does not depend on the mouse flag
    // Keys accept a button that is Available or Pressed, and a Pressed one gets Select again
    // rather than Deselect; indexes outside 0 to 11 are refused.
    EXPECT_TRUE(input.KeyClick(3));
    grid.SetState(3, ButtonState::Pressed);
    EXPECT_TRUE(input.KeyClick(3)); // pressed: selects again
    EXPECT_TRUE(input.KeyClick(10));
    EXPECT_FALSE(input.KeyClick(12)); // only the keypad buttons
    EXPECT_FALSE(input.KeyClick(-1));
    EXPECT_EQ(sink.Of(calcui::WindowMessage::Select),
              (std::vector<GridMessage>{{calcui::WindowMessage::Select, 3},
                                        {calcui::WindowMessage::Select, 3},
                                        {calcui::WindowMessage::Select, 10}}));
}

} // namespace
} // namespace varokin
