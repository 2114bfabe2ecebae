// The group tree on screen: draws a CardTree (items, texts, images, expanded groups, the
// selection) and reports clicks, right clicks and label edits as tree nodes.
#pragma once

#include "cards/ui/card_tree.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <optional>
#include <string>

namespace varokin::cardui {

class CCardTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CCardTreeCtrl(QWidget* parent = nullptr);

    // Draws tree: rebuilds the items when its structure changed since the last call, otherwise
    // brings texts, images, expanded state and selection up to date.
    void Sync(const CardTree& tree);
    // Opens the label editor on node with text (at most limit characters).
    void EditLabel(const TreeNode* node, const QString& text, int limit);
    // The item drawing node; null when none.
    QTreeWidgetItem* ItemOf(const TreeNode* node) const { return m_items.value(node, nullptr); }
    TreeNode* NodeOf(const QTreeWidgetItem* item) const;
    // The label editor while one is open.
    QLineEdit* LabelEditor() const { return m_editor; }

signals:
    void NodeSelected(TreeNode* node);        // a new item became current (or null)
    void SelectedNodeClicked(TreeNode* node); // message 1347
    void GroupClicked(TreeNode* node);        // left click on a group node
    void MenuRequested(TreeNode* node, QPoint globalPos);
    void LabelEdited(TreeNode* node, std::optional<std::string> text); // nullopt: cancelled

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes every item again after a structural change.
    void Rebuild(const CardTree& tree);
    // Brings texts, images and expanded groups up to date after Touch()es.
    void Refresh(const CardTree& tree);
    // Makes the tree's selected node the current item and scrolls it into view.
    void ShowSelection(const CardTree& tree);
    void FinishEdit(bool accept);
    QHash<const TreeNode*, QTreeWidgetItem*> m_items;
    std::uint64_t m_revision = ~0ull;
    std::uint64_t m_touches = ~0ull;
    bool m_syncing = false;
    QPointer<QLineEdit> m_editor;
    TreeNode* m_editNode = nullptr;
};

} // namespace varokin::cardui
