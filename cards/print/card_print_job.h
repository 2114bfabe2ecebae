// What one print command hands the print frame: the card manager's print state (mode, rows or
// cards, stock) and the owner that answers the frame's three calls from it.
#pragma once

#include "cards/print/card_pages.h"
#include "quote/print/print_owner.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <vector>

class QProgressDialog;
class QWidget;

namespace varokin::cards {

// The print state of the card manager window, rebuilt by every print command.
struct CardPrintJob {
    PrintMode mode = PrintMode::List;
    std::vector<ListPrintRow> rows;         // list print: one row per card, in list order
    std::vector<const CardRecord*> cards;   // card print: the cards, in list order
    CardStock stock = CardStock::Sheet;     // card print only
    UiScript script = UiScript::Simplified; // of the titles, labels and footer
    int windowWidth = kCardManagerWidth;    // the print scale is taken against it

    // Items waiting to be printed: rows or cards.
    std::size_t ItemCount() const;
    // Pages of the current mode (at least 1).
    int PageCount() const;
};

// The list print of the given cards (print mode 2).
CardPrintJob MakeListPrintJob(const std::vector<const CardRecord*>& cards, UiScript script);
// The card print of the given cards (print mode 1).
CardPrintJob MakeCardPrintJob(const std::vector<const CardRecord*>& cards, UiScript script);

// Draws page `page` of the job on the painter; pageWidth and pageHeight are the printable area
// in device units. On 90 × 54 mm stock, paperOffset is where the printable area sits on the
// paper (device units) and paperWidthMm / paperHeightMm the paper's size.
struct PageGeometry {
    int pageWidth = 0;
    int pageHeight = 0;
    QPointF paperOffset;
    double paperWidthMm = 210;
    double paperHeightMm = 297;
};
void PaintJobPage(QPainter& painter, const CardPrintJob& job, int page,
                  const PageGeometry& geometry);

// A preview that takes longer than this to draw shows its progress.
inline constexpr int kPreviewProgressAfterMs = 300;

// Answers the print frame from a job. A preview of many pages shows a progress window once
// drawing takes longer than progressAfterMs; cancelling it leaves the remaining pages blank and
// calls onCancelled (the caller closes the preview).
class CardPrintOwner : public print::PrintOwner {
public:
    // The job must outlive the print or preview.
    explicit CardPrintOwner(const CardPrintJob& job, QWidget* progressParent = nullptr,
                            int progressAfterMs = kPreviewProgressAfterMs);
    ~CardPrintOwner() override;

    void BeginPrinting(QPainter& painter, print::PrintJobInfo& info) override;
    void PrintPage(QPainter& painter, const print::PrintJobInfo& info) override;
    void EndPrinting(QPainter& painter, const print::PrintJobInfo& info) override;

    // Called once when the operator cancels the progress window.
    void SetOnCancelled(std::function<void()> onCancelled) {
        m_onCancelled = std::move(onCancelled);
    }
    bool Cancelled() const { return m_cancelled; }

private:
    void ShowProgress(int page, int pageCount);

    const CardPrintJob& m_job;
    QPointer<QWidget> m_progressParent;
    QElapsedTimer m_clock;
    int m_progressAfterMs;
    QProgressDialog* m_progress = nullptr;
    bool m_cancelled = false;
    int m_pageCount = 1;
    std::function<void()> m_onCancelled;
};

} // namespace varokin::cards
