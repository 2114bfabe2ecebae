/*
 * Holds each button's state and mouse flag. Reads outside the grid give Unavailable and off, and
 * writes there are ignored. Only a write that changes a value notifies the listener with its
 * index, so setting a value again is silent. The range helpers clamp to 0 .. kButtonCount - 1, so
 * for example FindSelected(-5, 500) scans the whole grid and an empty range returns -1.
 */
#include "calcui/grid_model.h"

#include <algorithm>

namespace varokin {

GridModel::GridModel() {
    ResetToCreation();
}

ButtonState GridModel::State(int index) const {
    return InRange(index) ? m_states[index] : ButtonState::Unavailable;
}

bool GridModel::MouseFlag(int index) const {
    return InRange(index) && m_mouse[index];
}

void GridModel::SetState(int index, ButtonState state) {
    if (!InRange(index) || m_states[index] == state)
        return;
    m_states[index] = state;
    Notify(index);
}

void GridModel::SetMouseFlag(int index, bool on) {
    if (!InRange(index) || m_mouse[index] == on)
        return;
    m_mouse[index] = on;
    Notify(index);
}

int GridModel::FindSelected(int first, int last) const {
    for (int i = std::max(first, 0); i <= std::min(last, calcui::kButtonCount - 1); ++i)
        if (IsSelected(i))
            return i;
    return -1;
}

void GridModel::MakeAvailable(int first, int last) {
    for (int i = std::max(first, 0); i <= std::min(last, calcui::kButtonCount - 1); ++i)
        SetState(i, ButtonState::Available);
}

void GridModel::MakeUnavailable(int first, int last) {
    for (int i = std::max(first, 0); i <= std::min(last, calcui::kButtonCount - 1); ++i)
        SetState(i, ButtonState::Unavailable);
}

void GridModel::MakeExclusive(int first, int last, int keep) {
    for (int i = std::max(first, 0); i <= std::min(last, calcui::kButtonCount - 1); ++i)
        if (i != keep)
            SetState(i, ButtonState::Unavailable);
}

void GridModel::ResetToCreation() {
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        // Only kMinimize .. kCardManager start Available; the mouse flag starts off for
        // kFirstPriceButton .. kExportPrices and on for all other buttons.
        const bool windowButton = i >= calcui::kMinimize && i <= calcui::kCardManager;
        SetState(i, windowButton ? ButtonState::Available : ButtonState::Unavailable);
        SetMouseFlag(i, !(i >= calcui::kFirstPriceButton && i <= calcui::kExportPrices));
    }
}

void GridModel::MakeReady() {
    MakeAvailable(calcui::kPaperback, calcui::kSingleSheet);
    MakeAvailable(calcui::kHistory, calcui::kHistory);
}

void GridModel::Notify(int index) const {
    // With no listener set, changes are not reported.
    if (m_listener)
        m_listener(index);
}

} // namespace varokin
