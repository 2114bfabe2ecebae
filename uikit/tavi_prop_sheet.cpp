/*
 * Builds a dialog with a tab widget above an OK/Cancel/Apply box, both in a vertical layout where
 * the tabs take the extra space. OK and Cancel close the dialog through accept and reject; Apply
 * leaves it open and only emits applied. The page methods forward to the tab widget.
 */
#include "uikit/tavi_prop_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CTaviPropSheet::CTaviPropSheet(const QString& caption, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
    setWindowTitle(caption);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    // The ampersand gives Apply an Alt+A mnemonic.
    m_buttons->button(QDialogButtonBox::Apply)->setText(QString::fromUtf8("应用(&A)"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &CTaviPropSheet::applied);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_buttons);
}

int CTaviPropSheet::AddPage(QWidget* page, const QString& title) {
    return m_tabs->addTab(page, title);
}

int CTaviPropSheet::GetPageCount() const {
    return m_tabs->count();
}

QWidget* CTaviPropSheet::GetPage(int index) const {
    return m_tabs->widget(index);
}

int CTaviPropSheet::GetActiveIndex() const {
    return m_tabs->currentIndex();
}

bool CTaviPropSheet::SetActivePage(int index) {
    // Checked here so that an invalid index changes nothing and reports false.
    if (index < 0 || index >= m_tabs->count())
        return false;
    m_tabs->setCurrentIndex(index);
    return true;
}

void CTaviPropSheet::OnSize(int cx, int cy) {
    resize(cx, cy);
    // activate runs the layout now instead of at a later event loop pass, so page geometry is
    // current on return.
    layout()->activate();
}
