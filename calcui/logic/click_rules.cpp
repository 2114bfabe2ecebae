/*
 * Turns a mouse action or a key on a grid button into the window message it sends, if any.
 * ClassOfButton sorts each index into a class. MouseMessage drops buttons outside the grid or with
 * the mouse flag off, then dispatches by action: press and double-click follow the class and the
 * button's state, and release only opens the card manager. KeyMessage gives a keyboard key the
 * press rule of its grid key.
 */
#include "calcui/logic/click_rules.h"

namespace varokin::calcui {

ButtonClass ClassOfButton(int index) {
    // The first test that matches decides, so the confirm key is classed before the key range, and
    // the ranges before the single buttons of the switch.
    if (index == kConfirmKey)
        return ButtonClass::ConfirmKey;
    if (index >= kFirstDigit && index <= kLastKey)
        return ButtonClass::RepeatKey;
    if (index >= kPaperback && index <= kTax)
        return ButtonClass::Choice;
    if (index >= kFirstPriceButton && index <= kLastSettingsButton)
        return ButtonClass::PriceSetting;
    if (index >= kFirstWebLink && index <= kLastWebLink)
        return ButtonClass::WebLink;
    switch (index) {
    case kQuoteSheet:
        return ButtonClass::QuoteSheet;
    case kClearScreen:
        return ButtonClass::ClearScreen;
    case kHistory:
        return ButtonClass::History;
    case kImportPrices:
    case kExportPrices:
        return ButtonClass::PriceFile;
    case kPriceLock:
        return ButtonClass::Lock;
    case kMinimize:
    case kClose:
        return ButtonClass::WindowButton;
    case kCardManager:
        return ButtonClass::CardManager;
    default:
        return ButtonClass::Unassigned;
    }
}

namespace {

std::optional<GridMessage> PressMessage(ButtonClass cls, int index, ButtonState state) {
    // An unavailable button sends nothing on a press, whatever its class.
    if (state == ButtonState::Unavailable)
        return std::nullopt;
    const bool available = state == ButtonState::Available;
    switch (cls) {
    case ButtonClass::RepeatKey:
    case ButtonClass::ConfirmKey:
        // A pressed key selects again: each press of a digit enters it once more.
        return GridMessage{WindowMessage::Select, index};
    case ButtonClass::Choice:
        // A choice toggles: available selects it, pressed deselects it.
        return GridMessage{available ? WindowMessage::Select : WindowMessage::Deselect, index};
    case ButtonClass::QuoteSheet:
        return GridMessage{WindowMessage::OpenQuoteSheet, index};
    case ButtonClass::ClearScreen:
        // While the clear confirmation runs the button stays pressed; a press then is ignored.
        if (available)
            return GridMessage{WindowMessage::ClearScreen, index};
        return std::nullopt;
    case ButtonClass::History:
        return GridMessage{WindowMessage::OpenHistory, index};
    case ButtonClass::WebLink:
    case ButtonClass::WindowButton:
        return GridMessage{WindowMessage::WindowButton, index};
    case ButtonClass::PriceSetting:
    case ButtonClass::PriceFile:
    case ButtonClass::Lock:
    case ButtonClass::CardManager:
    case ButtonClass::Unassigned:
        // These classes answer only to a double-click or a release, so a press on them sends
        // nothing.
        break;
    }
    return std::nullopt;
}

std::optional<GridMessage> DoubleClickMessage(ButtonClass cls, int index, ButtonState state) {
    switch (cls) {
    case ButtonClass::RepeatKey:
        // A double-click on a digit enters it once more, as a press would. The confirm key is not
        // listed, so a double-click on it sends nothing beyond the press before it.
        return PressMessage(cls, index, state);
    case ButtonClass::PriceSetting:
        // For these classes the button's state is not checked; only the mouse flag in MouseMessage
        // gates them.
        return GridMessage{WindowMessage::OpenPriceSettings, index};
    case ButtonClass::PriceFile:
        return GridMessage{index == kImportPrices ? WindowMessage::ImportPrices
                                                  : WindowMessage::ExportPrices,
                           index};
    case ButtonClass::Lock:
        return GridMessage{WindowMessage::ToggleLock, index};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<GridMessage> MouseMessage(int index, ButtonState state, bool mouseFlag,
                                        MouseAction action) {
    // A button with its mouse flag off sends nothing for any action, whatever its state.
    if (!mouseFlag || index < 0 || index >= kButtonCount)
        return std::nullopt;
    const ButtonClass cls = ClassOfButton(index);
    switch (action) {
    case MouseAction::Press:
        return PressMessage(cls, index, state);
    case MouseAction::DoubleClick:
        return DoubleClickMessage(cls, index, state);
    case MouseAction::Release:
        // Release is used only by the card manager, and its state is not checked.
        if (cls == ButtonClass::CardManager)
            return GridMessage{WindowMessage::OpenCardManager, index};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<GridMessage> KeyMessage(int key, ButtonState state) {
    // Only indexes from kFirstDigit to kLastKey come from the keyboard; PressMessage then ignores
    // an unavailable key, so an Enter (10) on an unavailable key gives nullopt.
    if (key < kFirstDigit || key > kLastKey)
        return std::nullopt;
    return PressMessage(ClassOfButton(key), key, state);
}

} // namespace varokin::calcui
