// CCaptionBar: a resizable bar with a gripper caption — its title in "宋体" ("Tahoma" for a
// title without Chinese) and a close button — and a default width. Maps to CResizableBar with a
// custom QDockWidget title bar widget.
#pragma once

#include "uikit/resizable_bar.h"
#include "uikit/tavicore_ui_export.h"

class QLabel;

class TAVICORE_UI_EXPORT CCaptionBar : public CResizableBar {
    Q_OBJECT
public:
    // A bar with the caption title.
    explicit CCaptionBar(const QString& title = {}, QWidget* parent = nullptr);

    // The width the bar takes docked at the left or right and floating; false (nothing
    // changes) outside 1..kMaxBarExtent.
    bool SetDefaultWidth(int width);
    // The default width.
    int DefaultWidth() const { return Sizes().vert.width(); }
    // The caption's label.
    QLabel* CaptionLabel() const { return m_caption; }

private:
    void UpdateCaption();

    QLabel* m_caption;
};
