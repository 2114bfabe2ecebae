/*
 * Checks the pure rule functions ClassOfButton and ReactToMouse from tables, with no widget
 * involved. The class test walks contiguous index ranges, requires that together they cover
 * exactly kButtonCount indexes, and requires that -1 and 124 fall to Unassigned. kClickCases pairs
 * an index, a current state and a mouse action with the expected new state and message, and the
 * matrix test replays each one with the mouse flag on. Two sweeps then require no reaction when
 * the flag is off or when the index lies outside the grid.
 */
#include "calcui/grid_click_rules.h"
#include "calcui/grid_model.h"
#include "calcui/logic/window_messages.h"

#include <gtest/gtest.h>
#include <optional>

namespace varokin {
namespace {

using A = MouseAction;
using S = ButtonState;

// One inclusive run of indexes, first through last, that all share one class.
struct ClassRange {
    int first;
    int last;
    ButtonClass cls;
};

TEST(ClassOfButtonTest, EveryIndexBelongsToItsClass) {
    const ClassRange ranges[] = {
        {0, 9, ButtonClass::RepeatKey},       {10, 10, ButtonClass::ConfirmKey},
        {11, 11, ButtonClass::RepeatKey},     {12, 98, ButtonClass::Choice},
        {99, 99, ButtonClass::QuoteSheet},    {100, 100, ButtonClass::ClearScreen},
        {101, 101, ButtonClass::History},     {102, 108, ButtonClass::PriceSetting},
        {109, 110, ButtonClass::PriceFile},   {111, 111, ButtonClass::Lock},
        {112, 119, ButtonClass::WebLink},     {120, 121, ButtonClass::WindowButton},
        {122, 122, ButtonClass::CardManager}, {123, 123, ButtonClass::Unassigned},
    };
    // Counts every index tested. Since the shown ranges run 0 through 123, the total must be 124.
    // A range added, dropped or overlapping changes the total and fails the check below.
    int covered = 0;
    for (const ClassRange& range : ranges)
        for (int i = range.first; i <= range.last; ++i, ++covered)
            EXPECT_EQ(ClassOfButton(i), range.cls) << "button " << i;
    EXPECT_EQ(covered, calcui::kButtonCount);
    EXPECT_EQ(ClassOfButton(-1), ButtonClass::Unassigned);
    EXPECT_EQ(ClassOfButton(124), ButtonClass::Unassigned);
}

// A newState of nullopt means the reaction leaves the state as it is. A message of 0 means no
// message may be produced.
struct ClickCase {
    int index;
    S state;
    A action;
    std::optional<S> newState;
    int message; // 0 = none
};

// One button of each class in each state, for each action, with the mouse flag on.
const ClickCase kClickCases[] = {
    // Digits and ←: a click presses and selects; pressed selects again; a double-click is a
    // second click; unavailable ignores both.
    {5, S::Available, A::Press, S::Pressed, calcui::kMsgSelect},
    {5, S::Pressed, A::Press, std::nullopt, calcui::kMsgSelect},
    {5, S::Unavailable, A::Press, std::nullopt, 0},
    {5, S::Available, A::DoubleClick, S::Pressed, calcui::kMsgSelect},
    {5, S::Pressed, A::DoubleClick, std::nullopt, calcui::kMsgSelect},
    {5, S::Unavailable, A::DoubleClick, std::nullopt, 0},
    {11, S::Pressed, A::DoubleClick, std::nullopt, calcui::kMsgSelect},
    {5, S::Available, A::Release, std::nullopt, 0},
    // 确定: like a digit, but a double-click never confirms a second time.
    {10, S::Available, A::Press, S::Pressed, calcui::kMsgSelect},
    {10, S::Pressed, A::Press, std::nullopt, calcui::kMsgSelect},
    {10, S::Unavailable, A::Press, std::nullopt, 0},
    {10, S::Pressed, A::DoubleClick, std::nullopt, 0},
    {10, S::Available, A::DoubleClick, std::nullopt, 0},
    // Choices toggle; a double-click does nothing more.
    {12, S::Available, A::Press, S::Pressed, calcui::kMsgSelect},
    {12, S::Pressed, A::Press, S::Available, calcui::kMsgDeselect},
    {12, S::Unavailable, A::Press, std::nullopt, 0},
    {98, S::Available, A::Press, S::Pressed, calcui::kMsgSelect},
    {98, S::Pressed, A::Press, S::Available, calcui::kMsgDeselect},
    {68, S::Pressed, A::DoubleClick, std::nullopt, 0},
    {40, S::Available, A::Release, std::nullopt, 0},
    // Quote sheet and history: pressed and opened from either acceptable state.
    {99, S::Available, A::Press, S::Pressed, calcui::kMsgOpenQuoteSheet},
    {99, S::Pressed, A::Press, S::Pressed, calcui::kMsgOpenQuoteSheet},
    {99, S::Unavailable, A::Press, std::nullopt, 0},
    {99, S::Available, A::DoubleClick, std::nullopt, 0},
    {101, S::Available, A::Press, S::Pressed, calcui::kMsgOpenHistory},
    {101, S::Pressed, A::Press, S::Pressed, calcui::kMsgOpenHistory},
    {101, S::Unavailable, A::Press, std::nullopt, 0},
    // Clear screen only from available.
    {100, S::Available, A::Press, S::Pressed, calcui::kMsgClearScreen},
    {100, S::Pressed, A::Press, std::nullopt, 0},
    {100, S::Unavailable, A::Press, std::nullopt, 0},
    {100, S::Available, A::DoubleClick, std::nullopt, 0},
    // Price commands answer double-clicks only, in every state.
    {102, S::Available, A::Press, std::nullopt, 0},
    {102, S::Available, A::DoubleClick, std::nullopt, calcui::kMsgOpenPriceSettings},
    {108, S::Unavailable, A::DoubleClick, std::nullopt, calcui::kMsgOpenPriceSettings},
    {109, S::Available, A::DoubleClick, std::nullopt, calcui::kMsgImportPrices},
    {110, S::Available, A::DoubleClick, std::nullopt, calcui::kMsgExportPrices},
    {110, S::Available, A::Press, std::nullopt, 0},
    // The lock answers a double-click in every state.
    {111, S::Unavailable, A::DoubleClick, std::nullopt, calcui::kMsgToggleLock},
    {111, S::Available, A::DoubleClick, std::nullopt, calcui::kMsgToggleLock},
    {111, S::Available, A::Press, std::nullopt, 0},
    // Web links and window buttons report their index; their state does not change.
    {115, S::Available, A::Press, std::nullopt, calcui::kMsgWindowButton},
    {115, S::Unavailable, A::Press, std::nullopt, 0},
    {120, S::Available, A::Press, std::nullopt, calcui::kMsgWindowButton},
    {121, S::Available, A::Press, std::nullopt, calcui::kMsgWindowButton},
    {121, S::Available, A::DoubleClick, std::nullopt, 0},
    {121, S::Unavailable, A::Press, std::nullopt, 0},
    // Card manager: nothing on the press; on release pressed (from available) and opened in
    // every state.
    {122, S::Available, A::Press, std::nullopt, 0},
    {122, S::Available, A::Release, S::Pressed, calcui::kMsgOpenCardManager},
    {122, S::Pressed, A::Release, std::nullopt, calcui::kMsgOpenCardManager},
    {122, S::Unavailable, A::Release, std::nullopt, calcui::kMsgOpenCardManager},
    {122, S::Available, A::DoubleClick, std::nullopt, 0},
    // 123 has no task.
    {123, S::Available, A::Press, std::nullopt, 0},
    {123, S::Available, A::DoubleClick, std::nullopt, 0},
    {123, S::Available, A::Release, std::nullopt, 0},
};

TEST(ReactToMouseTest, MatrixByButtonClass) {
    for (const ClickCase& c : kClickCases) {
        // The trace prints index, state and action as integers, so a failing row can be found in
        // the table.
        SCOPED_TRACE(::testing::Message()
                     << "button " << c.index << " state " << static_cast<int>(c.state) << " action "
                     << static_cast<int>(c.action));
        const GridReaction reaction = ReactToMouse(c.index, c.state, true, c.action);
        EXPECT_EQ(reaction.newState, c.newState);
        if (c.message == 0) {
            EXPECT_FALSE(reaction.message.has_value());
        } else {
            // ASSERT rather than EXPECT stops the test before dereferencing an empty optional on
            // the next lines.
            ASSERT_TRUE(reaction.message.has_value());
            EXPECT_EQ(reaction.message->message, c.message);
            // Every message produced carries the clicked button's index as its param, whatever the
            // class.
            EXPECT_EQ(reaction.message->param, c.index);
        }
    }
}

TEST(ReactToMouseTest, MouseFlagOffIgnoresEverything) {
    // Every index, state and action is tried, 124 × 3 × 3 = 1116 calls, and none may act when the
    // mouse flag is false.
    for (int i = 0; i < calcui::kButtonCount; ++i)
        for (S state : {S::Available, S::Pressed, S::Unavailable})
            for (A action : {A::Press, A::DoubleClick, A::Release})
                EXPECT_FALSE(ReactToMouse(i, state, false, action).Acted()) << "button " << i;
}

TEST(ReactToMouseTest, IndexesOutsideTheGridNeverReact) {
    // -1 lies just below the grid, 124 just past its end, and 1000 far beyond. Each is tried with
    // an Available press, the case that acts for most in-grid classes.
    for (int i : {-1, 124, 1000})
        EXPECT_FALSE(ReactToMouse(i, S::Available, true, A::Press).Acted());
}

} // namespace
} // namespace varokin
