// CTaviPropSheet: a dialog of tabbed pages with 确定 / 取消 / 应用(&A) buttons whose pages are laid
// out again whenever the sheet is resized. Maps to a QDialog holding a QTabWidget and a
// QDialogButtonBox in a layout; the layout does the relaying.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QDialog>

class QDialogButtonBox;
class QTabWidget;

class TAVICORE_UI_EXPORT CTaviPropSheet : public QDialog {
    Q_OBJECT
public:
    // An empty sheet with the given caption.
    explicit CTaviPropSheet(const QString& caption = {}, QWidget* parent = nullptr);

    // Adds page (the sheet takes it over) under title; returns its index.
    int AddPage(QWidget* page, const QString& title);
    // Number of pages.
    int GetPageCount() const;
    // The page at index; null outside the range.
    QWidget* GetPage(int index) const;
    // Index of the page shown.
    int GetActiveIndex() const;
    // Shows the page at index; false outside the range.
    bool SetActivePage(int index);
    // Resizes the sheet to cx x cy and lays the pages out at once.
    void OnSize(int cx, int cy);
    // The tab widget that holds the pages.
    QTabWidget* TabControl() const { return m_tabs; }

signals:
    // 应用(&A) was pressed.
    void applied();

private:
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
};
