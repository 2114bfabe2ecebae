// The edit fields' width rule, the form's conversions and the window outline.
#include "cards/ui/card_form.h"
#include "cards/ui/card_outline.h"
#include "cards/ui/prompt_width.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varokin::cardui {
namespace {

TEST(PromptWidth, TextIsCutWhereItsWidthReachesTwiceTheLimit) {
    struct Case {
        const char* typed;
        int limit;
        const char* kept; // nullptr: the text stays as typed
    };
    const Case cases[] = {
        {"张三李四王五赵", 6, "张三李四王五"}, // 7 Chinese characters in the name field
        {"1380013800012", 6, "138001380001"},  // 13 digits leave 12
        {"138001380001", 6, nullptr},          // 12 digits fit
        {"张三李四王五", 6, nullptr},          // 6 Chinese characters fit
        {"ab张三李四王五", 6, "ab张三李四王"}, // mixed: cut when the width reaches 12
        {"张三李四王a", 5, "张三李四王"},      // five Chinese characters fill limit 5
        {"😀😀😀😀😀😀😀", 6, "😀😀😀😀😀😀"},              // never splits a character
        {"", 1, nullptr},
        {"12", 1, nullptr}, // 2 digits fit a one-character field
        {"123", 1, "12"},
        {"年年", 1, "年"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto cut = CutToLimit(c.typed, c.limit);
        if (c.kept)
            EXPECT_EQ(cut, std::optional<std::string>(c.kept));
        else
            EXPECT_EQ(cut, std::nullopt);
    }
    EXPECT_EQ(TextWidth("张三ab"), 6);
}

TEST(CardForm, FieldsTakeTheCardAndGiveItBack) {
    cards::CardRecord card;
    card.Name = "李娜";
    card.Sex = 1;
    card.Birthday = "1975年3月8日";
    card.Describe = "老客户";
    card.Famtel = "010-1";
    FormValues form;
    FillForm(form, card);
    EXPECT_TRUE(form.female);
    EXPECT_EQ(form[FormField::BirthYear], "1975");
    EXPECT_EQ(form[FormField::BirthMonth], "3");
    EXPECT_EQ(form[FormField::BirthDay], "8");
    cards::CardRecord back;
    StoreForm(form, back);
    EXPECT_EQ(back, card);

    // Empty birthday fields store the three markers.
    form[FormField::BirthYear].clear();
    form[FormField::BirthMonth].clear();
    form[FormField::BirthDay].clear();
    StoreForm(form, back);
    EXPECT_EQ(back.Birthday, "年月日");
    EXPECT_EQ(SameNameNotice(2), "已存在2个相同姓名的名片");
}

TEST(CardForm, LimitsFollowTheFieldTable) {
    const auto& table = FormFieldTable();
    EXPECT_EQ(table[static_cast<int>(FormField::Name)].limit, 6);
    EXPECT_EQ(table[static_cast<int>(FormField::Describe)].limit, 500);
    EXPECT_EQ(table[static_cast<int>(FormField::BirthYear)].limit, 2);
    for (int i = 0; i < kFormFieldCount; ++i)
        EXPECT_EQ(static_cast<int>(table[i].field), i);
}

TEST(CardOutline, DarkPixelsAreCutFromTheTopAndTheBottomOfEachColumn) {
    QImage image(4, 6, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    // Column 0: dark throughout -> empty. Column 1: light rows 1..4. Column 2: light from the
    // top, a dark pixel inside stays. Column 3: colour value 9868949 exactly is still dark,
    // 9868950 is light.
    for (int y = 1; y <= 4; ++y)
        image.setPixelColor(1, y, QColor(228, 234, 243));
    for (int y = 0; y < 6; ++y)
        image.setPixelColor(2, y, QColor(255, 255, 255));
    image.setPixelColor(2, 3, QColor(0, 0, 0));
    // 9868949 = 0x969695: blue 0x96, green 0x96, red 0x95.
    image.setPixelColor(3, 0, QColor(0x95, 0x96, 0x96));
    image.setPixelColor(3, 1, QColor(0x96, 0x96, 0x96));
    image.setPixelColor(3, 2, QColor(0x96, 0x96, 0x96));
    const auto columns = CardWindowOutlineColumns(image);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_TRUE(columns[0].Empty());
    EXPECT_EQ(columns[1], (ColumnSpan{1, 5}));
    EXPECT_EQ(columns[2], (ColumnSpan{0, 6}));
    EXPECT_EQ(columns[3], (ColumnSpan{1, 3}));
    EXPECT_TRUE(CardWindowOutlineColumns(QImage()).empty());
}

TEST(CardOutline, TheGeneratedBackgroundLosesItsCornersOnly) {
#ifndef VAROKIN_BUILD_DIR
    GTEST_SKIP() << "the skin is drawn only in builds with the widgets";
#else
    const QImage back(QString(VAROKIN_BUILD_DIR) + "/bin/res/ba.bmp");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(748, 535));
    const QRegion region = CardWindowRegion(back);
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(747, 534)));
    EXPECT_TRUE(region.contains(QPoint(374, 0)));
    EXPECT_TRUE(region.contains(QPoint(374, 534)));
    EXPECT_TRUE(region.contains(QPoint(374, 267)));
#endif
}

} // namespace
} // namespace varokin::cardui
