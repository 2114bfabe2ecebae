// The quote sheet and the history viewer as owners of the print frame: one page, the sheet drawn
// with everything typed on it at the print scale of the device over the window's width.
#pragma once

#include "quote/print/print_owner.h"
#include "quote/ui/sheet_session.h"

#include <functional>

namespace varokin::quote {

class SheetPrintOwner : public print::PrintOwner {
public:
    // clientWidth gives the window's client width in pixels at the time of printing.
    SheetPrintOwner(const SheetSession& session, std::function<int()> clientWidth)
        : m_session(session), m_clientWidth(std::move(clientWidth)) {}

    // The sheet is one page.
    void BeginPrinting(QPainter& painter, print::PrintJobInfo& info) override;
    // Draws the sheet (黑体 20, 宋体 12, 5-unit lines, x · s and y · 0.9 · s); without a layout
    // says "未选择报价单!".
    void PrintPage(QPainter& painter, const print::PrintJobInfo& info) override;
    // Nothing to release.
    void EndPrinting(QPainter& painter, const print::PrintJobInfo& info) override;

private:
    const SheetSession& m_session;
    std::function<int()> m_clientWidth;
};

} // namespace varokin::quote
