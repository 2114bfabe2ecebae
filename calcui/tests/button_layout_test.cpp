/*
 * Checks the fixed button layout against its own rules. Each of the calcui::kButtonCount entries
 * carries its own index and a face style from 1 to kFaceStyleCount, and every style is used.
 * Button rectangles stay inside the body, clear of each other and of the painted areas, and inside
 * the hint frames that list them. Keypad spacing, captions and index clamping are compared with
 * fixed numbers and texts.
 */
#include "calcui/button_layout.h"
#include "calcui/logic/grid_buttons.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace varokin {
namespace {

TEST(ButtonLayoutTest, OneEntryPerButtonWithAKnownStyle) {
    ASSERT_EQ(GridLayout().size(), static_cast<std::size_t>(calcui::kButtonCount));
    std::set<int> stylesUsed;
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        EXPECT_EQ(GridLayout()[i].index, i);
        EXPECT_GE(GridLayout()[i].style, 1);
        EXPECT_LE(GridLayout()[i].style, kFaceStyleCount);
        stylesUsed.insert(GridLayout()[i].style);
    }
    // The set must reach kFaceStyleCount, so each style number is used by at least one button and
    // not merely kept within range.
    EXPECT_EQ(stylesUsed.size(), static_cast<std::size_t>(kFaceStyleCount));
}

TEST(ButtonLayoutTest, FaceStylesAndFileNames) {
    ASSERT_EQ(FaceStyles().size(), static_cast<std::size_t>(kFaceStyleCount));
    for (int n = 1; n <= kFaceStyleCount; ++n) {
        EXPECT_EQ(FaceStyles()[n - 1].number, n);
        EXPECT_GT(FaceStyleByNumber(n).width, 0);
        EXPECT_GT(FaceStyleByNumber(n).height, 0);
    }
    EXPECT_EQ(FaceFileName(7), "res/7.bmp");
    EXPECT_EQ(FaceFileName(13, true), "res/13o.bmp");
    // Style numbers outside 1..kFaceStyleCount fall back to style 1, as the cases 0 and 99 show.
    EXPECT_EQ(FaceStyleByNumber(0).number, 1);
    EXPECT_EQ(FaceStyleByNumber(99).number, 1);
    // Only the lock has a second face.
    int open = 0;
    for (const FaceStyle& style : FaceStyles())
        open += style.hasOpenFace ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(FaceStyleByNumber(ButtonLayout(calcui::kPriceLock).style).hasOpenFace);
}

TEST(ButtonLayoutTest, ButtonsStayInsideTheBodyAndNeverOverlap) {
    // The body is the background with a margin of 4 pixels on the left, right and bottom and 2 at
    // the top.
    const PixelRect body{4, 2, kBackWidth - 4, kBackHeight - 4};
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        EXPECT_TRUE(body.Contains(ButtonRect(i))) << "button " << i;
        // Starting j at i + 1 checks each pair once and never compares a button with itself.
        for (int j = i + 1; j < calcui::kButtonCount; ++j)
            EXPECT_FALSE(ButtonRect(i).Intersects(ButtonRect(j)))
                << "buttons " << i << " and " << j;
    }
}

TEST(ButtonLayoutTest, PaintedAreasAreFreeOfButtons) {
    for (const PixelRect& area : {skin_area::kDisplay, skin_area::kColumnCaptions,
                                  skin_area::kPriceCaption, skin_area::kLockCaption})
        for (int i = 0; i < calcui::kButtonCount; ++i)
            EXPECT_FALSE(area.Intersects(ButtonRect(i))) << "button " << i;
}

TEST(ButtonLayoutTest, EveryHintFrameSurroundsItsButtonsWithRoomForTheLine) {
    // The frame is a 3-pixel line centred on the given coordinates; the buttons keep clear.
    for (const HintRegion& hint : HintRegions()) {
        // Shrinking by 2 at the left and top and by 1 at the right and bottom leaves room for the
        // line, so a frame whose left is 100 needs its buttons to start at 102 or later.
        const PixelRect inside{hint.frame.left + 2, hint.frame.top + 2, hint.frame.right - 1,
                               hint.frame.bottom - 1};
        for (int i = hint.firstButton; i <= hint.lastButton; ++i)
            EXPECT_TRUE(inside.Contains(ButtonRect(i))) << "hint " << hint.hint << " button " << i;
    }
}

TEST(ButtonLayoutTest, HintFramesCoverEveryGuidedButton) {
    std::set<int> framed;
    for (const HintRegion& hint : HintRegions())
        for (int i = hint.firstButton; i <= hint.lastButton; ++i)
            EXPECT_TRUE(framed.insert(i).second) << "button " << i << " in two frames";
    // Buttons 0..99 must each belong to a frame; higher indexes may have none.
    for (int i = 0; i <= 99; ++i)
        EXPECT_TRUE(framed.count(i)) << "button " << i << " has no hint frame";
}

TEST(ButtonLayoutTest, KeypadIsAThreeByThreeBlockWithTheKeysBelow) {
    const PixelRect one = ButtonRect(1);
    for (int d = 1; d <= 9; ++d) {
        // Digits fill rows of three, starting with 1 at the bottom left; d = 8 gives column 1 and
        // rowFromBottom 2, which puts it 62 pixels right of key 1 and 84 pixels above it.
        const int column = (d - 1) % 3;
        const int rowFromBottom = (d - 1) / 3;
        EXPECT_EQ(ButtonRect(d).left, one.left + 62 * column) << d;
        EXPECT_EQ(ButtonRect(d).top, one.top - 42 * rowFromBottom) << d;
    }
    // Key 0 sits one 42-pixel row below key 1 in the same column; backspace and confirm take the
    // next two columns, and confirm is checked to be on that same row.
    EXPECT_EQ(ButtonRect(0).top, one.top + 42);
    EXPECT_EQ(ButtonRect(0).left, one.left);
    EXPECT_EQ(ButtonRect(calcui::kBackspaceKey).left, one.left + 62);
    EXPECT_EQ(ButtonRect(calcui::kConfirmKey).left, one.left + 124);
    EXPECT_EQ(ButtonRect(calcui::kConfirmKey).top, one.top + 42);
}

struct CaptionCase {
    int index;
    const char* caption;
};

TEST(ButtonLayoutTest, CaptionsAreTheProgramsOwnTexts) {
    // Captions are compared byte for byte, so inner spaces such as those in 单  张 and the leading
    // space in " 8" are part of each expected text, and the last five entries expect an empty
    // caption.
    const CaptionCase cases[] = {
        {0, "0"},          {9, "9"},          {10, "确定"},      {11, "←"},
        {12, "平装本"},    {15, "单  张"},    {16, "大度"},      {17, "正度"},
        {18, "16"},        {21, " 8"},        {22, "对开"},      {23, " 4"},
        {24, "64"},        {26, "制    版"},  {28, "4+0"},       {38, "6+6"},
        {39, "光胶"},      {44, "局部UV"},    {45, "满版UV"},    {46, "封面用纸"},
        {47, "4+4"},       {50, "1+1"},       {51, "2+2"},       {52, "图文制版"},
        {53, "文字制版"},  {55, "无线胶装"},  {56, "内页用纸"},  {57, "4+0"},
        {67, "6+6"},       {68, "单/双"},     {70, "哑胶"},      {73, "折页"},
        {74, "用纸"},      {75, "进口"},      {77, "60"},        {88, "300"},
        {92, "蒙肯"},      {93, "PS版印刷"},  {94, "CTP版印刷"}, {95, "印 数"},
        {96, "算价格"},    {97, "其他项目"},  {98, "计    税"},  {99, "报价单"},
        {100, "全部清除"}, {101, "历史报价"}, {102, "设计单价"}, {108, "税   率"},
        {109, "单价导入"}, {110, "单价导出"}, {111, ""},         {120, ""},
        {121, ""},         {122, ""},         {123, ""},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(ButtonLayout(c.index).caption, c.caption) << "button " << c.index;
}

TEST(ButtonLayoutTest, OutOfRangeIndexesAreClamped) {
    // Negative indexes clamp to button 0; indexes past the end clamp to the last button.
    EXPECT_EQ(ButtonLayout(-4).index, 0);
    EXPECT_EQ(ButtonLayout(500).index, calcui::kButtonCount - 1);
}

} // namespace
} // namespace varokin
