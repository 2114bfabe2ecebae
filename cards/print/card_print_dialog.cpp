/*
 * Builds the confirmation dialog for a list or card print and turns its buttons into signals that
 * carry the chosen stock. The summary, caption and button texts are all passed through ToUiScript
 * for the requested script. The stock check box exists only for the card print, and Stock() reads
 * it when present.
 */
#include "cards/print/card_print_dialog.h"

#include "platform/qt/fonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace varokin::cards {
namespace {

// Converts the script-mapped UTF-8 text to a QString for Qt widgets.
QString Ui(std::string_view text, UiScript script) {
    return QString::fromUtf8(ToUiScript(text, script).c_str());
}

} // namespace

std::string PrintSummary(std::size_t items, int pages, UiScript script) {
    char text[160];
    // A 160-byte buffer holds the message with both numbers; snprintf truncates rather than
    // overruns.
    std::snprintf(text, sizeof text, "有 %zu 张名片等待打印，共 %d 页", items, pages);
    return ToUiScript(text, script);
}

CardPrintDialog::CardPrintDialog(PrintMode mode, std::size_t items, int pages, UiScript script,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Ui(mode == PrintMode::List ? "列表打印" : "卡片打印", script));
    setFont(FaceFont(QStringLiteral("宋体"), 10));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 14);
    layout->setSpacing(10);

    m_summary = new QLabel(QString::fromUtf8(PrintSummary(items, pages, script).c_str()), this);
    m_summary->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_summary);

    // m_stock stays null for the list print, which Stock() relies on.
    if (mode == PrintMode::Card) {
        m_stock =
            new QCheckBox(Ui("印在 90×54 毫米名片纸上（A4，每页 10 张，带裁切线）", script), this);
        layout->addWidget(m_stock);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_preview = new QPushButton(Ui("打印预览", script), this);
    m_print = new QPushButton(Ui("确定打印", script), this);
    m_cancel = new QPushButton(Ui("取消", script), this);
    // No button takes Enter by focus; only the print button, made default below, does.
    for (QPushButton* button : {m_preview, m_print, m_cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_print->setDefault(true);
    layout->addLayout(buttons);
    // Fixed at the size the finished layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(m_preview, &QPushButton::clicked, this, [this] { emit PreviewRequested(Stock()); });
    // The stock is read before the dialog is hidden; the slot runs while the dialog is hidden and
    // accept() follows when it returns.
    connect(m_print, &QPushButton::clicked, this, [this] {
        const CardStock stock = Stock();
        hide();
        emit PrintRequested(stock);
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A null check box, as in the list print, gives Sheet.
CardStock CardPrintDialog::Stock() const {
    return m_stock && m_stock->isChecked() ? CardStock::BusinessCard90x54 : CardStock::Sheet;
}

} // namespace varokin::cards
