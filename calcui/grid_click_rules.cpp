/*
 * Sorts buttons into classes by index and turns each mouse action into a GridReaction: an optional
 * new state and an optional message. ReactToMouse first drops actions when the mouse flag is off
 * or the index is outside the grid, then dispatches by action: presses go through PressReaction
 * only for buttons that are not Unavailable, double-clicks through DoubleClickReaction in every
 * state, and releases count only for the card manager.
 */
#include "calcui/grid_click_rules.h"

#include "calcui/grid_model.h"
#include "calcui/logic/window_messages.h"

namespace varokin {

ButtonClass ClassOfButton(int index) {
    // Tested before the key range so that the range test below cannot claim it.
    if (index == calcui::kConfirmKey)
        return ButtonClass::ConfirmKey;
    if (index >= 0 && index <= calcui::kLastKey)
        return ButtonClass::RepeatKey;
    if (index >= 12 && index <= 98)
        return ButtonClass::Choice;
    // Indexes outside every case and range, negatives included, fall through to Unassigned.
    switch (index) {
    case 99:
        return ButtonClass::QuoteSheet;
    case 100:
        return ButtonClass::ClearScreen;
    case calcui::kHistory:
        return ButtonClass::History;
    case 109:
    case 110:
        return ButtonClass::PriceFile;
    case calcui::kPriceLock:
        return ButtonClass::Lock;
    case calcui::kMinimize:
    case calcui::kClose:
        return ButtonClass::WindowButton;
    case calcui::kCardManager:
        return ButtonClass::CardManager;
    default:
        break;
    }
    if (index >= calcui::kFirstPriceButton && index <= 108)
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
        return Reaction(available ? std::optional(ButtonState::Pressed) : std::nullopt,
                        calcui::kMsgSelect, index);
    case ButtonClass::Choice:
        if (available)
            return Reaction(ButtonState::Pressed, calcui::kMsgSelect, index);
        // Reached only for a Pressed choice, since Unavailable presses are filtered in
        // ReactToMouse: the choice toggles back and is deselected.
        return Reaction(ButtonState::Available, calcui::kMsgDeselect, index);
    case ButtonClass::QuoteSheet:
        return Reaction(ButtonState::Pressed, calcui::kMsgOpenQuoteSheet, index);
    case ButtonClass::ClearScreen:
        // While the clear confirmation runs the button stays pressed; a press then is ignored.
        if (available)
            return Reaction(ButtonState::Pressed, calcui::kMsgClearScreen, index);
        return {};
    case ButtonClass::History:
        return Reaction(ButtonState::Pressed, calcui::kMsgOpenHistory, index);
    case ButtonClass::WebLink:
    case ButtonClass::WindowButton:
        // Links and window buttons send their message without changing state.
        return Reaction(std::nullopt, calcui::kMsgWindowButton, index);
    case ButtonClass::PriceSetting:
    case ButtonClass::PriceFile:
    case ButtonClass::Lock:
    case ButtonClass::CardManager:
    case ButtonClass::Unassigned:
        // These classes answer double-clicks or releases, never a press.
        break;
    }
    return {};
}

GridReaction DoubleClickReaction(ButtonClass cls, int index, ButtonState state) {
    switch (cls) {
    case ButtonClass::RepeatKey:
        // A double-click on a repeat key acts as a second press; ConfirmKey falls to default and
        // gets nothing.
        return state == ButtonState::Unavailable ? GridReaction{}
                                                 : PressReaction(cls, index, state);
    case ButtonClass::PriceSetting:
        // Double-click reactions here ignore the state, so these buttons answer even while
        // Unavailable.
        return Reaction(std::nullopt, calcui::kMsgOpenPriceSettings, index);
    case ButtonClass::PriceFile:
        return Reaction(std::nullopt,
                        index == 109 ? calcui::kMsgImportPrices : calcui::kMsgExportPrices, index);
    case ButtonClass::Lock:
        return Reaction(std::nullopt, calcui::kMsgToggleLock, index);
    default:
        break;
    }
    return {};
}

} // namespace

GridReaction ReactToMouse(int index, ButtonState state, bool mouseFlag, MouseAction action) {
    // An empty reaction means no state change and no message.
    if (!mouseFlag || index < 0 || index >= calcui::kButtonCount)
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
        // Only an Available card manager turns Pressed; in other states the message is still sent.
        return Reaction(state == ButtonState::Available ? std::optional(ButtonState::Pressed)
                                                        : std::nullopt,
                        calcui::kMsgOpenCardManager, index);
    }
    // Reached only for an action value outside the enum.
    return {};
}

} // namespace varokin
