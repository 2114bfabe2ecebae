#include "calcui/skin_region.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin {
namespace {

// Builds a one-column image from top to bottom.
QImage Column(const std::vector<QRgb>& pixels) {
    QImage image(1, static_cast<int>(pixels.size()), QImage::Format_RGB32);
    for (int y = 0; y < static_cast<int>(pixels.size()); ++y)
        image.setPixel(0, y, pixels[y]);
    return image;
}

// Colours by their 24-bit value blue*65536 + green*256 + red, as the rule reads them.
QRgb FromValue(std::uint32_t value) {
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kDark = qRgb(20, 30, 40);
const QRgb kThreshold = FromValue(0x969697); // removed from the top: "at least"
const QRgb kJustBelow = FromValue(0x969696); // kept
// Light grey by the rule because its blue byte is high, although red is low.
const QRgb kBlueish = qRgb(0, 0, 0x97);
const QRgb kNearWhite = qRgb(255, 255, 254);

struct ColumnCase {
    const char* name;
    std::vector<QRgb> pixels;
    ColumnSpan window;
    ColumnSpan button;
};

const ColumnCase kColumns[] = {
    {"light top rows go, white bottom rows go",
     {kWhite, kThreshold, kDark, kDark, kWhite},
     {2, 4},
     {1, 4}},
    {"a value just below the threshold stays", {kJustBelow, kDark, kWhite}, {0, 2}, {0, 2}},
    {"blue byte decides the value", {kBlueish, kDark, kDark}, {1, 3}, {0, 3}},
    {"all light: empty column", {kWhite, kThreshold, kWhite}, {3, 3}, {1, 2}},
    {"all white: empty column", {kWhite, kWhite, kWhite}, {3, 3}, {3, 3}},
    {"light below the body stays unless pure white",
     {kDark, kThreshold, kNearWhite, kWhite},
     {0, 3},
     {0, 3}},
    {"white inside the body stays", {kDark, kWhite, kDark, kWhite}, {0, 3}, {0, 3}},
    {"nothing removed", {kDark, kDark}, {0, 2}, {0, 2}},
};

TEST(SkinRegionTest, ColumnRules) {
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(c.name);
        const QImage image = Column(c.pixels);
        const auto window = WindowOutlineColumns(image);
        const auto button = ButtonOutlineColumns(image);
        ASSERT_EQ(window.size(), 1u);
        ASSERT_EQ(button.size(), 1u);
        if (c.window.Empty())
            EXPECT_TRUE(window[0].Empty());
        else
            EXPECT_EQ(window[0], c.window);
        if (c.button.Empty())
            EXPECT_TRUE(button[0].Empty());
        else
            EXPECT_EQ(button[0], c.button);
    }
}

TEST(SkinRegionTest, ColorValueReadsBlueHighRedLow) {
    EXPECT_EQ(ColorValue(qRgb(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ColorValue(qRgba(255, 255, 255, 0)), 0xFFFFFFu); // alpha is ignored
}

TEST(SkinRegionTest, NullImageHasNoColumns) {
    EXPECT_TRUE(WindowOutlineColumns(QImage()).empty());
    EXPECT_TRUE(RegionFromColumns({}).isEmpty());
}

TEST(SkinRegionTest, RegionFromColumnsCoversExactlyTheKeptPixels) {
    // A rounded-looking shape: 6 columns, the outer ones shorter, one empty.
    const std::vector<ColumnSpan> columns = {{2, 4}, {1, 5}, {0, 6}, {0, 6}, {1, 5}, {3, 3}};
    const QRegion region = RegionFromColumns(columns);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const bool kept = y >= columns[x].top && y < columns[x].bottom;
            EXPECT_EQ(region.contains(QPoint(x, y)), kept) << x << "," << y;
        }
}

TEST(SkinRegionTest, ButtonOutlineOfAShapeOnWhite) {
    // A 5 x 5 white square with a plus sign: only the plus remains.
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(kWhite);
    for (int k = 0; k < 5; ++k) {
        image.setPixel(2, k, kDark);
        image.setPixel(k, 2, kDark);
    }
    const QRegion region = RegionFromColumns(ButtonOutlineColumns(image));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(region.contains(QPoint(x, y)), x == 2 || y == 2) << x << "," << y;
}

} // namespace
} // namespace varokin
