// CHSplitter and CVSplitter: a splitter bar between two existing controls, left and right or
// above and below, that never lets a pane get smaller than its minimum. Map to QSplitter: the
// controls become its panes (the splitter takes the first control's place in its parent's
// layout, or its geometry); minimums are the panes' minimum sizes, and panes never collapse.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QSplitter>

class TAVICORE_UI_EXPORT CSplitterBase : public QSplitter {
    Q_OBJECT
public:
    // Moves the bar to position (pixels from the splitter's left or top), as a drag would; the
    // panes' minimums stop it. Returns where the bar ended up.
    int MoveBar(int position);
    // The bar's position (the first pane's width or height).
    int BarPosition() const;

protected:
    // A splitter of orientation with room for two panes.
    CSplitterBase(Qt::Orientation orientation, QWidget* parent);
    // Puts control into pane index (0 or 1); a control it replaces goes back to the splitter's
    // parent, hidden. False for null.
    bool AttachPane(int index, QWidget* control);
    // Sets the minimum extent of pane index along the splitter (kept for a pane attached later).
    void SetMinimum(int index, int extent);

private:
    void ApplyMinimum(int index);

    int m_minimum[2] = {0, 0};
};

class TAVICORE_UI_EXPORT CHSplitter : public CSplitterBase {
    Q_OBJECT
public:
    // A left-right splitter without panes.
    explicit CHSplitter(QWidget* parent = nullptr);
    // Makes control the left pane; false for null.
    bool AttachAsLeftPane(QWidget* control) { return AttachPane(0, control); }
    // Makes control the right pane; false for null.
    bool AttachAsRightPane(QWidget* control) { return AttachPane(1, control); }
    // The narrowest both panes may get (negative counts as 0).
    void SetMinWidth(int width) { SetMinWidth(width, width); }
    // The narrowest the left and the right pane may get (negative counts as 0).
    void SetMinWidth(int left, int right);
};

class TAVICORE_UI_EXPORT CVSplitter : public CSplitterBase {
    Q_OBJECT
public:
    // A top-bottom splitter without panes.
    explicit CVSplitter(QWidget* parent = nullptr);
    // Makes control the upper pane; false for null.
    bool AttachAsAbovePane(QWidget* control) { return AttachPane(0, control); }
    // Makes control the lower pane; false for null.
    bool AttachAsBelowPane(QWidget* control) { return AttachPane(1, control); }
    // The lowest both panes may get (negative counts as 0).
    void SetMinHeight(int height) { SetMinHeight(height, height); }
    // The lowest the upper and the lower pane may get (negative counts as 0).
    void SetMinHeight(int above, int below);
};
