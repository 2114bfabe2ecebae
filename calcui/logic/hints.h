// The blinking hint frame that shows the operator where to click next: which frame is current,
// its tick counter and phase, and where each frame lies on the skin. The window owns the 1000 ms
// timer, calls Tick and draws the frame while Highlighted.
#pragma once

#include <span>

namespace varokin::calcui {

inline constexpr int kFirstHint = 101; // product forms; current at creation
inline constexpr int kLastHint = 118;
// The hints by the group they frame.
inline constexpr int kHintForms = 101;
inline constexpr int kHintSizeAndFolio = 102;
inline constexpr int kHintServices = 103;
inline constexpr int kHintCoverColours = 104;
inline constexpr int kHintCoverFinishing = 105; // and the cover paper key
inline constexpr int kHintInnerColours = 106;
inline constexpr int kHintPlateMaking = 107;
inline constexpr int kHintBinding = 108;
inline constexpr int kHintInnerPaper = 110;
inline constexpr int kHintPlateKind = 111;
inline constexpr int kHintPaper = 112;
inline constexpr int kHintSheetColours = 113; // and the sheet's finishing
inline constexpr int kHintSheetPaper = 114;
inline constexpr int kHintRun = 115;
inline constexpr int kHintCalculate = 116;
inline constexpr int kHintKeypad = 117;
inline constexpr int kHintTotals = 118;
inline constexpr int kHintBlinkTicks = 9; // the counter at each start: about ten seconds

class HintBlinker {
public:
    // Makes hint current, counter 9, phase not highlighted, blinking.
    void Start(int hint);
    // Stops blinking; the frame is drawn unhighlighted.
    void Stop();
    // One timer tick. With the counter below 0 the blinking stops and the frame goes
    // unhighlighted; otherwise the counter drops by 1 and the phase flips. False when not
    // blinking (nothing to redraw).
    bool Tick();

    int Current() const { return m_hint; }
    bool Blinking() const { return m_blinking; }
    bool Highlighted() const { return m_highlighted; }
    int TicksLeft() const { return m_counter; }
    // How many times a hint was started; a window restarts its timer when this moves, also
    // when the same hint starts again.
    int Starts() const { return m_starts; }

private:
    int m_starts = 0;
    int m_hint = kFirstHint;
    int m_counter = kHintBlinkTicks;
    bool m_blinking = false;
    bool m_highlighted = false;
};

// One piece of a hint frame in window coordinates. A rectangle is drawn as given; an outline
// follows the contour of the button block inside the given bounds.
struct HintShape {
    enum class Kind { Rectangle, Outline };
    Kind kind;
    int left, top, right, bottom;
};

// The frame is a line 3 pixels wide in this colour while highlighted.
struct FrameColor {
    int red, green, blue;
};
inline constexpr FrameColor kHintFrameColor{255, 162, 0};
inline constexpr int kHintFrameWidth = 3;

// The shapes of hint 101..118 (one or two); empty for 109 and any other number.
std::span<const HintShape> HintFrame(int hint);

} // namespace varokin::calcui
