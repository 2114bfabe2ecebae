// The pages and panels of the gallery window, one function per control family.
#pragma once

class QWidget;
class CTaviPropSheet;
class CZoomView;

namespace demo {

// Bitmap buttons, plain coloured buttons, described fonts, an off-screen drawn swatch and links.
QWidget* ButtonsPage();
// A group frame of standard controls drawn with the flat look.
QWidget* FlatPage();
// A button that opens a property sheet, and a spin control with its buddy.
QWidget* SheetPage();
// Adds the sample price pages to sheet.
void FillPriceSheet(CTaviPropSheet& sheet);
// A zoom view showing a sample quote sheet.
CZoomView* ZoomView();
// The property panel of the caption bar: a group frame bound to a check box, and a link.
QWidget* PropertyPanel();

} // namespace demo
