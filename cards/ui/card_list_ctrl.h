// The card list of the right panel: eighteen columns, one row per card of the list set, blue
// rows for men and orange for women, grid lines, full-row selection of any number of rows.
#pragma once

#include "cards/card_record.h"
#include "platform/script.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace varokin::cardui {

// Column captions (simplified script) and widths in units of 9 pixels, in list order.
struct ListColumn {
    cards::CardField field;
    int widthUnits;
};
const std::vector<ListColumn>& CardListColumnTable();
inline constexpr int kListWidthUnitPixels = 9;

class CardListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetCards(const std::vector<cards::CardRecord*>& cards, UiScript script);
    // Headers and the 男/女 cells in script, rows and selection kept.
    void SetScript(UiScript script);
    cards::CardRecord* CardAt(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<cards::CardRecord*> m_cards;
    UiScript m_script = UiScript::Simplified;
};

class CCardListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CCardListCtrl(QWidget* parent = nullptr);
    // Shows cards in this order (row i carries cards[i]).
    void SetCards(const std::vector<cards::CardRecord*>& cards, UiScript script);
    // Redraws headers, cells and the tooltip in script; rows and selection stay.
    void SetScript(UiScript script);
    // The cards of the selected rows, in row order.
    std::vector<cards::CardRecord*> SelectedCards() const;
    CardListModel& Model() { return m_model; }

signals:
    void SelectionChanged();
    void CardDoubleClicked(); // message 1145
    void MenuRequested(QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CardListModel m_model;
};

} // namespace varokin::cardui
