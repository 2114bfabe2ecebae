// The quote sheet as a picture: every line and text in sheet units (x to the right, y down,
// about 550 × 950), independent of any drawing surface. The painter (quote/sheet_painter.h)
// scales it to the screen or the paper; tests read it directly.
#pragma once

#include "platform/script.h"
#include "quote/sheet_data.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::quote {

enum class SheetFont {
    Title, // "黑体": 14 point on screen, 20 on paper
    Body,  // "宋体": 10 point on screen, 12 on paper
};

// A text with its top-left corner at (x, y). Right-aligned amounts get a fractional x; a typed
// text shrunk to fit its cell gets a fractional y and a scale below 1.
struct SheetText {
    double x = 0;
    double y = 0;
    SheetFont font = SheetFont::Body;
    std::string text;   // already through ToUiScript
    double scale = 1.0; // of the font's point size
};

// A straight line from (x1, y1) to (x2, y2) in sheet units.
struct SheetLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What the picture leaves to the quote sheet window.
enum class SheetFields {
    // Everything is drawn: the typed texts and every amount (paper, pictures, the PDF).
    Drawn,
    // The window's edit boxes show the typed texts and, in layout 1, the editable amounts; the
    // picture draws only "元" after each of those amounts.
    LeftToEditBoxes,
};

struct SheetPicture {
    std::vector<SheetLine> lines;
    std::vector<SheetText> texts;
    // No layout 1..3 was chosen: no cost block and no footer (show kNoLayoutMessage).
    bool noLayout = false;
};

inline constexpr std::string_view kNoLayoutMessage = "未选择报价单!";

// Size of the sheet in sheet units (the screen scrolls over the height).
inline constexpr int kSheetWidth = 550;
inline constexpr int kSheetHeight = 950;

// Right alignment estimates the width of a text: one unit per character, two for a character
// that takes two bytes in the legacy code page (any Chinese character).
inline constexpr double kAmountRight = 380;       // right edge of the amount column
inline constexpr double kAmountUnit = 140.0 / 20; // 7 sheet units per unit
inline constexpr double kSubtotalRight = 540;     // right edge of the subtotal column
inline constexpr double kSubtotalUnit = 100.0 / 13;
// Units of a UTF-8 text: 1 per ASCII character, 2 per other character.
int EstimatedUnits(std::string_view utf8);
// Where a text starts so that it ends at rightEdge: rightEdge - units × unitWidth.
double RightAlignedX(std::string_view utf8, double rightEdge, double unitWidth);

// The width of a text in sheet units as a surface draws it in a font. Right-aligned amounts and
// the notes on paper are placed by it; without one the layout falls back to the estimate above
// (which ends amounts a few units short and lets long notes run past the frame).
using SheetTextWidth = std::function<double(std::string_view utf8, SheetFont font)>;

// The notes box on the sheet: from x 93 to the frame's right edge at 550.
inline constexpr double kNotesLeft = 93;
inline constexpr double kNotesWidth = 457;
inline constexpr std::size_t kNotesMaxLines = 3;
inline constexpr std::size_t kNotesMaxCharacters = 204;

// A typed text too wide for its cell wraps where the cell has the height, else shrinks, but not
// below this part of the font's size; what still does not fit ends in kElision.
inline constexpr double kMinTextScale = 0.65;
inline constexpr std::string_view kElision = "…";
// The height of a line of body text in sheet units (the fonts fill 14 of a row's 20 units).
inline constexpr double kTextHeight = 14;

// Where a typed text may go: from left to right, and from top to bottom. A one-row cell holds
// its lines centred (one full-size line where the row draws it); an area (the notes) starts at
// its top. Lines are lineStep units apart at full size.
struct TextCell {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double lineStep = kTextHeight;
    bool centred = true;
};
// The cell of a one-line text drawn at (x, y) that must end before right: the 20-unit row
// around it, a unit in from its lines.
TextCell RowCell(double x, int y, double right);

// The lines of a text fitted into a cell by the measured width: the largest scale (1, then down
// in steps to kMinTextScale) at which the text, wrapped to the cell's width, fits its height;
// at the smallest scale the lines that fit, the last one ending in kElision when text is left.
// Line breaks read as blanks.
struct FittedText {
    std::vector<std::string> lines;
    double scale = 1.0;
    bool elided = false;
};
FittedText FitText(std::string_view utf8, const TextCell& cell, const SheetTextWidth& width);

// The notes area's bottom: the notes row of the layout ends at G + 500, G + 340 or G + 200.
int NotesBottom(int layout, bool singleSheet);

// Geometry the quote sheet window places its edit boxes by. Layouts outside 1..3 give -1.
int CostGridBase(const QuoteSheetData& data); // G: 270 for a book, 210 for a single sheet
int CostTextBase(const QuoteSheetData& data); // T = G + 3
int FooterBase(int layout, bool singleSheet); // F: 793/733, 633/573, 493/433
int NotesTop(int layout, bool singleSheet);   // F - 80, F - 160, F - 180

// The notes as paper shows them: line breaks read as blanks, characters after the 204th dropped,
// cut into at most three lines that each fit kNotesWidth by the measured width (without a
// measure: lines of 68 characters).
std::vector<std::string> NotesLines(std::string_view notes, const SheetTextWidth& width = {});

// The whole sheet: title, header block, job block, the cost block and footer of data.layout and,
// with SheetFields::Drawn, the typed texts. Every text passes through ToUiScript(script).
// Amounts end at their column's right edge by width, when given; with width the typed texts
// are fitted into their cells (FitText) and the notes fill their whole area.
SheetPicture LayoutQuoteSheet(const QuoteSheetData& data, SheetFields fields, UiScript script,
                              const SheetTextWidth& width = {});

} // namespace varokin::quote
