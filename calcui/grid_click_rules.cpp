#include "calcui/grid_click_rules.h"

#include "calcui/grid_model.h"
#include "calcui/window_messages.h"

namespace varokin {

ButtonClass ClassOfButton(int index) {
    if (index == grid::kConfirmKey)
        return ButtonClass::ConfirmKey;
    if (index >= 0 && index <= grid::kLastKey)
        return ButtonClass::RepeatKey;
    if (index >= 12 && index <= 98)
        return ButtonClass::Choice;
    switch (index) {
    case 99:
        return ButtonClass::QuoteSheet;
    case 100:
        return ButtonClass::ClearScreen;
    case grid::kHistory:
        return ButtonClass::History;
    case 109:
    case 110:
        return ButtonClass::PriceFile;
    case grid::kLock:
        return ButtonClass::Lock;
    case grid::kMinimize:
    case grid::kClose:
        return ButtonClass::WindowButton;
    case grid::kCardManager:
        return ButtonClass::CardManager;
    default:
        break;
    }
    if (index >= grid::kFirstPrice && index <= 108)
        return ButtonClass::PriceSetting;
    if (index >= 112 && index <= 119)
        return ButtonClass::WebLink;
    return ButtonClass::Unassigned;
}

namespace {

GridReaction Reaction(std::optional<ButtonState> state, int message, int param) {
    return {state, GridMessage{message, param}};
}

GridReaction PressReaction(ButtonClass cls, int index, ButtonState state) {
    const bool available = state == ButtonState::Available;
    switch (cls) {
    case ButtonClass::RepeatKey:
    case ButtonClass::ConfirmKey:
        // A pressed key selects again: each press of a digit enters it once more.
        return Reaction(available ? std::optional(ButtonState::Pressed) : std::nullopt, wm::Select,
                        index);
    case ButtonClass::Choice:
        if (available)
            return Reaction(ButtonState::Pressed, wm::Select, index);
        return Reaction(ButtonState::Available, wm::Deselect, index);
    case ButtonClass::QuoteSheet:
        return Reaction(ButtonState::Pressed, wm::OpenQuoteSheet, index);
    case ButtonClass::ClearScreen:
        // While the clear confirmation runs the button stays pressed; a press then is ignored.
        if (available)
            return Reaction(ButtonState::Pressed, wm::ClearScreen, index);
        return {};
    case ButtonClass::History:
        return Reaction(ButtonState::Pressed, wm::OpenHistory, index);
    case ButtonClass::WebLink:
    case ButtonClass::WindowButton:
        return Reaction(std::nullopt, wm::WindowCommand, index);
    case ButtonClass::PriceSetting:
    case ButtonClass::PriceFile:
    case ButtonClass::Lock:
    case ButtonClass::CardManager:
    case ButtonClass::Unassigned:
        break;
    }
    return {};
}

GridReaction DoubleClickReaction(ButtonClass cls, int index, ButtonState state) {
    switch (cls) {
    case ButtonClass::RepeatKey:
        return state == ButtonState::Unavailable ? GridReaction{}
                                                 : PressReaction(cls, index, state);
    case ButtonClass::PriceSetting:
        return Reaction(std::nullopt, wm::PriceSettings, index);
    case ButtonClass::PriceFile:
        return Reaction(std::nullopt, index == 109 ? wm::ImportPrices : wm::ExportPrices, index);
    case ButtonClass::Lock:
        return Reaction(std::nullopt, wm::LockPrices, index);
    default:
        break;
    }
    return {};
}

} // namespace

GridReaction ReactToMouse(int index, ButtonState state, bool mouseFlag, MouseAction action) {
    if (!mouseFlag || index < 0 || index >= kGridButtonCount)
        return {};
    const ButtonClass cls = ClassOfButton(index);
    switch (action) {
    case MouseAction::Press:
        return state == ButtonState::Unavailable ? GridReaction{}
                                                 : PressReaction(cls, index, state);
    case MouseAction::DoubleClick:
        return DoubleClickReaction(cls, index, state);
    case MouseAction::Release:
        if (cls != ButtonClass::CardManager)
            return {};
        return Reaction(state == ButtonState::Available ? std::optional(ButtonState::Pressed)
                                                        : std::nullopt,
                        wm::OpenCardManager, index);
    }
    return {};
}

} // namespace varokin
