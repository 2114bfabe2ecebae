/*
 * Holds each of the 124 buttons' state and mouse flag in two fixed arrays, and answers the
 * single-button and range reads and writes the model is written in. Single-button access is
 * bounds-checked, so an index outside 0..123 reads as unavailable with its mouse flag off, and
 * writes to it are dropped. Range writes clip first..last to the grid.
 */
#include "calcui/logic/grid_state.h"

#include <algorithm>

namespace varokin::calcui {
namespace {

bool InGrid(int i) {
    return i >= 0 && i < kButtonCount;
}

} // namespace

GridState::GridState() {
    Reset();
}

void GridState::Reset() {
    // Everything starts unavailable. Then the window buttons 120-122 and the help links are
    // opened. The mouse flag starts on everywhere except the price buttons 102..110.
    m_states.fill(ButtonState::Unavailable);
    m_states[kMinimize] = ButtonState::Available;
    m_states[kClose] = ButtonState::Available;
    m_states[kCardManager] = ButtonState::Available;
    // The help links take clicks from the start, like the window's own buttons beside them.
    for (int i = kFirstWebLink; i <= kLastWebLink; ++i)
        m_states[i] = ButtonState::Available;
    m_mouse.fill(true);
    for (int i = kFirstPriceButton; i <= kExportPrices; ++i)
        m_mouse[i] = false;
}

ButtonState GridState::State(int i) const {
    return InGrid(i) ? m_states[i] : ButtonState::Unavailable;
}

void GridState::SetState(int i, ButtonState state) {
    if (InGrid(i))
        m_states[i] = state;
}

bool GridState::MouseEnabled(int i) const {
    return InGrid(i) && m_mouse[i];
}

void GridState::SetMouseEnabled(int i, bool enabled) {
    if (InGrid(i))
        m_mouse[i] = enabled;
}

// The range is clipped, so FindSelected(-5, 200) scans 0..123.
int GridState::FindSelected(int first, int last) const {
    for (int i = std::max(first, 0); i <= std::min(last, kButtonCount - 1); ++i)
        if (m_states[i] == ButtonState::Pressed)
            return i;
    return -1;
}

// The range is not clipped, but State reports indexes outside the grid as Unavailable. An empty
// range (first > last) returns true.
bool GridState::AllIn(int first, int last, ButtonState state) const {
    for (int i = first; i <= last; ++i)
        if (State(i) != state)
            return false;
    return true;
}

// A skip of -1 matches no index, so MakeAvailable and MakeUnavailable write the whole clipped
// range; Exclusive passes keep here.
void GridState::SetRange(int first, int last, ButtonState state, int skip) {
    for (int i = std::max(first, 0); i <= std::min(last, kButtonCount - 1); ++i)
        if (i != skip)
            m_states[i] = state;
}

void GridState::MakeAvailable(int first, int last) {
    SetRange(first, last, ButtonState::Available, -1);
}

void GridState::MakeUnavailable(int first, int last) {
    SetRange(first, last, ButtonState::Unavailable, -1);
}

void GridState::Exclusive(int first, int last, int keep) {
    SetRange(first, last, ButtonState::Unavailable, keep);
}

} // namespace varokin::calcui
