/*
 * Wraps QSpinBox with range and position calls; setValue clamps into the range, so SetPos32(150)
 * on 0..100 sets 100.
 */
#include "uikit/tavi_spin_button.h"

#include <QLineEdit>
#include <utility>

namespace {
constexpr int kDefaultUpper = 100;
}

CTaviSpinButtonCtrl::CTaviSpinButtonCtrl(QWidget* parent) : QSpinBox(parent) {
    setRange(0, kDefaultUpper);
}

void CTaviSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (lower > upper)
        std::swap(lower, upper);
    setRange(lower, upper);
}

int CTaviSpinButtonCtrl::SetPos32(int position) {
    const int previous = value();
    setValue(position);
    return previous;
}
