// The states and mouse flags of the 124 grid buttons, without any window. The calculator window
// draws from it; the calculator's logic changes it.
#pragma once

#include "calcui/button_state.h"
#include "calcui/logic/grid_buttons.h"

#include <array>
#include <functional>

namespace varokin {

class GridModel {
public:
    // Called with the index of every button whose state or mouse flag changed.
    using ChangeListener = std::function<void(int index)>;

    // Starts in the creation state (see ResetToCreation).
    GridModel();

    // Out-of-range indexes read as Unavailable with the mouse flag off.
    ButtonState State(int index) const;
    bool MouseFlag(int index) const;
    // Out-of-range indexes are ignored.
    void SetState(int index, ButtonState state);
    void SetMouseFlag(int index, bool on);

    // True when button index is pressed.
    bool IsSelected(int index) const { return State(index) == ButtonState::Pressed; }
    // Lowest index of first..last whose button is pressed, or -1.
    int FindSelected(int first, int last) const;

    // Range operations; first..last inclusive, clamped to the grid.
    void MakeAvailable(int first, int last);
    void MakeUnavailable(int first, int last);
    // Every button of first..last except keep becomes unavailable; keep keeps its state.
    void MakeExclusive(int first, int last, int keep);

    // Window creation: all unavailable except 120, 121, 122; 102-110 with the mouse flag off.
    void ResetToCreation();
    // Ready for a first job: the product forms 12-15 and 历史报价 (101) become available.
    void MakeReady();

    void SetChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

private:
    static bool InRange(int index) { return index >= 0 && index < calcui::kButtonCount; }
    void Notify(int index) const;

    std::array<ButtonState, calcui::kButtonCount> m_states{};
    std::array<bool, calcui::kButtonCount> m_mouse{};
    ChangeListener m_listener;
};

} // namespace varokin
