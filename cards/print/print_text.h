// Text on the card manager's printed pages and card faces: fonts by Windows face name and
// (fractional) point size, texts placed by their top-left corner in layout units.
#pragma once

#include <QColor>
#include <QFont>
#include <string_view>

class QPainter;

namespace varokin::cards {

// A face at a point size relative to the device drawn on (0: leave the size to the caller).
// Shaping is off: the card texts are Chinese and Latin, and unshaped text keeps a PDF's text
// layer readable.
QFont PrintFont(const char* windowsFace, double pointSize);

// Draws texts with their top-left corner at (x · sx, y · sy), each product cut to an integer.
class PrintTextPlacer {
public:
    PrintTextPlacer(QPainter& painter, double sx, double sy);

    // Draws utf8 at (x, y); when maxRight > x, a text whose measured width would pass maxRight
    // (layout units) is cut with an ellipsis so that it ends before it. Empty texts draw nothing;
    // control characters (CR, LF, tab) are drawn as spaces.
    void Text(std::string_view utf8, const QFont& font, const QColor& color, double x, double y,
              double maxRight = -1);

    // Device coordinates of a layout point.
    int DeviceX(double x) const;
    int DeviceY(double y) const;

private:
    QPainter& m_painter;
    double m_sx;
    double m_sy;
    // What the painter was last given, so that a page of cells in one font and colour sets them
    // once (each change is recorded again in a preview page).
    QFont m_font;
    QColor m_color;
    bool m_fontSet = false;
    int m_ascent = 0;
};

// How far below a text's top-left corner its baseline lies on the painter's device: 0.86 em,
// the ascent of the faces the pages were laid out for (the substitutes' own ascent is taller).
int PrintTextAscent(const QFont& font, const QPainter& painter);

} // namespace varokin::cards
