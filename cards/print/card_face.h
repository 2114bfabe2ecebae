// The face of a business card: the name, the company, the department and job, the mobile and
// the labelled lines below, drawn in a box. One painter serves the card view on screen and the
// card sheets on paper. Fonts are asked for by their Windows face names, so the program must
// have called InstallFontSubstitutions().
#pragma once

#include "cards/card_record.h"
#include "platform/script.h"

class QPainter;

namespace varokin::cards {

// Where the face is drawn. The screen moves the company down to top + 20 and the labelled
// lines 20 units lower than paper does, and uses unit scale in both directions.
enum class CardSurface { Screen, Paper };

// A box in layout units (x drawn at trunc(x · sx), y at trunc(y · sy)).
struct CardBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Layout units of the printed card box, and of the card view's box on screen.
inline constexpr double kCardBoxWidth = 338;
inline constexpr double kCardBoxHeight = 220;

// The vertical scale that goes with sx: 0.9 · sx on paper, 1 on screen.
double CardFaceScaleY(double sx, CardSurface surface);

// Width of a text by the form's rule: one per character plus one per double-byte character, so a
// Chinese character counts 2 and an ASCII one 1.
int CardTextWidth(std::string_view utf8);

// Draws the face of card in box at scale sx (y at CardFaceScaleY). Labels go through ToUiScript
// in script; values are drawn as stored. Every text stays inside the box: a text that would
// cross the box's edge (or, in the two-column rows, the other column) is cut with an ellipsis.
// The painter's state is restored.
void PaintCardFace(QPainter& painter, const CardRecord& card, const CardBox& box, double sx,
                   CardSurface surface, UiScript script);

} // namespace varokin::cards
