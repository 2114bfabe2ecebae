// The visual state and mouse flag of each of the 124 grid buttons, and the range operations the
// guided state machine is written in. Plain data: the window paints from it, the model changes it.
#pragma once

#include "calcui/logic/grid_buttons.h"

#include <array>

namespace varokin::calcui {

// Caption colours: white, black, grey (197, 185, 153). Only Unavailable refuses clicks.
enum class ButtonState : int { Available = 0, Pressed = 1, Unavailable = 2 };

class GridState {
public:
    // The state at window creation: every button unavailable except the help links 112-119 and
    // the window buttons 120, 121 and 122; the price buttons 102-110 with their mouse flag off,
    // every other button with it on.
    GridState();

    // Back to the creation state.
    void Reset();

    // State of button i; Unavailable for an index outside 0..123.
    ButtonState State(int i) const;
    // Sets one button; an index outside 0..123 is ignored.
    void SetState(int i, ButtonState state);

    // Mouse flag: when off, clicks and double-clicks are ignored. False outside 0..123.
    bool MouseEnabled(int i) const;
    void SetMouseEnabled(int i, bool enabled);

    // True when button i is pressed.
    bool IsSelected(int i) const { return State(i) == ButtonState::Pressed; }
    bool IsAvailable(int i) const { return State(i) == ButtonState::Available; }
    bool IsUnavailable(int i) const { return State(i) == ButtonState::Unavailable; }
    // The lowest index of first..last whose button is pressed, or -1.
    int FindSelected(int first, int last) const;
    // True when every button of first..last is in the given state (true for an empty range).
    bool AllIn(int first, int last, ButtonState state) const;

    // available (a..b): every button of the range becomes available, pressed ones included.
    void MakeAvailable(int first, int last);
    // unavailable (a..b): every button of the range becomes unavailable, pressed ones included.
    void MakeUnavailable(int first, int last);
    // exclusive (a..b, n): every button of the range except n becomes unavailable; n keeps its
    // state.
    void Exclusive(int first, int last, int keep);

private:
    void SetRange(int first, int last, ButtonState state, int skip);

    std::array<ButtonState, kButtonCount> m_states{};
    std::array<bool, kButtonCount> m_mouse{};
};

} // namespace varokin::calcui
