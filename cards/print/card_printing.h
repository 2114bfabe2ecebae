// The card manager's three print commands: 列表打印 (button 7) and 卡片打印 (button 8) confirm
// with their dialog and then preview or print; " 打印该名片" (button 9) prints the shown card at
// once. Pages go through the print frame (system print dialog, preview window).
#pragma once

#include "cards/print/card_print_dialog.h"
#include "cards/print/card_print_job.h"
#include "quote/print/print_frame.h"

#include <QObject>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace varokin::cards {

class CardPrinting : public QObject {
    Q_OBJECT
public:
    // window: the card manager window (parents the dialogs; the print scale is taken against its
    // width). script: the interface script of titles, labels and footer.
    explicit CardPrinting(QWidget* window, UiScript script = UiScript::Simplified);
    ~CardPrinting() override;

    void SetScript(UiScript script) { m_script = script; }
    // Replaces the system print dialog (tests: a PDF printer).
    void SetPrintDialog(print::PrintDialogRunner runner) { m_printDialog = std::move(runner); }
    // How long a preview draws before it shows its progress (tests make it 0).
    void SetPreviewProgressAfter(int ms) { m_progressAfterMs = ms; }
    // Called with each confirmation dialog before it opens (tests press its buttons).
    void SetDialogObserver(std::function<void(CardPrintDialog&)> observer) {
        m_dialogObserver = std::move(observer);
    }

    // Button 7: the list print of the list set (in list order), confirmed by its dialog.
    void ListPrint(const std::vector<const CardRecord*>& listSet);
    // Button 7 with the rows prepared already (one row per card: name, company, job, mobile,
    // telephone, address; missing texts are empty, extra ones ignored).
    void ListPrintRows(const std::vector<std::vector<std::string>>& rows);
    // Button 8: the card print of the list set, confirmed by its dialog.
    void CardPrint(const std::vector<const CardRecord*>& listSet);
    // Button 9: the one card, straight to the print dialog. Nothing happens without a card.
    print::JobResult PrintCard(const CardRecord* card);

    // The print state of the last command.
    const CardPrintJob& Job() const { return m_job; }
    // The preview window of the current job while it is open.
    QPrintPreviewDialog* OpenPreview() const { return m_preview; }
    // The result of the last print (not of a preview).
    print::JobResult LastPrint() const { return m_lastPrint; }

private:
    void RunDialog();
    void Preview();
    print::JobResult Print();
    int WindowWidth() const;

    QPointer<QWidget> m_window;
    UiScript m_script;
    CardPrintJob m_job;
    std::unique_ptr<CardPrintOwner> m_owner;
    QPointer<QPrintPreviewDialog> m_preview;
    print::PrintDialogRunner m_printDialog = print::RunSystemPrintDialog;
    std::function<void(CardPrintDialog&)> m_dialogObserver;
    print::JobResult m_lastPrint{print::JobStatus::Cancelled, 0};
    int m_progressAfterMs = kPreviewProgressAfterMs;
};

} // namespace varokin::cards
