/*
 * Lets the user edit a toolbar layout (a tavi::ToolbarState) with two lists of button ids,
 * available and current, plus combo boxes for the text and icon options. The constructor builds
 * and wires the widgets, then calls Show to fill both lists from the starting state. Each list
 * item keeps its id under kIdRole, and Result reads the ids back in row order with the combo
 * indices cast to the option enums. The separator entry always stays in the available list and can
 * be added any number of times, while every other id moves between the two lists. ResetLayout
 * reruns Show with the reset state passed to the constructor, discarding every edit.
 */
#include "uikit/toolbar_customize_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <memory>

namespace {

// Items store their id under this role and display only a caption, so Result returns ids whatever
// text is shown.
constexpr int kIdRole = Qt::UserRole;

QString SeparatorCaption() {
    return QString::fromUtf8("分隔符");
}

} // namespace

// m_available keeps the action pointers, and AddItem reads them whenever it creates an item (in
// Show, RemoveSelected and ResetLayout), so they are used for as long as the dialog lives.
CToolbarCustomizeDlg::CToolbarCustomizeDlg(const QList<QAction*>& available,
                                           const tavi::ToolbarState& current,
                                           const tavi::ToolbarState& reset, QWidget* parent)
    : QDialog(parent), m_available(available), m_reset(reset),
      m_availableList(new QListWidget(this)), m_currentList(new QListWidget(this)),
      m_textOptions(new QComboBox(this)), m_iconOptions(new QComboBox(this)) {
    setWindowTitle(QString::fromUtf8("自定义工具栏"));
    // Result casts the selected index straight to ToolbarTextOption, and Show sets the index from
    // int(state.text), so the order of these texts must match the enum order; the same holds for
    // the icon texts.
    m_textOptions->addItems(tavi::ToolbarTextOptionTexts());
    constexpr int kListIcon = 16;
    m_availableList->setIconSize(QSize(kListIcon, kListIcon));
    m_currentList->setIconSize(QSize(kListIcon, kListIcon));
    m_iconOptions->addItems(tavi::ToolbarIconOptionTexts());

    auto* availableLabel = new QLabel(QString::fromUtf8("可用工具栏按钮(&V):"), this);
    availableLabel->setBuddy(m_availableList);
    auto* currentLabel = new QLabel(QString::fromUtf8("当前工具栏按钮(&T):"), this);
    currentLabel->setBuddy(m_currentList);
    auto* textLabel = new QLabel(tavi::ToolbarTextOptionLabel(), this);
    textLabel->setBuddy(m_textOptions);
    auto* iconLabel = new QLabel(tavi::ToolbarIconOptionLabel(), this);
    iconLabel->setBuddy(m_iconOptions);

    auto* addButton = new QPushButton(QString::fromUtf8("添加(&A) ->"), this);
    auto* removeButton = new QPushButton(QString::fromUtf8("<- 删除(&R)"), this);
    auto* upButton = new QPushButton(QString::fromUtf8("上移(&U)"), this);
    auto* downButton = new QPushButton(QString::fromUtf8("下移(&D)"), this);
    auto* resetButton = new QPushButton(QString::fromUtf8("重置(&E)"), this);
    connect(addButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::AddSelected);
    connect(removeButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::RemoveSelected);
    connect(upButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::MoveUp);
    connect(downButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::MoveDown);
    connect(resetButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::ResetLayout);
    // Double-clicking an available item adds it and double-clicking a current item removes it,
    // exactly like the two arrow buttons.
    connect(m_availableList, &QListWidget::itemDoubleClicked, this,
            &CToolbarCustomizeDlg::AddSelected);
    connect(m_currentList, &QListWidget::itemDoubleClicked, this,
            &CToolbarCustomizeDlg::RemoveSelected);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(upButton);
    side->addWidget(downButton);
    side->addWidget(resetButton);
    side->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(currentLabel, 0, 2);
    grid->addWidget(m_availableList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_currentList, 1, 2);
    grid->addLayout(side, 1, 3);
    grid->addWidget(textLabel, 2, 0);
    grid->addWidget(iconLabel, 2, 2);
    grid->addWidget(m_textOptions, 3, 0);
    grid->addWidget(m_iconOptions, 3, 2);
    grid->addWidget(buttons, 4, 0, 1, 4);

    // Runs last because Show fills widgets that must already exist.
    Show(current);
}

// The caption is the fixed separator text for the separator id. Otherwise it is the id itself
// unless an action with that object name exists, in which case it is the action's icon text (or
// its text when that is empty) with '&' removed, so "&Open" shows as "Open". An id with no action,
// such as an embedded control's id, keeps the bare id. The loop has no break, so if several
// actions share the name, the last one sets the caption and icon.
void CToolbarCustomizeDlg::AddItem(QListWidget* list, const QString& id, int row) const {
    auto* item = new QListWidgetItem;
    item->setData(kIdRole, id);
    if (id == tavi::kToolbarSeparatorId) {
        item->setText(SeparatorCaption());
    } else {
        item->setText(id);
        for (QAction* action : m_available) {
            if (action->objectName() != id)
                continue;
            const QString caption =
                action->iconText().isEmpty() ? action->text() : action->iconText();
            item->setText(QString(caption).remove('&'));
            item->setIcon(action->icon());
        }
    }
    // A negative row appends the item; any other row inserts it before that position.
    list->insertItem(row < 0 ? list->count() : row, item);
}

// Clears both lists, then puts the separator first in the available list, followed by every action
// whose id is not in the state. The current list follows the state's order, including ids with no
// action. For example, actions open, save and print with state buttons {open, save} give an
// available list of separator, print and a current list of open, save.
void CToolbarCustomizeDlg::Show(const tavi::ToolbarState& state) {
    m_availableList->clear();
    m_currentList->clear();
    AddItem(m_availableList, tavi::kToolbarSeparatorId);
    for (QAction* action : m_available)
        if (!state.buttons.contains(action->objectName()))
            AddItem(m_availableList, action->objectName());
    for (const QString& id : state.buttons)
        AddItem(m_currentList, id);
    m_textOptions->setCurrentIndex(int(state.text));
    m_iconOptions->setCurrentIndex(int(state.icon));
}

// The returned state holds ids, not captions. A separator added twice appears twice in the buttons
// list.
tavi::ToolbarState CToolbarCustomizeDlg::Result() const {
    tavi::ToolbarState state;
    state.text = static_cast<tavi::ToolbarTextOption>(m_textOptions->currentIndex());
    state.icon = static_cast<tavi::ToolbarIconOption>(m_iconOptions->currentIndex());
    for (int row = 0; row < m_currentList->count(); ++row)
        state.buttons.append(m_currentList->item(row)->data(kIdRole).toString());
    return state;
}

// The new item is inserted above the selected row of the current list, or appended when nothing is
// selected, and then becomes the selection. For example, with row 0 selected, print lands at row
// 0, before open. Only non-separator items leave the available list.
void CToolbarCustomizeDlg::AddSelected() {
    QListWidgetItem* item = m_availableList->currentItem();
    if (!item)
        return;
    const QString id = item->data(kIdRole).toString();
    const int currentRow = m_currentList->currentRow();
    const int row = currentRow < 0 ? m_currentList->count() : currentRow;
    AddItem(m_currentList, id, row);
    m_currentList->setCurrentRow(row);
    // takeItem hands ownership back to the caller, so the item must be deleted here to avoid
    // leaking it.
    if (id != tavi::kToolbarSeparatorId)
        delete m_availableList->takeItem(m_availableList->row(item));
}

// The unique_ptr deletes the taken item when the method returns. A removed separator is not
// re-added because the available list always keeps its own separator.
void CToolbarCustomizeDlg::RemoveSelected() {
    const int row = m_currentList->currentRow();
    if (row < 0)
        return;
    std::unique_ptr<QListWidgetItem> item(m_currentList->takeItem(row));
    const QString id = item->data(kIdRole).toString();
    if (id != tavi::kToolbarSeparatorId)
        AddItem(m_availableList, id);
}

// Does nothing without a selection or when the target falls outside the list, so MoveDown on the
// last row (target equal to count) leaves the list unchanged. The moved item stays selected, so
// repeated moves keep following it.
void CToolbarCustomizeDlg::MoveSelected(int offset) {
    const int row = m_currentList->currentRow();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= m_currentList->count())
        return;
    QListWidgetItem* item = m_currentList->takeItem(row);
    m_currentList->insertItem(target, item);
    m_currentList->setCurrentRow(target);
}

void CToolbarCustomizeDlg::MoveUp() {
    MoveSelected(-1);
}

void CToolbarCustomizeDlg::MoveDown() {
    MoveSelected(1);
}

// Restores the reset state's buttons and both option combos, dropping all edits made so far.
void CToolbarCustomizeDlg::ResetLayout() {
    Show(m_reset);
}
