// The card manager's printed pages: the list print (a ruled table of six columns, 52 cards a
// page) and the card print (business cards, two columns of five a page), each with the grey
// footer. Coordinates are layout units: x drawn at trunc(x · sx), y at trunc(y · 0.9 · sx),
// where sx is the page width in device units over the card manager window's width.
#pragma once

#include "cards/card_record.h"
#include "platform/script.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace varokin::cards {

// What a print command prints (the card manager's print mode).
enum class PrintMode { Card = 1, List = 2 };

// How the card print lays out its cards: the card manager's own sheet (boxes drawn on the page),
// or pre-cut 90 × 54 mm business-card stock (A4, two columns of five, crop marks only).
enum class CardStock { Sheet, BusinessCard90x54 };

// One column of the list print: its share of the table is widthUnits / 107.
struct ListPrintColumn {
    int widthUnits;
    std::string_view title; // simplified script
    CardField field;
};

inline constexpr std::array<ListPrintColumn, 6> kListPrintColumns = {{
    {10, "姓名", CardField::Name},
    {24, "单位", CardField::Company},
    {12, "职位", CardField::Job},
    {12, "手机", CardField::Mobile},
    {14, "电话", CardField::Tel},
    {35, "地址", CardField::Adress},
}};

inline constexpr int kListRowsPerPage = 52;
inline constexpr int kCardsPerPage = 10;
// The card manager window's client width in pixels, which the print scale is taken against.
inline constexpr int kCardManagerWidth = 748;
// The footer of every page (simplified script).
inline constexpr std::string_view kPrintFooter = "Varokin名片管理软件";

// ⌈rows ÷ 52⌉, at least 1.
int ListPageCount(std::size_t rows);
// ⌈cards ÷ 10⌉, at least 1.
int CardPageCount(std::size_t cards);

// One row of the list print per card, in the given order: the texts of kListPrintColumns.
using ListPrintRow = std::array<std::string, kListPrintColumns.size()>;
std::vector<ListPrintRow> MakeListPrintRows(const std::vector<const CardRecord*>& cards);

// The part of text a list column of widthUnits shows: the text's GB18030 bytes are walked,
// counting 2 for a byte of 128 or more and 1 for any other, until the count reaches widthUnits;
// the first n characters are kept, n being the number of bytes walked. Five Chinese characters
// or ten Latin letters fit in 10 units.
std::string CutListCell(std::string_view utf8, int widthUnits);

// The print scale: device width over the window width (1 when either is not positive).
double PrintScaleX(int deviceWidth, int windowWidth = kCardManagerWidth);

// List page `page` (1-based) of rows: the 54 ruled lines, the column titles, the page's rows
// and the footer.
void PaintListPage(QPainter& painter, const std::vector<ListPrintRow>& rows, int page, double sx,
                   UiScript script);

// Card page `page` (1-based) of cards on the card manager's sheet: the boxes with their faces
// (a single card sits in the middle, at left 180) and the footer.
void PaintCardPage(QPainter& painter, const std::vector<const CardRecord*>& cards, int page,
                   double sx, UiScript script);

// Card page `page` on 90 × 54 mm stock: ten cards of the exact size centred on the paper, crop
// marks at every cut line outside the cards, the footer in the bottom margin. paperWidthMm and
// paperHeightMm give the sheet; the painter's origin is the paper's top-left corner.
void PaintBusinessCardPage(QPainter& painter, const std::vector<const CardRecord*>& cards, int page,
                           double paperWidthMm, double paperHeightMm, UiScript script);

// The grey footer at (x, 1050 · sx) — x is 560 on list pages and 600 on card pages — kept on
// the page when the page is shorter than that (pageHeight in device units; 0: no limit).
void PaintPrintFooter(QPainter& painter, double x, double sx, int pageHeight, UiScript script);

} // namespace varokin::cards
