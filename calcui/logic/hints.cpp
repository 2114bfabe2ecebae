/*
 * Drives a hint's blinking and looks up the shapes framed for each hint. Start arms a countdown,
 * and each Tick while blinking flips the highlight and lowers the counter until the counter drops
 * below zero, when the blinker stops itself. HintFrame maps a hint id to one or two shapes from a
 * fixed table.
 */
#include "calcui/logic/hints.h"

#include <array>

namespace varokin::calcui {

// Every start begins with the highlight off, so the first Tick turns it on; m_starts counts each
// call.
void HintBlinker::Start(int hint) {
    ++m_starts;
    m_hint = hint;
    m_counter = kHintBlinkTicks;
    m_highlighted = false;
    m_blinking = true;
}

void HintBlinker::Stop() {
    m_blinking = false;
    m_highlighted = false;
}

// The counter runs from kHintBlinkTicks down to -1, so with kHintBlinkTicks at N there are N+1
// flipping ticks and then one tick that stops. It returns true on every tick made while blinking,
// the stopping one included, and Stop leaves the highlight off.
bool HintBlinker::Tick() {
    if (!m_blinking)
        return false;
    if (m_counter < 0) {
        Stop();
        return true;
    }
    --m_counter;
    m_highlighted = !m_highlighted;
    return true;
}

namespace {

using K = HintShape::Kind;

// count is how many of shapes are used; only kHintCoverFinishing uses both.
struct HintEntry {
    int hint;
    int count;
    std::array<HintShape, 2> shapes;
};

constexpr std::array<HintEntry, 17> kFrames{{
    {kHintForms, 1, {{{K::Rectangle, 67, 207, 544, 270}}}},
    {kHintSizeAndFolio, 1, {{{K::Rectangle, 588, 208, 767, 345}}}},
    {kHintServices, 1, {{{K::Rectangle, 140, 280, 474, 326}}}},
    {kHintCoverColours, 1, {{{K::Outline, 218, 279, 394, 524}}}},
    {kHintCoverFinishing,
     2,
     {{{K::Outline, 218, 481, 394, 611}, {K::Rectangle, 407, 524, 488, 566}}}},
    {kHintInnerColours, 1, {{{K::Rectangle, 407, 356, 576, 439}}}},
    {kHintPlateMaking, 1, {{{K::Rectangle, 407, 439, 488, 524}}}},
    {kHintBinding, 1, {{{K::Rectangle, 493, 439, 576, 524}}}},
    {kHintInnerPaper, 1, {{{K::Rectangle, 493, 524, 576, 566}}}},
    {kHintPlateKind, 1, {{{K::Rectangle, 407, 566, 576, 608}}}},
    {kHintPaper, 1, {{{K::Rectangle, 590, 355, 767, 608}}}},
    {kHintSheetColours, 1, {{{K::Outline, 37, 95, 214, 524}}}},
    {kHintSheetPaper, 1, {{{K::Outline, 37, 481, 214, 608}}}},
    {kHintRun, 1, {{{K::Rectangle, 408, 617, 490, 676}}}},
    {kHintCalculate, 1, {{{K::Rectangle, 492, 617, 578, 676}}}},
    {kHintKeypad, 1, {{{K::Rectangle, 799, 438, 981, 610}}}},
    {kHintTotals, 1, {{{K::Rectangle, 799, 206, 976, 296}}}},
}};

} // namespace

// Linear search of the static table; an unknown hint gives an empty span. The span points into
// kFrames, so it stays valid for the whole program.
std::span<const HintShape> HintFrame(int hint) {
    for (const HintEntry& entry : kFrames)
        if (entry.hint == hint)
            return std::span<const HintShape>(entry.shapes.data(), entry.count);
    return {};
}

} // namespace varokin::calcui
