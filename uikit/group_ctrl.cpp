/*
 * Keeps two lists of guarded pointers: attached controls, reparented into the group, and bound
 * controls, which keep their own parent. Children merges both lists in order and drops destroyed
 * entries; the show and enable calls act through it. MoveChildren moves only the bound controls
 * itself, because attached ones already follow the group as its children.
 */
#include "uikit/group_ctrl.h"

CGroupCtrl::CGroupCtrl(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

bool CGroupCtrl::AttachAsChild(QWidget* control) {
    if (!control || control == this || m_attached.contains(control))
        return control && control != this;
    // Screen position and hidden state are read before setParent, since reparenting hides a
    // widget.
    const QPoint onScreen = control->mapToGlobal(QPoint(0, 0));
    const bool visible = !control->isHidden();
    if (control->parentWidget() != this) {
        // A control without an old parent, or with the group not shown, keeps its offset from the
        // group: a control at (50,40) with the group at (10,10) lands at (40,30).
        const QPoint local = control->parentWidget() && isVisible() ? mapFromGlobal(onScreen)
                                                                    : control->pos() - pos();
        control->setParent(this);
        control->move(local);
    }
    control->setVisible(visible);
    m_attached.append(control);
    return true;
}

bool CGroupCtrl::BindWithControl(QWidget* control) {
    if (!control || control == this)
        return false;
    if (!m_bound.contains(control))
        m_bound.append(control);
    return true;
}

void CGroupCtrl::MoveChildren(int dx, int dy) {
    move(pos() + QPoint(dx, dy));
    for (const auto& control : m_bound)
        if (control)
            control->move(control->pos() + QPoint(dx, dy));
}

void CGroupCtrl::ShowChildren(bool show) {
    for (QWidget* control : Children())
        control->setVisible(show);
}

void CGroupCtrl::EnableChildWidnows(bool enable) {
    for (QWidget* control : Children())
        control->setEnabled(enable);
}

QList<QWidget*> CGroupCtrl::Children() const {
    QList<QWidget*> result;
    for (const auto& list : {m_attached, m_bound})
        for (const auto& control : list)
            if (control)
                result.append(control);
    return result;
}
