// CGroupCtrl: a framed group that owns a list of controls and moves, shows, hides and enables
// them together. Maps to QGroupBox: attached controls become its children (keeping their place
// on screen); bound controls stay where they are but move, show and enable with the group.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QGroupBox>
#include <QList>
#include <QPointer>

class TAVICORE_UI_EXPORT CGroupCtrl : public QGroupBox {
    Q_OBJECT
public:
    // An empty group with a caption.
    explicit CGroupCtrl(const QString& title = {}, QWidget* parent = nullptr);

    // Makes control a child of the group at the same place on screen; false for null or the
    // group itself.
    bool AttachAsChild(QWidget* control);
    // Ties a control outside the frame (typically its caption check box) to the group; false
    // for null or the group itself.
    bool BindWithControl(QWidget* control);
    // Moves the group with its attached and bound controls by (dx, dy).
    void MoveChildren(int dx, int dy);
    // Shows or hides the group's controls (the frame stays).
    void ShowChildren(bool show);
    // Enables or disables the group's controls (the frame stays enabled).
    void EnableChildWidnows(bool enable);
    // The controls attached and bound, in order, without the ones already destroyed.
    QList<QWidget*> Children() const;

private:
    QList<QPointer<QWidget>> m_attached;
    QList<QPointer<QWidget>> m_bound;
};
