// Checks the generated skin in bin/res against what the windows expect of it: sizes that match
// the layout, and pixels that let each outline rule cut the intended shape.
#include "calcui/button_layout.h"
#include "calcui/skin_region.h"
#include "platform/folders.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace varokin {
namespace {

QImage Load(const std::string& name) {
    return QImage(QString::fromStdString((ProgramFolder() / name).string()))
        .convertToFormat(QImage::Format_RGB32);
}

TEST(SkinFilesTest, CalculatorBackgroundIsCutToTheBody) {
    const QImage back = Load("res/back.bmp");
    ASSERT_EQ(back.size(), QSize(kBackWidth, kBackHeight));
    const auto columns = WindowOutlineColumns(back);
    // Every column keeps its whole height except at the rounded corners.
    for (int x = 20; x < kBackWidth - 20; ++x) {
        EXPECT_EQ(columns[x].top, 0) << x;
        EXPECT_EQ(columns[x].bottom, kBackHeight) << x;
    }
    EXPECT_GT(columns[0].top, 0);
    EXPECT_LT(columns[0].bottom, kBackHeight);
    EXPECT_GT(columns[kBackWidth - 1].top, 0);
}

TEST(SkinFilesTest, FacesHaveTheLayoutsSizesAndWhiteOutsideTheirShape) {
    for (const FaceStyle& style : FaceStyles()) {
        for (bool open : {false, true}) {
            if (open && !style.hasOpenFace)
                continue;
            SCOPED_TRACE(FaceFileName(style.number, open));
            const QImage face = Load(FaceFileName(style.number, open));
            ASSERT_EQ(face.size(), QSize(style.width, style.height));
            const auto columns = ButtonOutlineColumns(face);
            for (int x = 0; x < face.width(); ++x) {
                // Keys fill their width; pictures may leave blank columns at the sides.
                if (style.kind != FaceKind::Picture) {
                    ASSERT_FALSE(columns[x].Empty()) << "column " << x;
                }
                // Inside the outline nothing is pure white, so no hole shows the page behind.
                for (int y = columns[x].top; y < columns[x].bottom; ++y)
                    EXPECT_NE(ColorValue(face.pixel(x, y)), 0xFFFFFFu) << x << "," << y;
            }
            if (style.kind == FaceKind::Key) {
                EXPECT_GT(columns[0].top, 0); // a rounded corner
            }
        }
    }
}

TEST(SkinFilesTest, CardManagerBackgroundIsDarkOutsideItsOutline) {
    const QImage ba = Load("res/ba.bmp");
    ASSERT_EQ(ba.size(), QSize(748, 535));
    const auto dark = [&](int x, int y) { return ColorValue(ba.pixel(x, y)) <= 9868949u; };
    EXPECT_TRUE(dark(0, 0));
    EXPECT_TRUE(dark(747, 534));
    // Every column's first and last body pixels are light, so the cut stops at the rim.
    for (int x = 16; x < 748 - 16; ++x) {
        EXPECT_FALSE(dark(x, 0)) << x;
        EXPECT_FALSE(dark(x, 534)) << x;
    }
    for (int kind = 1; kind <= 7; ++kind)
        EXPECT_FALSE(Load("res/b" + std::to_string(kind) + ".bmp").isNull()) << kind;
}

TEST(SkinFilesTest, TipPictureLeavesRoomAroundItsHighlight) {
    const QImage clew = Load("res/clew.bmp");
    ASSERT_FALSE(clew.isNull());
    // The tip blinks (106, 104)-(255, 182) of the dialog, which shows the picture at (40, 30).
    EXPECT_GE(clew.width(), 255 - 40 + 40);
    EXPECT_GE(clew.height(), 182 - 30 + 30);
}

} // namespace
} // namespace varokin
