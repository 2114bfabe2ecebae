/*
 * Lets the print frame print the open sheet as a single page. BeginPrinting fixes the page count
 * at one, PrintPage scales the sheet from the window's client width to the page width and draws it
 * from the session's data, and EndPrinting has nothing to undo.
 */
#include "quote/ui/sheet_print_owner.h"

#include "platform/messages.h"
#include "quote/sheet_painter.h"

#include <QPainter>

namespace varokin::quote {

void SheetPrintOwner::BeginPrinting(QPainter&, print::PrintJobInfo& info) {
    info.pageCount = 1;
}

void SheetPrintOwner::PrintPage(QPainter& painter, const print::PrintJobInfo& info) {
    const double s = PrintScale(info.pageRect.width(), m_clientWidth ? m_clientWidth() : 0);
    const SheetPicture picture = PaintQuoteSheet(painter, m_session.Data(), SheetFields::Drawn,
                                                 PaperPaint(s), m_session.Script());
    if (picture.noLayout)
        ShowMessage(ToUiScript(kNoLayoutMessage, m_session.Script()), MessageIcon::Information);
}

void SheetPrintOwner::EndPrinting(QPainter&, const print::PrintJobInfo&) {}

} // namespace varokin::quote
