/*
 * Tests the grid's per-button states: which buttons start available or take the mouse, and how
 * inclusive range calls set, clear and query them. Indices outside the grid read as unavailable
 * and are clipped from ranges.
 */
#include "calcui/logic/grid_state.h"

#include <gtest/gtest.h>

namespace varokin::calcui {
namespace {

// Only the buttons from kFirstWebLink to kCardManager start available. The mouse is off only from
// kFirstPriceButton to kExportPrices. Indices -1 and kButtonCount read as unavailable with no
// mouse.
TEST(GridState, CreationState) {
    GridState grid;
    for (int i = 0; i < kButtonCount; ++i) {
        const bool open = i >= kFirstWebLink && i <= kCardManager;
        EXPECT_EQ(grid.State(i), open ? ButtonState::Available : ButtonState::Unavailable) << i;
        EXPECT_EQ(grid.MouseEnabled(i), i < kFirstPriceButton || i > kExportPrices) << i;
    }
    EXPECT_EQ(grid.State(-1), ButtonState::Unavailable);
    EXPECT_EQ(grid.State(kButtonCount), ButtonState::Unavailable);
    EXPECT_FALSE(grid.MouseEnabled(kButtonCount));
}

// Ranges include both ends. FindSelected gives the first pressed index in its range, or -1, so a
// search from 31 misses button 30.
TEST(GridState, RangeOperations) {
    GridState grid;
    grid.MakeAvailable(28, 38);
    grid.SetState(30, ButtonState::Pressed);
    EXPECT_EQ(grid.FindSelected(28, 38), 30);
    EXPECT_EQ(grid.FindSelected(31, 38), -1);

    // exclusive keeps the state of its button, whatever it is
    grid.Exclusive(28, 38, 30);
    EXPECT_EQ(grid.State(30), ButtonState::Pressed);
    EXPECT_TRUE(grid.AllIn(31, 38, ButtonState::Unavailable));
    EXPECT_TRUE(grid.AllIn(28, 29, ButtonState::Unavailable));

    // available and unavailable override a pressed button
    grid.MakeAvailable(28, 38);
    EXPECT_TRUE(grid.AllIn(28, 38, ButtonState::Available));
    grid.SetState(33, ButtonState::Pressed);
    // A one-button range, 33 to 33, is allowed and clears the pressed state.
    grid.MakeUnavailable(33, 33);
    EXPECT_FALSE(grid.IsSelected(33));

    // ranges are clipped to the grid
    grid.MakeAvailable(120, 200);
    EXPECT_EQ(grid.State(123), ButtonState::Available);
    // After MakeAvailable(28, 38) and MakeUnavailable on 33, nothing is pressed, so the clipped
    // search finds -1.
    EXPECT_EQ(grid.FindSelected(-5, 500), -1);
}

} // namespace
} // namespace varokin::calcui
