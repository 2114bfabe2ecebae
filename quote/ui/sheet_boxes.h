// The edit boxes laid over a quote sheet on screen: which exist for a sheet, where they go at a
// scroll position, their limits, the texts they start with and the value an amount box edits.
// No widgets: the sheet view creates one box per SheetBox and places it by PlaceBoxes.
#pragma once

#include "quote/post_press.h"
#include "quote/sheet_data.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::quote {

enum class SheetBox {
    // typed texts
    BusinessName,
    Contact,
    ContactTel,
    Notes,
    Quoter,
    QuoterTel,
    Fax,
    Postcode,
    Date,
    Company,
    Address,
    Email,
    OtherDescription,
    // amounts (layout 1)
    DesignCover,
    DesignInner,
    PlateCover,
    PlateInner,
    PrintCover,
    PrintInner,
    PostPress1,
    PostPress2,
    PostPress3,
    PostPress4,
    PostPress5,
    PostPress6,
    PostPress7,
    PostPress8,
    PlateCost,
    CoverPaperCost,
    InnerPaperCost,
    OtherAmount,
    Tax,
};
inline constexpr int kSheetBoxCount = 32;
inline constexpr int kPostPressBoxCount = 8;
inline constexpr int kBoxHeight = 17;

// Boxes are hidden once their top leaves the band between this line above the client area and
// the button strip at its bottom.
inline constexpr int kBoxTopMargin = -20;
inline constexpr int kBoxButtonStrip = 70;
// The strip at the bottom of the window that holds the buttons; no box reaches into it.
inline constexpr int kBoxStripHeight = 50;

// The scroll range of the sheet and its steps.
inline constexpr int kScrollRange = 950;
inline constexpr int kScrollLine = 1;
inline constexpr int kScrollPage = 20;

// Every box in declaration order.
const std::array<SheetBox, kSheetBoxCount>& AllSheetBoxes();
// True for DesignCover .. Tax.
bool IsAmountBox(SheetBox box);
// Text limit in characters (0: none). The postcode takes 5.
int BoxLimit(SheetBox box);
// True for the notes (several lines, word-wrapped).
bool IsMultiLine(SheetBox box);

// A box's rectangle in client pixels and whether it is shown.
struct BoxPlacement {
    SheetBox box = SheetBox::BusinessName;
    int x = 0, y = 0, width = 0, height = kBoxHeight;
    bool visible = false;
};

// PlaceEdit: a box whose top (sheet y minus scroll) is above kBoxTopMargin or not above the
// client height minus kBoxButtonStrip is hidden.
bool BoxVisibleAt(int clientTop, int clientHeight);

// Every box the sheet has in its layout, placed at the scroll position. Boxes absent from the
// list (amounts of absent work, other layouts) stay hidden. A shown box taller than the room
// above the button strip (the notes) is cut short there, so it never covers the buttons.
std::vector<BoxPlacement> PlaceBoxes(const QuoteSheetData& data, int scroll, int clientHeight);

// The post-press item a post-press box edits: the n-th present item takes the n-th box;
// nullopt for a box beyond the present items or for another box.
std::optional<PostPressItem> PostPressItemOfBox(const QuoteSheetData& data, SheetBox box);

// The text a box starts with: a typed text, or an amount as "%.14g" after three-decimal
// truncation (a single sheet's design, plate and printing boxes show the totals).
std::string BoxText(const QuoteSheetData& data, SheetBox box);

// The largest amount a box takes, in 元 either way. Beyond it (and for an overflowing exponent
// such as "1e400") the box counts as 0, like a text that is not a number, so that no total on
// the sheet becomes "inf" or "nan".
inline constexpr double kLargestBoxAmount = 1e15;
// The value of an amount box's text: C atof's grammar (the longest leading decimal number,
// "" and "abc" give 0), 0 when not finite or beyond kLargestBoxAmount.
double AmountOfBoxText(std::string_view text);

// Puts an edit into the sheet: a typed text is kept (cut to the box's limit); an amount is
// parsed into the value it edits (the cover value for a single sheet) and every total, the
// whole-yuan values and the unit price follow. Tax stays as it is unless the tax box changed.
void ApplyBoxEdit(QuoteSheetData& data, SheetBox box, std::string_view text);

// The typed text a box edits; null for amount boxes.
std::string* TypedTextOf(SheetTypedTexts& typed, SheetBox box);

// The first characters of a text (code points).
std::string CutToCharacters(std::string_view utf8, std::size_t characters);

} // namespace varokin::quote
