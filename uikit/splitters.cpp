/*
 * Builds a two-pane QSplitter around controls already in a window. AttachPane moves a control into
 * pane 0 or 1 and lets the splitter take the first control's place in its host. Per-pane minimums
 * are kept in m_minimum and applied as the panes' minimum widths or heights whenever a pane or a
 * minimum is set; those minimums are what stop MoveBar. Panes never collapse.
 */
#include "uikit/splitters.h"

#include <QLayout>
#include <algorithm>

CSplitterBase::CSplitterBase(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

bool CSplitterBase::AttachPane(int index, QWidget* control) {
    if (!control || control == this)
        return false;
    // The first control attached hands its place in the window over to the splitter.
    if (!parentWidget() && control->parentWidget()) {
        QWidget* host = control->parentWidget();
        QLayout* layout = host->layout();
        if (layout && layout->indexOf(control) >= 0) {
            // replaceWidget hands back the layout item that held control, which the caller owns.
            delete layout->replaceWidget(control, this);
        } else {
            setParent(host);
            setGeometry(control->geometry());
        }
        show();
    }
    if (index < count() && widget(index) != control) {
        // The replaced control goes back to the window, hidden, so that it is not orphaned.
        if (QWidget* old = replaceWidget(index, control)) {
            old->hide();
            old->setParent(parentWidget());
        }
    } else if (indexOf(control) < 0) {
        // An index past the end appends, so attaching the right pane to an empty splitter puts it
        // at 0.
        insertWidget(std::min(index, count()), control);
    }
    control->show();
    setCollapsible(indexOf(control), false);
    ApplyMinimum(indexOf(control));
    return true;
}

void CSplitterBase::SetMinimum(int index, int extent) {
    // Stored even when the pane does not exist yet; AttachPane applies it later.
    m_minimum[index] = std::max(0, extent);
    if (index < count())
        ApplyMinimum(index);
}

void CSplitterBase::ApplyMinimum(int index) {
    if (index < 0 || index > 1 || index >= count())
        return;
    QWidget* pane = widget(index);
    if (orientation() == Qt::Horizontal)
        pane->setMinimumWidth(m_minimum[index]);
    else
        pane->setMinimumHeight(m_minimum[index]);
}

int CSplitterBase::MoveBar(int position) {
    if (count() < 2)
        return 0;
    // Handle 1 lies between the first two panes, so this needs two of them.
    moveSplitter(position, 1);
    return BarPosition();
}

int CSplitterBase::BarPosition() const {
    const QList<int> panes = sizes();
    return panes.isEmpty() ? 0 : panes.first();
}

CHSplitter::CHSplitter(QWidget* parent) : CSplitterBase(Qt::Horizontal, parent) {}

void CHSplitter::SetMinWidth(int left, int right) {
    SetMinimum(0, left);
    SetMinimum(1, right);
}

CVSplitter::CVSplitter(QWidget* parent) : CSplitterBase(Qt::Vertical, parent) {}

void CVSplitter::SetMinHeight(int above, int below) {
    SetMinimum(0, above);
    SetMinimum(1, below);
}
