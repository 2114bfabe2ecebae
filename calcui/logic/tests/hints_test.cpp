#include "calcui/logic/hints.h"

#include <gtest/gtest.h>

namespace varokin::calcui {
namespace {

TEST(HintBlinker, BlinksNineTimesThenStops) {
    HintBlinker hint;
    EXPECT_EQ(hint.Current(), 101);
    EXPECT_FALSE(hint.Blinking());
    EXPECT_FALSE(hint.Tick());

    hint.Start(117);
    EXPECT_EQ(hint.TicksLeft(), 9);
    EXPECT_FALSE(hint.Highlighted());
    int highlightedTicks = 0;
    int ticks = 0;
    while (hint.Tick()) {
        ++ticks;
        highlightedTicks += hint.Highlighted() ? 1 : 0;
        ASSERT_LT(ticks, 50);
    }
    // 9 .. 0 each flip the phase once, the tick below 0 stops: about ten seconds.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(highlightedTicks, 5);
    EXPECT_FALSE(hint.Blinking());
    EXPECT_FALSE(hint.Highlighted());
    EXPECT_EQ(hint.Current(), 117);

    // A new hint starts over from a half-finished one.
    hint.Start(105);
    hint.Tick();
    hint.Start(106);
    EXPECT_EQ(hint.TicksLeft(), 9);
    EXPECT_FALSE(hint.Highlighted());

    // Every start is counted, the same hint again too, so a window knows to restart its timer.
    const int starts = hint.Starts();
    hint.Start(106);
    EXPECT_EQ(hint.Starts(), starts + 1);
    EXPECT_EQ(hint.Current(), 106);
}

TEST(HintFrames, EveryHintHasItsFrame) {
    for (int hint = kFirstHint; hint <= kLastHint; ++hint)
        EXPECT_EQ(HintFrame(hint).empty(), hint == 109) << hint;
    ASSERT_EQ(HintFrame(105).size(), 2u);
    EXPECT_EQ(HintFrame(105)[0].kind, HintShape::Kind::Outline);
    EXPECT_EQ(HintFrame(105)[1].kind, HintShape::Kind::Rectangle);
    const HintShape keypad = HintFrame(117)[0];
    EXPECT_EQ(keypad.left, 799);
    EXPECT_EQ(keypad.bottom, 610);
    EXPECT_TRUE(HintFrame(100).empty());
}

} // namespace
} // namespace varokin::calcui
