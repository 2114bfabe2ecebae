// CTaviSpinButtonCtrl: an up-down control paired with the edit that shows its number. Maps to
// QSpinBox, whose line edit is the buddy; values outside the range are pulled into it.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QSpinBox>

class QLineEdit;

class TAVICORE_UI_EXPORT CTaviSpinButtonCtrl : public QSpinBox {
    Q_OBJECT
public:
    // Range 0..100, position 0.
    explicit CTaviSpinButtonCtrl(QWidget* parent = nullptr);

    // Sets the range; lower and upper are swapped when given the wrong way round.
    void SetRange32(int lower, int upper);
    // Sets the position, pulled into the range; returns the previous position.
    int SetPos32(int position);
    // The position.
    int GetPos32() const { return value(); }
    // The edit control that shows the number.
    QLineEdit* GetBuddy() const { return lineEdit(); }
};
