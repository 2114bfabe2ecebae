/*
 * Holds a card manager print command's state and answers the print frame's begin, page and end
 * calls from it. BeginPrinting fixes the page count and starts a clock; each PrintPage measures
 * the page and paper from a QPrinter when the device is one, then hands off to PaintJobPage, which
 * picks the list, sheet or stock painter. During a multi-page preview a progress window appears
 * once the clock passes the delay, and cancelling it blanks the remaining pages.
 */
#include "cards/print/card_print_job.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace varokin::cards {
std::size_t CardPrintJob::ItemCount() const {
    return mode == PrintMode::List ? rows.size() : cards.size();
}

int CardPrintJob::PageCount() const {
    return mode == PrintMode::List ? ListPageCount(rows.size()) : CardPageCount(cards.size());
}

CardPrintJob MakeListPrintJob(const std::vector<const CardRecord*>& cards, UiScript script) {
    CardPrintJob job;
    job.mode = PrintMode::List;
    job.rows = MakeListPrintRows(cards);
    job.script = script;
    return job;
}

// The job keeps the record pointers, so the records must outlive it.
CardPrintJob MakeCardPrintJob(const std::vector<const CardRecord*>& cards, UiScript script) {
    CardPrintJob job;
    job.mode = PrintMode::Card;
    job.cards = cards;
    job.script = script;
    return job;
}

void PaintJobPage(QPainter& painter, const CardPrintJob& job, int page,
                  const PageGeometry& geometry) {
    // Example: a 1496-unit page against the 748-pixel window scales by 2.
    const double sx = PrintScaleX(geometry.pageWidth, job.windowWidth);
    if (job.mode == PrintMode::List) {
        PaintListPage(painter, job.rows, page, sx, job.script);
    } else if (job.stock == CardStock::Sheet) {
        PaintCardPage(painter, job.cards, page, sx, job.script);
    } else {
        painter.save();
        // Moves the origin from the printable area's corner back to the paper's, which
        // PaintBusinessCardPage expects.
        painter.translate(-geometry.paperOffset);
        PaintBusinessCardPage(painter, job.cards, page, geometry.paperWidthMm,
                              geometry.paperHeightMm, job.script);
        painter.restore();
    }
}

CardPrintOwner::CardPrintOwner(const CardPrintJob& job, QWidget* progressParent,
                               int progressAfterMs)
    : m_job(job), m_progressParent(progressParent), m_progressAfterMs(progressAfterMs) {}

// Also deletes a progress window still open if EndPrinting is never reached.
CardPrintOwner::~CardPrintOwner() {
    delete m_progress;
}

void CardPrintOwner::BeginPrinting(QPainter&, print::PrintJobInfo& info) {
    m_pageCount = m_job.PageCount();
    info.pageCount = m_pageCount;
    // Resets cancellation so a reused owner prints all pages again, and starts the progress delay.
    m_cancelled = false;
    m_clock.start();
}

void CardPrintOwner::PrintPage(QPainter& painter, const print::PrintJobInfo& info) {
    // After a cancel, pages are left blank rather than drawn.
    if (m_cancelled)
        return;
    PageGeometry geometry;
    geometry.pageWidth = info.pageRect.width();
    geometry.pageHeight = info.pageRect.height();
    // Other devices keep the defaults: a zero paper offset and 210 × 297 mm.
    if (auto* printer = dynamic_cast<QPrinter*>(painter.device())) {
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        geometry.paperOffset = page.topLeft() - paper.topLeft();
        const QRectF paperMm = printer->paperRect(QPrinter::Millimeter);
        geometry.paperWidthMm = paperMm.width();
        geometry.paperHeightMm = paperMm.height();
    }
    PaintJobPage(painter, m_job, info.currentPage, geometry);
    // Progress is shown only for previews of more than one page.
    if (info.preview && m_pageCount > 1)
        ShowProgress(info.currentPage, m_pageCount);
}

void CardPrintOwner::EndPrinting(QPainter&, const print::PrintJobInfo&) {
    delete m_progress;
    m_progress = nullptr;
}

void CardPrintOwner::ShowProgress(int page, int pageCount) {
    if (!m_progress) {
        // No window before the delay: quick previews never show one.
        if (m_clock.elapsed() < m_progressAfterMs)
            return;
        m_progress = new QProgressDialog(
            QString::fromUtf8(ToUiScript("正在生成打印预览…", m_job.script).c_str()),
            QString::fromUtf8(ToUiScript("取消", m_job.script).c_str()), 0, pageCount,
            m_progressParent);
        m_progress->setWindowTitle(QString::fromUtf8(ToUiScript("系统提示", m_job.script).c_str()));
        m_progress->setWindowModality(Qt::ApplicationModal);
        // With a minimum duration of 0 the window shows as soon as it is created, since the delay
        // was already checked above.
        m_progress->setMinimumDuration(0);
    }
    m_progress->setValue(page);
    // Keeps the windows painted and lets the operator press 取消.
    QCoreApplication::processEvents();
    // The m_cancelled check makes onCancelled run only once, even though later pages call here
    // again.
    if (m_progress->wasCanceled() && !m_cancelled) {
        m_cancelled = true;
        if (m_onCancelled)
            m_onCancelled();
    }
}

} // namespace varokin::cards
