// The grid's click rules by button class, and the click's own state change that handling the
// message makes.
#include "calcui/logic/click_rules.h"
#include "click_script.h"

#include <gtest/gtest.h>
#include <optional>

namespace varokin::calcui {
namespace {

using A = MouseAction;
using S = ButtonState;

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
    int covered = 0;
    for (const ClassRange& range : ranges)
        for (int i = range.first; i <= range.last; ++i, ++covered)
            EXPECT_EQ(ClassOfButton(i), range.cls) << "button " << i;
    EXPECT_EQ(covered, kButtonCount);
    EXPECT_EQ(ClassOfButton(-1), ButtonClass::Unassigned);
    EXPECT_EQ(ClassOfButton(124), ButtonClass::Unassigned);
}

struct ClickCase {
    int index;
    S state;
    A action;
    std::optional<WindowMessage> message; // nullopt = none
};

// One button of each class in each state, for each action, with the mouse flag on.
const ClickCase kClickCases[] = {
    // Digits and ←: a click selects, also while pressed; a double-click is a second click;
    // unavailable ignores both.
    {5, S::Available, A::Press, WindowMessage::Select},
    {5, S::Pressed, A::Press, WindowMessage::Select},
    {5, S::Unavailable, A::Press, std::nullopt},
    {5, S::Available, A::DoubleClick, WindowMessage::Select},
    {5, S::Pressed, A::DoubleClick, WindowMessage::Select},
    {5, S::Unavailable, A::DoubleClick, std::nullopt},
    {11, S::Pressed, A::DoubleClick, WindowMessage::Select},
    {5, S::Available, A::Release, std::nullopt},
    // 确定: like a digit, but a double-click never confirms a second time.
    {10, S::Available, A::Press, WindowMessage::Select},
    {10, S::Pressed, A::Press, WindowMessage::Select},
    {10, S::Unavailable, A::Press, std::nullopt},
    {10, S::Pressed, A::DoubleClick, std::nullopt},
    {10, S::Available, A::DoubleClick, std::nullopt},
    // Choices toggle; a double-click does nothing more.
    {12, S::Available, A::Press, WindowMessage::Select},
    {12, S::Pressed, A::Press, WindowMessage::Deselect},
    {12, S::Unavailable, A::Press, std::nullopt},
    {98, S::Available, A::Press, WindowMessage::Select},
    {98, S::Pressed, A::Press, WindowMessage::Deselect},
    {68, S::Pressed, A::DoubleClick, std::nullopt},
    {40, S::Available, A::Release, std::nullopt},
    // Quote sheet and history: opened from either acceptable state.
    {99, S::Available, A::Press, WindowMessage::OpenQuoteSheet},
    {99, S::Pressed, A::Press, WindowMessage::OpenQuoteSheet},
    {99, S::Unavailable, A::Press, std::nullopt},
    {99, S::Available, A::DoubleClick, std::nullopt},
    {101, S::Available, A::Press, WindowMessage::OpenHistory},
    {101, S::Pressed, A::Press, WindowMessage::OpenHistory},
    {101, S::Unavailable, A::Press, std::nullopt},
    // Clear screen only from available.
    {100, S::Available, A::Press, WindowMessage::ClearScreen},
    {100, S::Pressed, A::Press, std::nullopt},
    {100, S::Unavailable, A::Press, std::nullopt},
    {100, S::Available, A::DoubleClick, std::nullopt},
    // Price commands answer double-clicks only, in every state.
    {102, S::Available, A::Press, std::nullopt},
    {102, S::Available, A::DoubleClick, WindowMessage::OpenPriceSettings},
    {108, S::Unavailable, A::DoubleClick, WindowMessage::OpenPriceSettings},
    {109, S::Available, A::DoubleClick, WindowMessage::ImportPrices},
    {110, S::Available, A::DoubleClick, WindowMessage::ExportPrices},
    {110, S::Available, A::Press, std::nullopt},
    // The lock answers a double-click in every state.
    {111, S::Unavailable, A::DoubleClick, WindowMessage::ToggleLock},
    {111, S::Available, A::DoubleClick, WindowMessage::ToggleLock},
    {111, S::Available, A::Press, std::nullopt},
    // Web links and window buttons report their index; their state does not change.
    {115, S::Available, A::Press, WindowMessage::WindowButton},
    {115, S::Unavailable, A::Press, std::nullopt},
    {115, S::Available, A::DoubleClick, std::nullopt},
    {120, S::Available, A::Press, WindowMessage::WindowButton},
    {121, S::Available, A::Press, WindowMessage::WindowButton},
    {121, S::Available, A::DoubleClick, std::nullopt},
    {121, S::Unavailable, A::Press, std::nullopt},
    // Card manager: nothing on the press; opened on release in every state.
    {122, S::Available, A::Press, std::nullopt},
    {122, S::Available, A::Release, WindowMessage::OpenCardManager},
    {122, S::Pressed, A::Release, WindowMessage::OpenCardManager},
    {122, S::Unavailable, A::Release, WindowMessage::OpenCardManager},
    {122, S::Available, A::DoubleClick, std::nullopt},
    // 123 has no task.
    {123, S::Available, A::Press, std::nullopt},
    {123, S::Available, A::DoubleClick, std::nullopt},
    {123, S::Available, A::Release, std::nullopt},
};

TEST(MouseMessageTest, MatrixByButtonClass) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(::testing::Message()
                     << "button " << c.index << " state " << static_cast<int>(c.state) << " action "
                     << static_cast<int>(c.action));
        const std::optional<GridMessage> message = MouseMessage(c.index, c.state, true, c.action);
        if (!c.message) {
            EXPECT_FALSE(message.has_value());
        } else {
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(*message, (GridMessage{*c.message, c.index}));
        }
    }
}

TEST(MouseMessageTest, MouseFlagOffIgnoresEverything) {
    for (int i = 0; i < kButtonCount; ++i)
        for (S state : {S::Available, S::Pressed, S::Unavailable})
            for (A action : {A::Press, A::DoubleClick, A::Release})
                EXPECT_FALSE(MouseMessage(i, state, false, action)) << "button " << i;
}

TEST(MouseMessageTest, IndexesOutsideTheGridNeverReact) {
    for (int i : {-1, 124, 1000})
        EXPECT_FALSE(MouseMessage(i, S::Available, true, A::Press));
}

TEST(KeyMessageTest, OnlyTheKeypadAndOnlyWhileOffered) {
    EXPECT_EQ(KeyMessage(3, S::Available), (GridMessage{WindowMessage::Select, 3}));
    EXPECT_EQ(KeyMessage(3, S::Pressed),
              (GridMessage{WindowMessage::Select, 3})); // each press types
    EXPECT_EQ(KeyMessage(kConfirmKey, S::Pressed),
              (GridMessage{WindowMessage::Select, kConfirmKey}));
    EXPECT_FALSE(KeyMessage(3, S::Unavailable));
    EXPECT_FALSE(KeyMessage(kPaperback, S::Available));
    EXPECT_FALSE(KeyMessage(-1, S::Available));
}

// The state change of a click comes with the handling of its message, so the window's grid
// and the model's own clicks see the same states.
using ModelTest = testing::ModelTest;

TEST_F(ModelTest, ClicksMakeTheirOwnStateChange) {
    model.Click(kPaperback); // choice: available -> pressed
    EXPECT_EQ(model.State(kPaperback), S::Pressed);
    model.Click(kPaperback); // pressed -> available
    EXPECT_EQ(model.State(kPaperback), S::Available);

    model.Click(kHistory); // -> pressed, then (again) still pressed
    EXPECT_EQ(model.State(kHistory), S::Pressed);
    model.Click(kHistory);
    EXPECT_EQ(model.State(kHistory), S::Pressed);

    // 122 becomes pressed on release from available and stays so while its window is open.
    model.Click(kCardManager);
    EXPECT_EQ(model.State(kCardManager), S::Available);
    model.ButtonUp(kCardManager);
    EXPECT_EQ(model.State(kCardManager), S::Pressed);
    model.ButtonUp(kCardManager);
    EXPECT_EQ(model.State(kCardManager), S::Pressed);

    // Web links and window buttons keep their state.
    model.Click(kFirstWebLink);
    EXPECT_EQ(model.State(kFirstWebLink), S::Available);

    // A key typed while pressed stays pressed.
    model.Click(kPaperback);
    testing::ClickAll(
        model, {kFirstSizeStandard, kFirstFolio, kDesign, kFirstCoverColors, kFirstInnerMulti});
    model.Click(4);
    EXPECT_EQ(model.State(4), S::Pressed);
    EXPECT_TRUE(model.KeyPress(4));
    EXPECT_EQ(model.State(4), S::Pressed);
    EXPECT_EQ(model.TypedDigits(), "44");
    EXPECT_FALSE(model.KeyPress(kPaperback));
}

} // namespace
} // namespace varokin::calcui
