// The window that wants pages printed answers three calls; it derives from no printing class.
// The print frame hands it the job's painter, whose device is the printer (direct printing,
// PDF) or the preview's page.
#pragma once

#include <QRect>

class QPainter;

namespace varokin::print {

// What the owner learns about the job and what it tells back (the page count).
struct PrintJobInfo {
    int pageCount = 1;    // set by the owner in BeginPrinting; pages 1..pageCount exist
    int currentPage = 0;  // 1-based, during PrintPage
    bool preview = false; // the pages go to the preview window
    QRect pageRect;       // the printable area in device units; the painter's origin is its corner
    int resolution = 0;   // device units per inch
};

class PrintOwner {
public:
    virtual ~PrintOwner() = default;
    // Once per job, after the print dialog and before the first page: sets info.pageCount.
    virtual void BeginPrinting(QPainter& painter, PrintJobInfo& info) = 0;
    // Draws page info.currentPage on the painter.
    virtual void PrintPage(QPainter& painter, const PrintJobInfo& info) = 0;
    // Once per job, after the last page: releases what the job needed.
    virtual void EndPrinting(QPainter& painter, const PrintJobInfo& info) = 0;
};

} // namespace varokin::print
