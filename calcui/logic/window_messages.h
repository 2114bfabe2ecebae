// The custom window messages the calculator window receives. The numbers are the contract
// between the grid buttons, the windows the calculator opens and the calculator itself, so they
// live in this one header; CalculatorModel::HandleMessage takes them as they arrive.
#pragma once

namespace varokin::calcui {

inline constexpr int kMsgSelect = 1124;              // grid button, param = index: Select
inline constexpr int kMsgDeselect = 1125;            // grid button, param = index: Deselect
inline constexpr int kMsgToggleLock = 1126;          // double-click on 111
inline constexpr int kMsgImportPrices = 1128;        // double-click on 109
inline constexpr int kMsgExportPrices = 1129;        // double-click on 110
inline constexpr int kMsgOpenPriceSettings = 1130;   // double-click on 102-108, param = index
inline constexpr int kMsgPriceSettingsResult = 1131; // settings dialog closed (132 values, ok)
inline constexpr int kMsgOpenQuoteSheet = 1132;      // click on 99
inline constexpr int kMsgCancelOtherAmount = 1133;   // the window itself, on Deselect 97
inline constexpr int kMsgOpenHistory = 1134;         // click on 101
inline constexpr int kMsgQuoteSheetClosed = 1135;    // quote sheet window closed
inline constexpr int kMsgHistoryClosed = 1136;       // history viewer closed
inline constexpr int kMsgClearScreen = 1137;         // click on 100
inline constexpr int kMsgWindowButton = 1139;        // click on 112-121, param = index
inline constexpr int kMsgRefreshTooltips = 1140;     // any grid button after its click
inline constexpr int kMsgOpenCardManager = 1142;     // button-up on 122
inline constexpr int kMsgFirstRunTipChoice = 1224;   // first-run tip, param = check box state
inline constexpr int kMsgCardManagerClosed = 1341;   // card manager closed
inline constexpr int kMsgOfferFirstRunTip = 2024;    // the window itself, when ready
inline constexpr int kMsgSetUiScript = 2025;         // script switch, param = UiScript value

// One message as it travels: the number above and one integer parameter (the button index for
// grid messages, 0 where the message has none).
struct GridMessage {
    int message = 0;
    int param = 0;

    friend bool operator==(const GridMessage&, const GridMessage&) = default;
};

} // namespace varokin::calcui
