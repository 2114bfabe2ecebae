/*
 * Tests GridModel, the store of one state and one mouse flag per button. At creation, only buttons
 * 120 to 122 are available and only buttons 102 to 110 have their mouse flag off; MakeReady adds
 * 12 to 15 and 101. Range operations include both ends and are clamped to the grid, while single
 * indexes outside it are ignored and read back as Unavailable or false. The change listener is
 * called once for each button whose state or flag actually changes.
 */
#include "calcui/grid_model.h"

#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

TEST(GridModelTest, CreationStateLeavesOnlyTheWindowButtonsAvailable) {
    GridModel grid;
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        const bool windowButton = i == 120 || i == 121 || i == 122;
        EXPECT_EQ(grid.State(i), windowButton ? ButtonState::Available : ButtonState::Unavailable)
            << "button " << i;
        // The price buttons start with the mouse flag off, while every other button starts with it
        // on.
        const bool priceButton = i >= 102 && i <= 110;
        EXPECT_EQ(grid.MouseFlag(i), !priceButton) << "button " << i;
    }
}

TEST(GridModelTest, ReadyMakesFormsAndHistoryAvailable) {
    GridModel grid;
    grid.MakeReady();
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        const bool available = (i >= 12 && i <= 15) || i == 101 || (i >= 120 && i <= 122);
        EXPECT_EQ(grid.State(i), available ? ButtonState::Available : ButtonState::Unavailable)
            << "button " << i;
    }
    EXPECT_FALSE(grid.MouseFlag(105)); // the price buttons stay locked
}

TEST(GridModelTest, ResetToCreationUndoesEverything) {
    GridModel grid;
    // Changes both states and a mouse flag, so the reset below must restore both kinds of data.
    grid.MakeAvailable(0, 123);
    grid.SetState(13, ButtonState::Pressed);
    grid.SetMouseFlag(104, true);
    grid.ResetToCreation();
    EXPECT_EQ(grid.State(13), ButtonState::Unavailable);
    EXPECT_EQ(grid.State(50), ButtonState::Unavailable);
    EXPECT_FALSE(grid.MouseFlag(104));
    // The reset makes the window buttons available again rather than leaving them as they were.
    EXPECT_EQ(grid.State(121), ButtonState::Available);
}

TEST(GridModelTest, SelectionQueries) {
    GridModel grid;
    // No button in the range is pressed, so the result is -1.
    EXPECT_EQ(grid.FindSelected(12, 15), -1);
    grid.SetState(14, ButtonState::Pressed);
    grid.SetState(15, ButtonState::Pressed);
    EXPECT_TRUE(grid.IsSelected(14));
    EXPECT_FALSE(grid.IsSelected(13));
    // The scan runs from low to high and stops at the first Pressed button.
    EXPECT_EQ(grid.FindSelected(12, 15), 14); // the lowest pressed index
    EXPECT_EQ(grid.FindSelected(15, 15), 15);
    EXPECT_EQ(grid.FindSelected(16, 20), -1);
    // The range -5 to 200 is clamped to the whole grid, so the scan still finds 14.
    EXPECT_EQ(grid.FindSelected(-5, 200), 14); // ranges are clamped to the grid
}

TEST(GridModelTest, ExclusiveKeepsTheChosenButtonsState) {
    GridModel grid;
    grid.MakeAvailable(28, 38);
    grid.SetState(30, ButtonState::Pressed);
    // Every other button from 28 to 38 becomes Unavailable, while 30 keeps whatever state it had.
    grid.MakeExclusive(28, 38, 30);
    EXPECT_EQ(grid.State(30), ButtonState::Pressed);
    for (int i = 28; i <= 38; ++i)
        if (i != 30) {
            EXPECT_EQ(grid.State(i), ButtonState::Unavailable) << i;
        }
}

TEST(GridModelTest, OutOfRangeIndexesAreHarmless) {
    GridModel grid;
    grid.SetState(-1, ButtonState::Pressed);
    grid.SetState(124, ButtonState::Pressed);
    grid.SetMouseFlag(500, true);
    EXPECT_EQ(grid.State(124), ButtonState::Unavailable);
    EXPECT_FALSE(grid.MouseFlag(-3));
    EXPECT_FALSE(grid.IsSelected(124));
}

TEST(GridModelTest, ListenerHearsOnlyRealChanges) {
    GridModel grid;
    std::vector<int> changed;
    grid.SetChangeListener([&](int index) { changed.push_back(index); });
    grid.MakeAvailable(12, 15);
    // The second calls find nothing to change, so the listener hears 12 to 15 and 102 once each.
    grid.MakeAvailable(12, 15); // already available: no news
    grid.SetMouseFlag(102, true);
    grid.SetMouseFlag(102, true);
    EXPECT_EQ(changed, (std::vector<int>{12, 13, 14, 15, 102}));
}

} // namespace
} // namespace varokin
