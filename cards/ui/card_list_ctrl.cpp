/*
 * Shows a list of card pointers as a read-only table. CardListColumnTable fixes the eighteen
 * columns and their widths, and CardListModel maps rows to cards and columns to card fields.
 * CCardListCtrl is the view that owns the model, sizes the columns and re-emits Qt's selection,
 * double-click and context-menu events as its own signals. The model stores raw pointers it does
 * not own, so the listed cards must outlive their place in the model until SetCards replaces them.
 * The UI script selects the form of the header captions, the sex word and the tooltip.
 */
#include "cards/ui/card_list_ctrl.h"

#include "cards/ui/card_manager_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>

namespace varokin::cardui {

const std::vector<ListColumn>& CardListColumnTable() {
    using cards::CardField;
    // A column's position in this vector is its column index in the view. Widths are in list units
    // and become pixels through kListWidthUnitPixels.
    static const std::vector<ListColumn> columns = {
        {CardField::Name, 6},     {CardField::Sex, 5},     {CardField::Company, 10},
        {CardField::Dept, 9},     {CardField::Job, 9},     {CardField::Mobile, 10},
        {CardField::Tel, 12},     {CardField::Fax, 12},    {CardField::Email, 18},
        {CardField::Adress, 20},  {CardField::Post, 6},    {CardField::Net, 15},
        {CardField::QQ, 9},       {CardField::MSN, 18},    {CardField::Native, 8},
        {CardField::Birthday, 8}, {CardField::Famtel, 12}, {CardField::Describe, 30},
    };
    return columns;
}

void CardListModel::SetCards(const std::vector<cards::CardRecord*>& cards, UiScript script) {
    // A full reset is used because the whole pointer list is replaced; the view re-reads every row
    // and the selection is cleared.
    beginResetModel();
    m_cards = cards;
    m_script = script;
    endResetModel();
}

void CardListModel::SetScript(UiScript script) {
    // An unchanged script returns early so the view is not repainted for nothing.
    if (script == m_script)
        return;
    m_script = script;
    // Only header captions and cell text depend on the script, so just those are announced as
    // changed. Each range is guarded because an empty model would give a last index of -1.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

cards::CardRecord* CardListModel::CardAt(int row) const {
    // Out-of-range rows give nullptr, including the -1 from an invalid index, and data() turns
    // that into an empty QVariant.
    if (row < 0 || row >= static_cast<int>(m_cards.size()))
        return nullptr;
    return m_cards[static_cast<std::size_t>(row)];
}

int CardListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent stands for a child level, which has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

int CardListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(CardListColumnTable().size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
    const cards::CardRecord* card = CardAt(index.row());
    if (!card)
        return {};
    // The text colour depends only on Sex and applies to every column: 0 gets dark blue (0,0,158)
    // and any other value gets orange (255,167,102).
    if (role == Qt::ForegroundRole)
        return card->Sex == 0 ? QColor(0, 0, 158) : QColor(255, 167, 102);
    if (role != Qt::DisplayRole)
        return {};
    const cards::CardField field =
        CardListColumnTable()[static_cast<std::size_t>(index.column())].field;
    // Sex is stored as a number, so it is shown as a word in the current script. Every other
    // column shows the stored text unchanged.
    if (field == cards::CardField::Sex)
        return QString::fromStdString(ToUiScript(cards::SexWord(card->Sex), m_script));
    return QString::fromStdString(*cards::TextField(*card, field));
}

QVariant CardListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions are provided; the vertical header is hidden.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    const cards::CardField field = CardListColumnTable()[static_cast<std::size_t>(section)].field;
    return QString::fromStdString(ToUiScript(cards::FieldCaption(field), m_script));
}

CCardListCtrl::CCardListCtrl(QWidget* parent) : QTableView(parent), m_model(this) {
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto& columns = CardListColumnTable();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        setColumnWidth(c, columns[static_cast<std::size_t>(c)].widthUnits * kListWidthUnitPixels);
    setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: rgb(212,208,200);"
                                 " border: 1px solid rgb(172,169,153); }"));
    // Both signals are re-emitted without arguments. Listeners call SelectedCards to find out
    // which cards are affected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelectionChanged(); });
    connect(this, &QTableView::doubleClicked, this, [this] { emit CardDoubleClicked(); });
}

void CCardListCtrl::SetCards(const std::vector<cards::CardRecord*>& cards, UiScript script) {
    m_model.SetCards(cards, script);
    const auto& columns = CardListColumnTable();
    // Widths are applied again after every reset, so any column the user resized goes back to its
    // table width.
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        setColumnWidth(c, columns[static_cast<std::size_t>(c)].widthUnits * kListWidthUnitPixels);
    setToolTip(QString::fromStdString(ToUiScript(kListTooltip, script)));
}

void CCardListCtrl::SetScript(UiScript script) {
    m_model.SetScript(script);
    setToolTip(QString::fromStdString(ToUiScript(kListTooltip, script)));
}

std::vector<cards::CardRecord*> CCardListCtrl::SelectedCards() const {
    // selectedRows may return rows in the order they were selected, so they are sorted to give the
    // cards from top to bottom.
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<cards::CardRecord*> cards;
    for (const QModelIndex& row : rows)
        if (cards::CardRecord* card = m_model.CardAt(row.row()))
            cards.push_back(card);
    return cards;
}

void CCardListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // No menu is shown here and the base handler is not called; only the global position is passed
    // on.
    emit MenuRequested(event->globalPos());
}

void CCardListCtrl::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape stay accepted without being handled. They therefore do nothing in
    // the table and do not propagate to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        return;
    QTableView::keyPressEvent(event);
}

} // namespace varokin::cardui
