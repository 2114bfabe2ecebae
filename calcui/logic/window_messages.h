// The custom window messages the calculator window receives. The numbers are the contract
// between the grid buttons, the windows the calculator opens and the calculator itself, so they
// live in this one header; CalculatorModel::HandleMessage takes them as they arrive.
#pragma once

namespace varokin::calcui {

enum class WindowMessage : int {
    Select = 1124,              // grid button, param = index: Select
    Deselect = 1125,            // grid button, param = index: Deselect
    ToggleLock = 1126,          // double-click on 111
    ImportPrices = 1128,        // double-click on 109
    ExportPrices = 1129,        // double-click on 110
    OpenPriceSettings = 1130,   // double-click on 102-108, param = index
    PriceSettingsResult = 1131, // settings dialog closed (132 values, ok)
    OpenQuoteSheet = 1132,      // click on 99
    CancelOtherAmount = 1133,   // the window itself, on Deselect 97
    OpenHistory = 1134,         // click on 101
    QuoteSheetClosed = 1135,    // quote sheet window closed
    HistoryClosed = 1136,       // history viewer closed
    ClearScreen = 1137,         // click on 100
    WindowButton = 1139,        // click on 112-121, param = index
    RefreshTooltips = 1140,     // any grid button after its click
    OpenCardManager = 1142,     // button-up on 122
    FirstRunTipChoice = 1224,   // first-run tip, param = check box state
    CardManagerClosed = 1341,   // card manager closed
    OfferFirstRunTip = 2024,    // the window itself, when ready
    SetUiScript = 2025,         // script switch, param = UiScript value
};

// One message as it travels: the number above and one integer parameter (the button index for
// grid messages, 0 where the message has none).
struct GridMessage {
    WindowMessage message = WindowMessage::Select;
    int param = 0;

    friend bool operator==(const GridMessage&, const GridMessage&) = default;
};

} // namespace varokin::calcui
