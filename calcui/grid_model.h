// The states and mouse flags of the 124 grid buttons, without any window. The calculator window
// draws from it; the calculator's logic changes it.
#pragma once

#include "calcui/button_state.h"

#include <array>
#include <functional>

namespace varokin {

inline constexpr int kGridButtonCount = 124;

// Button indexes with a role of their own in the window.
namespace grid {
inline constexpr int kFirstKey = 0; // digit keys 0-9, then 确定 (10) and ← (11)
inline constexpr int kConfirmKey = 10;
inline constexpr int kBackspaceKey = 11;
inline constexpr int kLastKey = 11;
inline constexpr int kFirstForm = 12; // 平装本 .. 单张
inline constexpr int kLastForm = 15;
inline constexpr int kSingleDouble = 68; // "单/双"
inline constexpr int kHistory = 101;
inline constexpr int kFirstPrice = 102; // price commands, unlocked by the lock
inline constexpr int kLastPrice = 110;
inline constexpr int kLock = 111;
inline constexpr int kMinimize = 120;
inline constexpr int kClose = 121;
inline constexpr int kCardManager = 122;
} // namespace grid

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
    static bool InRange(int index) { return index >= 0 && index < kGridButtonCount; }
    void Notify(int index) const;

    std::array<ButtonState, kGridButtonCount> m_states{};
    std::array<bool, kGridButtonCount> m_mouse{};
    ChangeListener m_listener;
};

} // namespace varokin
