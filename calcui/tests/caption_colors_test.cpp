#include "calcui/caption_colors.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(CaptionColorTest, EachStateHasItsColour) {
    EXPECT_EQ(CaptionColor(ButtonState::Available), (Rgb{255, 255, 255}));
    EXPECT_EQ(CaptionColor(ButtonState::Pressed), (Rgb{0, 0, 0}));
    EXPECT_EQ(CaptionColor(ButtonState::Unavailable), (Rgb{197, 185, 153}));
}

TEST(CaptionColorTest, SingleDoubleShowsTheCurrentChoiceInBlack) {
    const Rgb black{0, 0, 0};
    const Rgb grey{197, 185, 153};
    // Released means both sides: "/双" black. Pressed means one side: "单/" black.
    const SplitCaptionColors released = SingleDoubleCaptionColors(ButtonState::Available);
    EXPECT_EQ(released.first, grey);
    EXPECT_EQ(released.second, black);
    const SplitCaptionColors pressed = SingleDoubleCaptionColors(ButtonState::Pressed);
    EXPECT_EQ(pressed.first, black);
    EXPECT_EQ(pressed.second, grey);
    const SplitCaptionColors off = SingleDoubleCaptionColors(ButtonState::Unavailable);
    EXPECT_EQ(off.first, grey);
    EXPECT_EQ(off.second, grey);
}

} // namespace
} // namespace varokin
