/*
 * Runs the card manager's print commands. Each command builds a CardPrintJob into m_job from the
 * cards and the interface script. The list and card commands then open the modal confirmation
 * dialog, whose preview and print signals store the chosen stock and call Preview or Print;
 * PrintCard goes straight to Print. Preview and Print each put a new CardPrintOwner over the job
 * into m_owner and hand it to a new print frame. m_preview holds the one open preview, so a second
 * preview request does nothing while it is open.
 */
#include "cards/print/card_printing.h"

#include <QPrintPreviewDialog>
#include <QTimer>
#include <QWidget>

namespace varokin::cards {

CardPrinting::CardPrinting(QWidget* window, UiScript script)
    : QObject(window), m_window(window), m_script(script) {}

CardPrinting::~CardPrinting() {
    // A preview still open must not ask a destroyed owner for pages.
    if (m_preview)
        m_preview->close();
}

int CardPrinting::WindowWidth() const {
    // Falls back to kCardManagerWidth when the window has been destroyed (the QPointer is then
    // null) or has width 0, so the job is never stamped with a zero width.
    return m_window && m_window->width() > 0 ? m_window->width() : kCardManagerWidth;
}

void CardPrinting::ListPrint(const std::vector<const CardRecord*>& listSet) {
    m_job = MakeListPrintJob(listSet, m_script);
    RunDialog();
}

void CardPrinting::ListPrintRows(const std::vector<std::vector<std::string>>& rows) {
    // Starts from an empty card list, so the rows appended below are the job's only rows.
    m_job = MakeListPrintJob({}, m_script);
    m_job.rows.reserve(rows.size());
    for (const auto& texts : rows) {
        ListPrintRow row;
        // j stops at the shorter of a default row's cell count and the given texts. A four-text
        // row of a six-cell row fills cells 0 to 3 and leaves 4 and 5 as constructed; a seventh
        // text is dropped.
        for (std::size_t j = 0; j < row.size() && j < texts.size(); ++j)
            row[j] = texts[j];
        m_job.rows.push_back(std::move(row));
    }
    RunDialog();
}

void CardPrinting::CardPrint(const std::vector<const CardRecord*>& listSet) {
    m_job = MakeCardPrintJob(listSet, m_script);
    RunDialog();
}

print::JobResult CardPrinting::PrintCard(const CardRecord* card) {
    if (!card)
        return {print::JobStatus::NoOwner, 0};
    m_job = MakeCardPrintJob({card}, m_script);
    return Print();
}

void CardPrinting::RunDialog() {
    // Preview uses m_job as it stands here, so the width must be set before either signal can
    // fire; Print sets it again itself.
    m_job.windowWidth = WindowWidth();
    CardPrintDialog dialog(m_job.mode, m_job.ItemCount(), m_job.PageCount(), m_script, m_window);
    // Both lambdas write into m_job while the modal dialog is still running, so each press prints
    // or previews with the stock chosen at that moment.
    connect(&dialog, &CardPrintDialog::PreviewRequested, this, [this](CardStock stock) {
        m_job.stock = stock;
        Preview();
    });
    connect(&dialog, &CardPrintDialog::PrintRequested, this, [this](CardStock stock) {
        m_job.stock = stock;
        Print();
    });
    // Runs before exec, so the observer can set up presses that happen inside the dialog's event
    // loop.
    if (m_dialogObserver)
        m_dialogObserver(dialog);
    // Blocks until the dialog closes; the dialog is a local, so it and both connections end on
    // return.
    dialog.exec();
}

void CardPrinting::Preview() {
    // Only one preview at a time; the QPointer becomes null once the preview dialog is deleted,
    // which allows the next one.
    if (m_preview)
        return;
    m_owner = std::make_unique<CardPrintOwner>(m_job, m_window, m_progressAfterMs);
    // Deferred by a zero timer, so the close happens after the current page request has returned.
    m_owner->SetOnCancelled([this] {
        // The preview cannot stop asking for pages; it is closed once it has them.
        QTimer::singleShot(0, this, [this] {
            if (m_preview)
                m_preview->close();
        });
    });
    auto* frame = new print::CPrintFrame; // ends itself when the preview closes
    frame->SetOwner(m_owner.get(), m_window);
    m_preview = frame->Preview();
}

print::JobResult CardPrinting::Print() {
    m_job.windowWidth = WindowWidth();
    // Replaces the previous owner and passes no progress delay, unlike Preview.
    m_owner = std::make_unique<CardPrintOwner>(m_job, m_window);
    auto* frame = new print::CPrintFrame; // ends itself after the job or a cancelled dialog
    frame->SetOwner(m_owner.get(), m_window);
    frame->SetPrintDialog(m_printDialog);
    // Stored so LastPrint reports it; previews never change this value.
    m_lastPrint = frame->Print();
    return m_lastPrint;
}

} // namespace varokin::cards
