/*
 * Mirrors a CardTree in a QTreeWidget and turns user input back into TreeNode pointers. Each item
 * stores its node's address under kNodeRole, and m_items maps nodes to items the other way. Sync
 * compares the tree's revision and touch counters with the last drawn ones to choose a full
 * rebuild, a light refresh or nothing, then applies the selection. m_syncing keeps these
 * programmatic changes from being reported as user selections, and label editing places a
 * QLineEdit over an item and reports the result through LabelEdited.
 */
#include "cards/ui/card_tree_ctrl.h"

#include "cards/ui/tree_icons.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace varokin::cardui {
namespace {

constexpr int kNodeRole = Qt::UserRole + 1;
// The image index an item shows: icons do not compare, so an unchanged image is recognised by
// its index and not set again (every set repaints the item, which with 100,000 items is seconds).
constexpr int kImageRole = Qt::UserRole + 2;

void ShowImage(QTreeWidgetItem* item, int image) {
    // The stored value is image + 1 because an item without data reads as 0. A new item showing
    // image 0 stores 1, so the first call always sets the icon.
    if (item->data(0, kImageRole).toInt() == image + 1)
        return;
    item->setIcon(0, TreeIcons()[static_cast<std::size_t>(image)]);
    item->setData(0, kImageRole, image + 1);
}

QTreeWidgetItem* MakeItem(const TreeNode& node) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(node.text));
    ShowImage(item, node.image);
    // NodeOf casts this integer back to the node; Rebuild makes new items whenever the tree's
    // structure changes.
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    return item;
}

} // namespace

CCardTreeCtrl::CCardTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false); // groups open and close by the tree's own click rule
    setExpandsOnDoubleClick(false);
    setIndentation(16);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setStyleSheet(QStringLiteral(
        "QTreeWidget { background: white; border: 1px solid rgb(172,169,153); }"
        "QTreeWidget::item:selected { background: rgb(49,106,197); color: white; }"));
    // Only user changes are forwarded; during Sync m_syncing is set, so clear() and
    // setCurrentItem() stay silent.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                if (!m_syncing)
                    emit NodeSelected(NodeOf(current));
            });
}

TreeNode* CCardTreeCtrl::NodeOf(const QTreeWidgetItem* item) const {
    if (!item)
        return nullptr;
    return reinterpret_cast<TreeNode*>(item->data(0, kNodeRole).value<quintptr>());
}

void CCardTreeCtrl::Sync(const CardTree& tree) {
    m_syncing = true;
    // The counters start at all ones, so the first Sync with a fresh tree rebuilds.
    if (tree.Revision() != m_revision)
        Rebuild(tree); // texts, images and expanded groups as the tree has them now
    else if (tree.Touches() != m_touches)
        Refresh(tree);
    // Touches are recorded after a rebuild too, since the rebuild already drew the current texts
    // and images.
    m_touches = tree.Touches();
    ShowSelection(tree);
    m_syncing = false;
}

void CCardTreeCtrl::Rebuild(const CardTree& tree) {
    // An open label editor is cancelled, emitting LabelEdited with nullopt, before the items it
    // sits over are cleared.
    FinishEdit(false);
    // Updates stay off while every item is recreated and added in batches per level, so the widget
    // repaints once.
    setUpdatesEnabled(false);
    clear();
    m_items.clear();
    m_items.reserve(static_cast<qsizetype>(tree.ItemCount()));
    QList<QTreeWidgetItem*> roots;
    roots.reserve(static_cast<qsizetype>(tree.Roots().size()));
    for (const auto& root : tree.Roots()) {
        QTreeWidgetItem* item = MakeItem(*root);
        m_items.insert(root.get(), item);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(root->children.size()));
        for (const auto& child : root->children) {
            QTreeWidgetItem* c = MakeItem(*child);
            m_items.insert(child.get(), c);
            children.push_back(c);
        }
        item->addChildren(children);
        roots.push_back(item);
    }
    addTopLevelItems(roots);
    // Groups are expanded in a separate pass, only after their items are in the widget.
    for (const auto& root : tree.Roots())
        if (root->expanded)
            m_items.value(root.get())->setExpanded(true);
    m_revision = tree.Revision();
    setUpdatesEnabled(true);
}

void CCardTreeCtrl::Refresh(const CardTree& tree) {
    for (const auto& root : tree.Roots()) {
        // Nodes without an item are skipped. Text and expanded state are set only when they
        // differ, so unchanged items are not repainted.
        QTreeWidgetItem* item = m_items.value(root.get());
        if (!item)
            continue;
        const QString text = QString::fromStdString(root->text);
        if (item->text(0) != text)
            item->setText(0, text);
        ShowImage(item, root->image);
        if (item->isExpanded() != root->expanded)
            item->setExpanded(root->expanded);
        // Card children have no expanded state, so only their text and image are compared.
        for (const auto& child : root->children) {
            QTreeWidgetItem* c = m_items.value(child.get());
            const QString childText = QString::fromStdString(child->text);
            if (c && c->text(0) != childText)
                c->setText(0, childText);
            if (c)
                ShowImage(c, child->image);
        }
    }
}

void CCardTreeCtrl::ShowSelection(const CardTree& tree) {
    QTreeWidgetItem* selected = ItemOf(tree.Selected());
    // setCurrentItem(nullptr) may leave the old highlight, so the selection is cleared explicitly.
    if (selected != currentItem()) {
        setCurrentItem(selected);
        if (!selected)
            clearSelection();
    }
    if (selected) {
        // Opens a collapsed parent so that the item scrolled to is visible.
        if (selected->parent() && !selected->parent()->isExpanded())
            selected->parent()->setExpanded(true);
        scrollToItem(selected);
    }
}

void CCardTreeCtrl::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    TreeNode* node = NodeOf(item);
    // Right presses skip the base handler, so they do not change the current item.
    if (event->button() == Qt::RightButton)
        return; // the context menu selects the item first
    // Read before the base handler, which may make the clicked item current. Only a click on the
    // item that was already current emits SelectedNodeClicked.
    const bool wasCurrent = item && item == currentItem();
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !node)
        return;
    // Emitted after the base handler, so the group is already current when receivers run.
    if (node->kind == TreeItemKind::Group)
        emit GroupClicked(node);
    if (wasCurrent)
        emit SelectedNodeClicked(node);
}

void CCardTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The node is null over empty space, which TreeContextMenu treats as the empty-tree menu.
    emit MenuRequested(NodeOf(itemAt(event->pos())), event->globalPos());
}

void CCardTreeCtrl::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape are swallowed, so the tree does nothing with them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        return;
    QTreeWidget::keyPressEvent(event);
}

bool CCardTreeCtrl::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the label editor cancels the edit and is consumed so that it goes no further.
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FinishEdit(false);
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}

void CCardTreeCtrl::EditLabel(const TreeNode* node, const QString& text, int limit) {
    FinishEdit(false);
    QTreeWidgetItem* item = ItemOf(node);
    if (!item)
        return;
    scrollToItem(item);
    const QRect rect = visualItemRect(item);
    // The node is held non-const so that it can be passed back through LabelEdited.
    m_editNode = const_cast<TreeNode*>(node);
    m_editor = new QLineEdit(viewport());
    m_editor->setMaxLength(limit);
    m_editor->setText(text);
    // The editor starts 18 pixels in, past the 16-pixel icon, and is at least 80 pixels wide even
    // on narrow items.
    m_editor->setGeometry(rect.left() + 18, rect.top(), qMax(80, rect.width() - 18), rect.height());
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
    // Return and editingFinished both accept; the second call finds m_editor cleared and does
    // nothing.
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { FinishEdit(true); });
    connect(m_editor, &QLineEdit::editingFinished, this, [this] { FinishEdit(true); });
    m_editor->installEventFilter(this);
}

void CCardTreeCtrl::FinishEdit(bool accept) {
    if (!m_editor)
        return;
    QLineEdit* editor = m_editor;
    TreeNode* node = m_editNode;
    // The members are cleared before hide(). Hiding the focused editor can emit editingFinished,
    // and the re-entrant FinishEdit then returns early, so LabelEdited is emitted once.
    m_editor = nullptr;
    m_editNode = nullptr;
    const std::string text = editor->text().toStdString();
    editor->hide();
    // deleteLater rather than delete, because this may run inside one of the editor's own signals.
    editor->deleteLater();
    emit LabelEdited(node, accept ? std::optional<std::string>(text) : std::nullopt);
}

} // namespace varokin::cardui
