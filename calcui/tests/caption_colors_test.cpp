#include "calcui/caption_colors.h"
#include "calcui/contrast.h"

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
    const Rgb white{255, 255, 255};
    const Rgb grey{197, 185, 153};
    // Released means both sides: "/双" black on the chip, "单" white like every released caption.
    const SplitCaptionColors released = SingleDoubleCaptionColors(ButtonState::Available);
    EXPECT_EQ(released.first, white);
    EXPECT_EQ(released.second, black);
    EXPECT_EQ(released.chosen, 2);
    // Pressed means one side: "单/" black on the chip, "双" black like every pressed caption.
    const SplitCaptionColors pressed = SingleDoubleCaptionColors(ButtonState::Pressed);
    EXPECT_EQ(pressed.first, black);
    EXPECT_EQ(pressed.second, black);
    EXPECT_EQ(pressed.chosen, 1);
    const SplitCaptionColors off = SingleDoubleCaptionColors(ButtonState::Unavailable);
    EXPECT_EQ(off.first, grey);
    EXPECT_EQ(off.second, grey);
    EXPECT_EQ(off.chosen, 0);
}

// The contrast measure the skin is checked with.
TEST(ContrastTest, WcagRatios) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01); // the AA grey
    EXPECT_NEAR(ContrastRatio({0, 0, 255}, {0, 0, 0}), 2.44, 0.01);
}

} // namespace
} // namespace varokin
