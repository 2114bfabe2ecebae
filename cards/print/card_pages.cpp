/*
 * Lays out and paints the two printed page kinds: the ruled list table and the card sheets, either
 * boxed on the page or placed on 90 × 54 mm stock. Page counts and page slices share 1-based
 * numbering: page n starts at item (n − 1) · perPage and stops at the list's end, so a page past
 * the end draws only its fixed parts. The list and sheet pages go through a PrintTextPlacer that
 * scales x by sx and y by 0.9 · sx. The stock page works in millimetres turned into device dots
 * and hands PaintCardFace a translated origin and its own sx. All three page painters save the
 * painter state and restore it before returning.
 */
#include "cards/print/card_pages.h"

#include "cards/print/card_face.h"
#include "cards/print/print_text.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace varokin::cards {
namespace {

// List page geometry, layout units.
constexpr double kTableLeft = 40;
constexpr double kTableRight = 705;
constexpr double kTableTop = 70;
constexpr double kRuleStep = 20;
// 54 lines bound 53 bands of 20 units: one header band from 70 to 90 and the 52 row bands of
// kListRowsPerPage.
constexpr int kRuledLines = 54;
constexpr double kHeaderTop = 72;
constexpr double kFirstRowTop = 94;
constexpr double kCellIndent = 3;
// Sum of the widthUnits in kListPrintColumns (10 + 24 + 12 + 12 + 14 + 35).
constexpr int kTotalWidthUnits = 107;

// Card page geometry, layout units.
constexpr double kSheetLeft = 17;
constexpr double kSingleCardLeft = 180;
constexpr double kSheetTop = 30;
constexpr double kColumnGap = 8;
constexpr double kRowStep = 228;
constexpr int kCardPenWidth = 3;

constexpr double kListFooterX = 560;
constexpr double kCardFooterX = 600;
constexpr double kFooterY = 1050;

// 90 × 54 mm stock.
constexpr double kStockCardWidthMm = 90;
constexpr double kStockCardHeightMm = 54;
constexpr int kStockColumns = 2;
constexpr int kStockRows = 5;
constexpr double kCropMarkGapMm = 3;
constexpr double kCropMarkLengthMm = 5;
constexpr double kCropMarkPenMm = 0.2;
constexpr double kStockFooterFromBottomMm = 9;
// The footer ends this far left of the right cut line, clear of its crop mark.
constexpr double kStockFooterGapMm = 6;

// Ceiling division with a floor of 1: 0 items give 1 page, and 53 items at 52 a page give 2.
int PageCount(std::size_t items, int perPage) {
    return std::max<int>(1, static_cast<int>((items + perPage - 1) / perPage));
}

// Left edges of the columns (X0 … X5) in layout units.
std::array<double, kListPrintColumns.size()> ColumnLefts() {
    // Each left edge is the table's left plus its share of 665 units: units before the third
    // column are 34, so its left is 40 + 665 · 34 / 107 ≈ 251.3. The right edge of the last column
    // is not in the array.
    std::array<double, kListPrintColumns.size()> lefts{};
    int unitsBefore = 0;
    for (std::size_t j = 0; j < kListPrintColumns.size(); ++j) {
        lefts[j] = kTableLeft + (kTableRight - kTableLeft) * unitsBefore / kTotalWidthUnits;
        unitsBefore += kListPrintColumns[j].widthUnits;
    }
    return lefts;
}

// Both endpoints go through the placer, so lines use the same scaling as the text.
void DrawLine(QPainter& painter, const PrintTextPlacer& at, double x1, double y1, double x2,
              double y2) {
    painter.drawLine(at.DeviceX(x1), at.DeviceY(y1), at.DeviceX(x2), at.DeviceY(y2));
}

} // namespace

int ListPageCount(std::size_t rows) {
    return PageCount(rows, kListRowsPerPage);
}

int CardPageCount(std::size_t cards) {
    return PageCount(cards, kCardsPerPage);
}

std::vector<ListPrintRow> MakeListPrintRows(const std::vector<const CardRecord*>& cards) {
    std::vector<ListPrintRow> rows;
    rows.reserve(cards.size());
    for (const CardRecord* card : cards) {
        ListPrintRow row;
        for (std::size_t j = 0; j < kListPrintColumns.size(); ++j)
            row[j] = *TextField(*card, kListPrintColumns[j].field);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A negative widthUnits keeps nothing on either path.
std::string CutListCell(std::string_view utf8, int widthUnits) {
    // Short ASCII texts need no conversion: every byte counts 1.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(utf8.substr(0, static_cast<std::size_t>(std::max(widthUnits, 0))));
    // Non-ASCII text is measured on its legacy-code-page bytes, where any byte of 128 or more
    // counts 2.
    const std::string legacy = codepage::Utf8ToLegacy(utf8);
    std::size_t walked = 0;
    int counted = 0;
    // Worked case for "AB张…" at 4 units: A gives 1, B gives 2, the first high byte gives 4 and
    // stops the walk at 3 bytes, so 3 characters, "AB张", are kept.
    while (walked < legacy.size() && counted < widthUnits) {
        counted += (static_cast<unsigned char>(legacy[walked]) >= 0x80) ? 2 : 1;
        ++walked;
    }
    // Keep the first `walked` characters (whole code points).
    std::size_t i = 0;
    // Steps over code points with Decode, so the cut never splits a UTF-8 sequence; the loop also
    // ends at the text's end.
    for (std::size_t kept = 0; kept < walked && i < utf8.size(); ++kept) {
        char32_t cp = 0;
        utf8::Decode(utf8, i, cp);
    }
    return std::string(utf8.substr(0, i));
}

// Example: a printable width of 1496 device units against the 748-pixel window gives sx = 2.
double PrintScaleX(int deviceWidth, int windowWidth) {
    if (deviceWidth <= 0 || windowWidth <= 0)
        return 1.0;
    return static_cast<double>(deviceWidth) / windowWidth;
}

// The footer's y scales by sx, not 0.9 · sx, so its layout y of 1050 lands at 1050 · sx device
// units.
void PaintPrintFooter(QPainter& painter, double x, double sx, int pageHeight, UiScript script) {
    const QFont font = PrintFont("黑体", 11);
    PrintTextPlacer at(painter, sx, sx); // the footer's y is scaled by sx too
    double y = kFooterY;
    if (pageHeight > 0) {
        // On a page shorter than the layout expects the footer moves up instead of falling off.
        const double height = QFontMetricsF(font, painter.device()).height();
        // The cap turns device units back into layout units: a page 1000 units high at sx 1 with a
        // 20-unit line height puts the footer at 980.
        y = std::min(y, (pageHeight - height) / sx);
    }
    at.Text(ToUiScript(kPrintFooter, script), font, QColor(192, 192, 192), x, y);
}

void PaintListPage(QPainter& painter, const std::vector<ListPrintRow>& rows, int page, double sx,
                   UiScript script) {
    painter.save();
    const double sy = 0.9 * sx;
    PrintTextPlacer at(painter, sx, sy);
    const auto lefts = ColumnLefts();

    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // The bottom is the last ruled line, 70 + 20 · 53 = 1130; the vertical rules stop there.
    const double tableBottom = kTableTop + kRuleStep * (kRuledLines - 1);
    for (int r = 0; r < kRuledLines; ++r) {
        const double y = kTableTop + kRuleStep * r;
        DrawLine(painter, at, kTableLeft, y, kTableRight, y);
    }
    for (double x : lefts)
        DrawLine(painter, at, x, kTableTop, x, tableBottom);
    DrawLine(painter, at, kTableRight, kTableTop, kTableRight, tableBottom);

    QFont header = PrintFont("楷体_GB2312", 0);
    // The header size is set in pixels from sx, clamped to at least 1 so a tiny scale still gives
    // a valid font.
    header.setPixelSize(std::max(1, static_cast<int>(std::lround(14 * sx))));
    header.setWeight(QFont::Black);
    for (std::size_t j = 0; j < kListPrintColumns.size(); ++j)
        at.Text(ToUiScript(kListPrintColumns[j].title, script), header, Qt::black,
                lefts[j] + kCellIndent, kHeaderTop);

    const QFont body = PrintFont("宋体", 9);
    // A page below 1 is treated as page 1; when first is past the rows, last falls below it and no
    // row is drawn.
    const std::size_t first = static_cast<std::size_t>(std::max(page - 1, 0)) * kListRowsPerPage;
    const std::size_t last = std::min(rows.size(), first + kListRowsPerPage);
    for (std::size_t i = first; i < last; ++i) {
        // Row k of the page starts at 94 + 20k, inside the band that begins at 90 + 20k.
        const double y = kFirstRowTop + kRuleStep * static_cast<double>(i - first);
        for (std::size_t j = 0; j < kListPrintColumns.size(); ++j)
            at.Text(CutListCell(rows[i][j], kListPrintColumns[j].widthUnits), body, Qt::black,
                    lefts[j] + kCellIndent, y);
    }
    // Without a paint device the footer gets pageHeight 0, which leaves its y at 1050.
    PaintPrintFooter(painter, kListFooterX, sx, painter.device() ? painter.device()->height() : 0,
                     script);
    painter.restore();
}

void PaintCardPage(QPainter& painter, const std::vector<const CardRecord*>& cards, int page,
                   double sx, UiScript script) {
    painter.save();
    const double sy = 0.9 * sx;
    PrintTextPlacer at(painter, sx, sy);
    // One card alone is placed at left 180, away from the sheet's usual left of 17.
    const double left = cards.size() == 1 ? kSingleCardLeft : kSheetLeft;
    const double right = left + kCardBoxWidth;
    const double top = kSheetTop;
    const double bottom = top + kCardBoxHeight;
    const QPen boxPen(QColor(100, 100, 100), kCardPenWidth, Qt::SolidLine);

    const std::size_t first = static_cast<std::size_t>(std::max(page - 1, 0)) * kCardsPerPage;
    const std::size_t last = std::min(cards.size(), first + kCardsPerPage);
    for (std::size_t i = first; i < last; ++i) {
        // The second column starts right + 8 further on: on a full sheet the boxes span 17–355 and
        // 380–718. i % 2 matches the slot's column because a page holds an even number of cards.
        const double dx = static_cast<double>(i % 2) * (right + kColumnGap);
        // Slots 0–9 give rows 0–4, each 228 units below the last, so the fifth row starts at 30 +
        // 912.
        const double dy = static_cast<double>((i % kCardsPerPage) / 2) * kRowStep;
        const CardBox box{left + dx, top + dy, right + dx, bottom + dy};
        painter.setPen(boxPen);
        DrawLine(painter, at, box.left, box.top, box.right, box.top);
        DrawLine(painter, at, box.right, box.top, box.right, box.bottom);
        DrawLine(painter, at, box.right, box.bottom, box.left, box.bottom);
        DrawLine(painter, at, box.left, box.bottom, box.left, box.top);
        PaintCardFace(painter, *cards[i], box, sx, CardSurface::Paper, script);
    }
    PaintPrintFooter(painter, kCardFooterX, sx, painter.device() ? painter.device()->height() : 0,
                     script);
    painter.restore();
}

void PaintBusinessCardPage(QPainter& painter, const std::vector<const CardRecord*>& cards, int page,
                           double paperWidthMm, double paperHeightMm, UiScript script) {
    painter.save();
    const QPaintDevice* device = painter.device();
    // With no device the conversion assumes 96 dots per inch; dots per millimetre are dpi / 25.4.
    const double dotsPerMm = (device ? device->logicalDpiX() : 96) / 25.4;
    const double gridWidth = kStockColumns * kStockCardWidthMm;
    const double gridHeight = kStockRows * kStockCardHeightMm;
    // On A4 the 180 × 270 mm grid sits at 15 mm from the left and 13.5 mm from the top; paper
    // smaller than the grid clamps both to 0.
    const double gridLeft = std::max(0.0, (paperWidthMm - gridWidth) / 2);
    const double gridTop = std::max(0.0, (paperHeightMm - gridHeight) / 2);
    const auto dots = [dotsPerMm](double mm) { return mm * dotsPerMm; };

    // Crop marks: each cut line continued outside the grid, a little away from it.
    painter.setPen(QPen(Qt::black, std::max(1.0, dots(kCropMarkPenMm)), Qt::SolidLine));
    // Draws in device dots from millimetre coordinates, with no sx scaling.
    const auto mark = [&](double x1, double y1, double x2, double y2) {
        painter.drawLine(QLineF(dots(x1), dots(y1), dots(x2), dots(y2)));
    };
    // Each mark runs from 3 mm to 8 mm outside the grid's edge.
    const double near = kCropMarkGapMm, far = kCropMarkGapMm + kCropMarkLengthMm;
    // Three vertical cut lines (columns + 1), each marked above and below the grid.
    for (int c = 0; c <= kStockColumns; ++c) {
        const double x = gridLeft + c * kStockCardWidthMm;
        mark(x, gridTop - far, x, gridTop - near);
        mark(x, gridTop + gridHeight + near, x, gridTop + gridHeight + far);
    }
    // Six horizontal cut lines (rows + 1), each marked left and right of the grid.
    for (int r = 0; r <= kStockRows; ++r) {
        const double y = gridTop + r * kStockCardHeightMm;
        mark(gridLeft - far, y, gridLeft - near, y);
        mark(gridLeft + gridWidth + near, y, gridLeft + gridWidth + far, y);
    }

    // The face's 338 × 220 units fill the card's width; 0.9 · sx down leaves a sliver above and
    // below, shared evenly.
    const double sx = dots(kStockCardWidthMm) / kCardBoxWidth;
    // In millimetres the face is 198 · 90 / 338 ≈ 52.7 mm tall, so each card keeps ≈ 0.64 mm above
    // and below at any resolution.
    const double faceHeight = kCardBoxHeight * 0.9 * sx;
    const double slack = std::max(0.0, dots(kStockCardHeightMm) - faceHeight) / 2;
    const std::size_t first = static_cast<std::size_t>(std::max(page - 1, 0)) * kCardsPerPage;
    const std::size_t last = std::min(cards.size(), first + kCardsPerPage);
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t slot = i % kCardsPerPage;
        const double x = gridLeft + static_cast<double>(slot % kStockColumns) * kStockCardWidthMm;
        const double y = gridTop + static_cast<double>(slot / kStockColumns) * kStockCardHeightMm;
        // The inner save and restore undo the translation, so each card starts from the paper's
        // own origin.
        painter.save();
        painter.translate(dots(x), dots(y) + slack);
        PaintCardFace(painter, *cards[i], CardBox{0, 0, kCardBoxWidth, kCardBoxHeight}, sx,
                      CardSurface::Paper, script);
        painter.restore();
    }

    const QFont font = PrintFont("黑体", 11);
    // Unit scale: the footer's coordinates below are already device dots.
    PrintTextPlacer at(painter, 1, 1);
    // Measured on the device so the text can end at a fixed distance from the right cut line.
    const double footerWidth =
        QFontMetricsF(font, device)
            .horizontalAdvance(QString::fromUtf8(ToUiScript(kPrintFooter, script).c_str()));
    at.Text(ToUiScript(kPrintFooter, script), font, QColor(192, 192, 192),
            dots(gridLeft + gridWidth - kStockFooterGapMm) - footerWidth,
            dots(paperHeightMm - kStockFooterFromBottomMm));
    painter.restore();
}

} // namespace varokin::cards
