// Puts a quote sheet picture onto any QPainter surface: the screen (one unit = one pixel, y
// minus the scroll position, one-pixel lines, 黑体 14 / 宋体 10) or paper (x · s, y · 0.9 · s,
// 5-unit black lines, 黑体 20 / 宋体 12). Fonts are asked for by their Windows face names, so the
// program must have called InstallFontSubstitutions().
#pragma once

#include "platform/script.h"
#include "quote/sheet_data.h"
#include "quote/sheet_layout.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QFont;
class QPainter;
class QPaintDevice;

namespace varokin::quote {

// How sheet units become device units: x' = trunc(x · scaleX), y' = trunc((y - scrollY) ·
// scaleY), each truncated toward zero after scaling.
struct SheetPaintOptions {
    double scaleX = 1.0;
    double scaleY = 1.0;
    int scrollY = 0;
    int titlePointSize = 14;
    int bodyPointSize = 10;
    int penWidth = 0; // 0: one-pixel lines (the screen's default pen)
};

// The screen: unit scale, y reduced by the scroll position, 14/10 point, one-pixel lines.
SheetPaintOptions ScreenPaint(int scrollY = 0);
// Paper at print scale s: x · s, y · 0.9 · s, 20/12 point, 5-unit solid black lines.
SheetPaintOptions PaperPaint(double printScale);

// The width in pixels of the quote sheet window's client area that the print scale is taken
// against when there is no window (the command-line tool).
inline constexpr int kReferenceWidth = 600;
// The print scale: the surface's horizontal resolution in device units over the window width
// (a non-positive window width gives 1).
double PrintScale(int deviceWidth, int windowWidth = kReferenceWidth);

// Text widths in sheet units as the options' fonts draw them on the device (device units over
// the x scale): what right-aligned amounts and the notes' lines are placed by.
SheetTextWidth MeasureOn(const QPaintDevice* device, const SheetPaintOptions& options);

// How far below a text's top-left corner its baseline lies on a device: 0.86 em, the ascent of
// the faces the sheet was laid out for (the substitutes' own ascent is taller).
int SheetTextAscent(const QFont& font, const QPaintDevice* device);

// Draws a picture in black with the options' fonts and pen; the painter's state is restored.
void PaintSheetPicture(QPainter& painter, const SheetPicture& picture,
                       const SheetPaintOptions& options);
// Lays the sheet out with the widths measured on the painter's device and draws it; returns the
// picture (its noLayout flag tells the caller to show kNoLayoutMessage).
SheetPicture PaintQuoteSheet(QPainter& painter, const QuoteSheetData& data, SheetFields fields,
                             const SheetPaintOptions& options, UiScript script);

// Height of the strip at the bottom of the quote sheet window that holds its buttons.
inline constexpr int kButtonStripHeight = 50;

// The quote sheet window's off-screen buffer: the client area in white, the sheet drawn at the
// scroll position, the bottom button strip filled with stripColor. The window copies it to the
// screen in one step so that scrolling does not flicker.
QImage RenderScreenSheet(const QuoteSheetData& data, QSize clientSize, int scrollY,
                         const QColor& stripColor, SheetFields fields, UiScript script);

} // namespace varokin::quote
