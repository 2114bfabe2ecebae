/*
 * Tests the page painters for list printing and card printing. The cases cover page counts and the
 * summary line, the cutting of list cells by width units, the ruling, header, rows and footer of a
 * list page, the grid of card boxes on a card page, a footer on a short page, and the crop marks
 * and cells of a business-card stock page. Cards come from MakeCards with numbered names. Each
 * page is painted onto a RecordingDevice, and its recorded lines and texts are compared with
 * device coordinates computed as trunc(value·scale), with sy taken as 0.9·sx on the layout pages.
 */
#include "cards/print/card_face.h"
#include "cards/print/card_pages.h"
#include "cards/print/card_print_dialog.h"
#include "cards/print/tests/card_pointers.h"
#include "platform/testing/recording_device.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using testing::Pointers;
using testing_support::RecordingDevice;
using testing_support::RecordingEngine;

// Only name, company and mobile are filled, so each list row draws exactly three texts.
std::vector<CardRecord> MakeCards(int count) {
    std::vector<CardRecord> cards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cards[i].Name = "客户" + std::to_string(i + 1);
        cards[i].Company = "印刷厂" + std::to_string(i + 1);
        // For example, i 0 gives "13910000000".
        cards[i].Mobile = "139" + std::to_string(10000000 + i);
    }
    return cards;
}

// Mirrors the painters' truncation of scaled coordinates.
int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

TEST(CardPages, PageCountsAndSummary) {
    struct Case {
        std::size_t items;
        int listPages;
        int cardPages;
    };
    // A list page holds 52 rows and a card page 10 cards; an empty job still has one page. For
    // example, 53 items make 2 list pages, and 52 items make 6 card pages.
    const Case cases[] = {{0, 1, 1},  {1, 1, 1},  {10, 1, 1},   {11, 1, 2},
                          {52, 1, 6}, {53, 2, 6}, {104, 2, 11}, {105, 3, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(ListPageCount(c.items), c.listPages);
        EXPECT_EQ(CardPageCount(c.items), c.cardPages);
    }
    // The same counts read in the Traditional script change the measure words and 页 to their
    // Traditional forms.
    EXPECT_EQ(PrintSummary(52, 1, UiScript::Simplified), "有 52 张名片等待打印，共 1 页");
    EXPECT_EQ(PrintSummary(11, 2, UiScript::Traditional), "有 11 張名片等待打印，共 2 頁");
}

TEST(CardPages, CellIsCutByCodePageBytes) {
    struct Case {
        const char* text;
        int width;
        const char* shown;
    };
    // Chinese characters count as two units and Latin letters as one, so 10 units keep five
    // Chinese characters or ten Latin letters.
    const Case cases[] = {
        {"张三丰李四王五", 10, "张三丰李四"}, // five Chinese characters in 10 units
        {"abcdefghijkl", 10, "abcdefghij"},   // ten Latin letters
        {"ab张三李四王", 5, "ab张三"},        // bytes walked (4) = characters kept
        {"张三", 10, "张三"},
        {"", 10, ""},
        {"😀😀😀😀😀😀😀😀", 10, "😀😀😀😀😀😀😀"}, // four GB18030 bytes each
        {"北京市朝阳区建国路88号华彩大厦", 35, "北京市朝阳区建国路88号华彩大厦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutListCell(c.text, c.width), c.shown);
    }
}

struct ListPageCase {
    const char* label;
    int cards;
    int page;
    std::vector<int> rowsOnPage; // 1-based card numbers, in order
};

TEST(CardPages, ListPageRulingHeaderRowsAndFooter) {
    // sx 5 gives sy 4.5.
    const double sx = 5;
    const double sy = 0.9 * sx;
    std::vector<int> all52;
    for (int i = 1; i <= 52; ++i)
        all52.push_back(i);
    const std::vector<ListPageCase> cases = {
        {"52 cards", 52, 1, all52},
        {"53 cards, page 2", 53, 2, {53}},
        {"empty list", 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cards = MakeCards(c.cards);
        const auto rows = MakeListPrintRows(Pointers(cards));
        // The header pixel size of 70 checked below is 14·sx at this scale.
        RecordingDevice device(20000, 30000, 600);
        QPainter painter(&device);
        PaintListPage(painter, rows, c.page, sx, UiScript::Simplified);
        painter.end();

        // 54 horizontal rules from x 40 to 705, the last at y 1130; 7 verticals.
        std::vector<QLine> horizontal, vertical;
        // Each recorded line is sorted by whether its ends share a y, so horizontal rules and
        // column edges are checked separately.
        for (const auto& line : device.engine.lines_) {
            EXPECT_EQ(line.pen.width(), 1);
            EXPECT_EQ(line.pen.color(), QColor(Qt::black));
            (line.line.y1() == line.line.y2() ? horizontal : vertical).push_back(line.line);
        }
        // The rules run from y 70 to 1130 in steps of 20: 1060/20 = 53 gaps, so 54 rules. The same
        // count holds for a page with one row or none.
        ASSERT_EQ(horizontal.size(), 54u);
        EXPECT_EQ(horizontal.front(),
                  QLine(Trunc(40 * sx), Trunc(70 * sy), Trunc(705 * sx), Trunc(70 * sy)));
        EXPECT_EQ(horizontal.back().y1(), Trunc(1130 * sy));
        // The 665-unit table width is split in the proportions 10, 24, 12, 12, 14 and 35 out of
        // 107.
        const std::vector<double> edges = {40,
                                           40 + 665.0 * 10 / 107,
                                           40 + 665.0 * 34 / 107,
                                           40 + 665.0 * 46 / 107,
                                           40 + 665.0 * 58 / 107,
                                           40 + 665.0 * 72 / 107,
                                           705};
        // Every column edge runs the full ruled height, whatever the number of rows.
        ASSERT_EQ(vertical.size(), edges.size());
        for (std::size_t j = 0; j < edges.size(); ++j)
            EXPECT_EQ(vertical[j], QLine(Trunc(edges[j] * sx), Trunc(70 * sy), Trunc(edges[j] * sx),
                                         Trunc(1130 * sy)));

        // Header in 楷体, 14 · sx high, heavy, at (Xj + 3, 72); then the rows; then the footer.
        const auto& texts = device.engine.texts_;
        // MakeCards fills three of the six columns: name, company, mobile.
        ASSERT_EQ(texts.size(), 6 + 3 * c.rowsOnPage.size() + 1);
        // The Simplified column titles, drawn in this order.
        const char* titles[] = {"姓名", "单位", "职位", "手机", "电话", "地址"};
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(texts[j].text, QString::fromUtf8(titles[j]));
            EXPECT_EQ(texts[j].baseline.x(), Trunc((edges[j] + 3) * sx));
            EXPECT_EQ(texts[j].font.family(), QString::fromUtf8("楷体_GB2312"));
            EXPECT_EQ(texts[j].font.pixelSize(), 70);
            // Heavy means QFont::Black here.
            EXPECT_EQ(texts[j].font.weight(), QFont::Black);
        }
        // Row k's baseline lies inside its 20-unit band. For k 0 that is between trunc(94·4.5) =
        // 423 and trunc(114·4.5) = 513.
        for (std::size_t k = 0; k < c.rowsOnPage.size(); ++k) {
            const auto& name = texts[6 + 3 * k];
            EXPECT_EQ(name.text, QString::fromUtf8("客户" + std::to_string(c.rowsOnPage[k])));
            // The text is 3 units inside the first column edge: 40 + 3.
            EXPECT_EQ(name.baseline.x(), Trunc(43 * sx));
            EXPECT_GT(name.baseline.y(), Trunc((94 + 20 * k) * sy));
            EXPECT_LT(name.baseline.y(), Trunc((94 + 20 * k + 20) * sy));
        }
        const auto& footer = texts.back();
        EXPECT_EQ(footer.text, QString::fromUtf8("Varokin名片管理软件"));
        EXPECT_EQ(footer.color, QColor(192, 192, 192));
        EXPECT_EQ(footer.baseline.x(), Trunc(560 * sx));
        // The footer uses sx vertically too, so the bound is 1050·5 = 5250, not 1050·4.5.
        EXPECT_GT(footer.baseline.y(), Trunc(1050 * sx)); // the footer's y is scaled by sx
    }
}

// The boxes drawn on a card page: top-left corners in layout units.
std::vector<QPoint> BoxCorners(const RecordingDevice& device) {
    // Each box is drawn as four lines, the first of which starts at the box's top-left corner.
    std::vector<QPoint> corners;
    const auto& lines = device.engine.lines_;
    for (std::size_t i = 0; i + 3 < lines.size(); i += 4) {
        EXPECT_EQ(lines[i].pen.width(), 3);
        EXPECT_EQ(lines[i].pen.color(), QColor(100, 100, 100));
        corners.push_back(lines[i].line.p1());
    }
    // A count that is not a multiple of four means a partial box was drawn.
    EXPECT_EQ(lines.size() % 4, 0u);
    return corners;
}

TEST(CardPages, CardPageBoxes) {
    const double sx = 2;
    const double sy = 0.9 * sx;
    const auto at = [&](double x, double y) { return QPoint(Trunc(x * sx), Trunc(y * sy)); };
    struct Case {
        const char* label;
        int cards;
        int page;
        std::vector<QPoint> corners;
    };
    // Two columns at x 17 and 380; rows start at y 30 and step by 228: 30, 258, 486, 714, 942.
    const std::vector<Case> cases = {
        {"10 cards",
         10,
         1,
         {at(17, 30), at(380, 30), at(17, 258), at(380, 258), at(17, 486), at(380, 486),
          at(17, 714), at(380, 714), at(17, 942), at(380, 942)}},
        {"11 cards, page 2 holds the last at top left", 11, 2, {at(17, 30)}},
        {"a single card sits at left 180", 1, 1, {at(180, 30)}},
        {"no card: the footer only", 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cards = MakeCards(c.cards);
        RecordingDevice device(20000, 30000, 200);
        QPainter painter(&device);
        PaintCardPage(painter, Pointers(cards), c.page, sx, UiScript::Simplified);
        painter.end();
        EXPECT_EQ(BoxCorners(device), c.corners);
        const auto& footer = device.engine.texts_.back();
        EXPECT_EQ(footer.text, QString::fromUtf8("Varokin名片管理软件"));
        // The footer's x is 600·2 = 1200.
        EXPECT_EQ(footer.baseline.x(), Trunc(600 * sx));
        // Card 11 is the only card on page 2, so its name must be drawn exactly once.
        if (c.cards == 11) {
            EXPECT_EQ(device.TextsEqual(QString::fromUtf8("客户11")).size(), 1u);
        }
        if (c.cards == 1) {
            // The name of width 6 starts at L + 104.5 with L = 180.
            const auto name = device.TextsEqual(QString::fromUtf8("客户1"));
            ASSERT_EQ(name.size(), 1u);
            EXPECT_EQ(name[0].baseline.x(),
                      Trunc((180 + 169 + 20 - CardTextWidth("客户1") * 169.0 / 12) * sx));
        }
    }
}

TEST(CardPages, FooterStaysOnAShortPage) {
    // A page only 900 layout units tall at scale 4, far shorter than the card grid.
    RecordingDevice device(748 * 4, 900 * 4, 300);
    QPainter painter(&device);
    // With no cards, the footer is the only text drawn.
    PaintCardPage(painter, {}, 1, 4, UiScript::Simplified);
    painter.end();
    const auto& footer = device.engine.texts_.back();
    EXPECT_LE(footer.baseline.y() + QFontMetricsF(footer.font, &device).descent(), 900 * 4);
}

TEST(CardPages, BusinessCardStockCropMarksAndCells) {
    const auto cards = MakeCards(12);
    const int dpi = 300;
    // 300/25.4 ≈ 11.81 dots per millimetre; the A4 device is then 2480 × 3507 dots.
    const double dotsPerMm = dpi / 25.4;
    RecordingDevice device(Trunc(210 * dotsPerMm), Trunc(297 * dotsPerMm), dpi);
    QPainter painter(&device);
    PaintBusinessCardPage(painter, Pointers(cards), 1, 210, 297, UiScript::Simplified);
    painter.end();
    // 3 vertical cut lines and 6 horizontal ones, each marked at both ends, all outside the grid
    // (x 15–195 mm, y 13.5–283.5 mm).
    ASSERT_EQ(device.engine.lines_.size(), 18u);
    // The grid is 2 × 90 = 180 mm wide and 5 × 54 = 270 mm tall, centred on A4: (210 − 180)/2 = 15
    // and (297 − 270)/2 = 13.5.
    const QRectF grid(15 * dotsPerMm, 13.5 * dotsPerMm, 180 * dotsPerMm, 270 * dotsPerMm);
    for (const auto& line : device.engine.lines_) {
        const QRectF extent = QRectF(line.line.p1(), line.line.p2()).normalized();
        // The grid is shrunk by 2 dots and each mark grown by half a dot, so a mark may meet the
        // grid's edge but must not reach into it.
        EXPECT_FALSE(grid.adjusted(2, 2, -2, -2).intersects(extent.adjusted(-0.5, -0.5, 0.5, 0.5)));
    }
    // Every text of card k lies inside its 90 × 54 mm cell.
    for (int k = 0; k < 10; ++k) {
        // Card k sits in column k % 2 and row k / 2, so card 9 is in the right column of the fifth
        // row.
        const QRectF cell(grid.left() + (k % 2) * 90 * dotsPerMm,
                          grid.top() + (k / 2) * 54 * dotsPerMm, 90 * dotsPerMm, 54 * dotsPerMm);
        const auto name = device.TextsEqual(QString::fromUtf8("客户" + std::to_string(k + 1)));
        ASSERT_EQ(name.size(), 1u) << k;
        EXPECT_TRUE(cell.contains(name[0].baseline)) << k;
        EXPECT_LE(device.Right(name[0]), cell.right());
    }
    // Twelve cards are given but a stock page holds ten, so card 11 must not be drawn on page 1.
    EXPECT_TRUE(device.TextsEqual(QString::fromUtf8("客户11")).empty());
}

} // namespace
} // namespace varokin::cards
