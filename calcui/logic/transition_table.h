// The grid's state machine as data: one row per choice (or block of choices) says what pressing
// or releasing it does to the rest of the grid — ranges made available, unavailable or
// exclusive, the hint that starts next — and names the rule that is not a range, if any.
// CalculatorModel::RunTransition interprets a row; select_transitions.cpp and
// deselect_transitions.cpp hold the two tables and their special rules.
#pragma once

#include "calcui/logic/grid_buttons.h"

#include <array>

namespace varokin::calcui {

class CalculatorModel;

// One change of a range of buttons.
struct GridStep {
    enum class Op {
        None,
        Available,   // every button of the range available
        Unavailable, // every button of the range unavailable
        Exclusive,   // the clicked button pressed, the rest of the range available
    };
    Op op = Op::None;
    ButtonRange range;
};

constexpr GridStep Available(ButtonRange range) {
    return {GridStep::Op::Available, range};
}
constexpr GridStep Unavailable(ButtonRange range) {
    return {GridStep::Op::Unavailable, range};
}
constexpr GridStep Exclusive(ButtonRange range) {
    return {GridStep::Op::Exclusive, range};
}

// A rule of the model that is not a range, given the clicked button.
using SpecialRule = void (CalculatorModel::*)(int button);

inline constexpr int kNoHint = 0;

// What a click on a button of buttons does, in this order: the steps, then the special rule,
// then the hint (kNoHint: the hint stays, or the special rule starts one).
struct TransitionRow {
    ButtonRange buttons;
    std::array<GridStep, 4> steps{};
    int hint = kNoHint;
    SpecialRule special = nullptr;
};

} // namespace varokin::calcui
