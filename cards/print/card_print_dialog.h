// The small confirmation dialog of the list print ("列表打印") and of the card print ("卡片打印"):
// how many cards on how many pages, and 打印预览 / 确定打印 / 取消. The card print dialog also
// offers the 90 × 54 mm business-card stock. The dialog only reports the operator's choice; the
// caller runs the preview (the dialog stays open meanwhile) or the print.
#pragma once

#include "cards/print/card_pages.h"
#include "platform/script.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace varokin::cards {

// "有 %d 张名片等待打印，共 %d 页" filled in and mapped to script.
std::string PrintSummary(std::size_t items, int pages, UiScript script);

class CardPrintDialog : public QDialog {
    Q_OBJECT
public:
    // mode chooses the caption and, for the card print, the stock option.
    CardPrintDialog(PrintMode mode, std::size_t items, int pages, UiScript script,
                    QWidget* parent = nullptr);

    // The stock chosen (always Sheet for the list print).
    CardStock Stock() const;

    QPushButton* PreviewButton() const { return m_preview; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* CancelButton() const { return m_cancel; }
    QCheckBox* StockBox() const { return m_stock; }
    QLabel* SummaryLabel() const { return m_summary; }

signals:
    // 打印预览 was pressed; the dialog stays open.
    void PreviewRequested(CardStock stock);
    // 确定打印 was pressed; the dialog is hidden already and closes when the slot returns.
    void PrintRequested(CardStock stock);

private:
    QLabel* m_summary = nullptr;
    QCheckBox* m_stock = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace varokin::cards
