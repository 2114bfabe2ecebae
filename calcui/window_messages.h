// The custom window messages of the calculator window. Their numbers are the contract between
// the grid buttons, the calculator's dialogs and the card manager, so they are kept here, in one
// place, and never written as bare numbers elsewhere.
#pragma once

namespace varokin::wm {

inline constexpr int Select = 1124;            // grid button index: the button was chosen
inline constexpr int Deselect = 1125;          // grid button index: the button was released
inline constexpr int LockPrices = 1126;        // button 111 double-clicked: lock or unlock prices
inline constexpr int ImportPrices = 1128;      // button 109 double-clicked
inline constexpr int ExportPrices = 1129;      // button 110 double-clicked
inline constexpr int PriceSettings = 1130;     // buttons 102-108 double-clicked; param = index
inline constexpr int SettingsResult = 1131;    // the price settings dialog reports its copy
inline constexpr int OpenQuoteSheet = 1132;    // button 99 clicked
inline constexpr int CancelOtherAmount = 1133; // the calculator itself, on releasing 97
inline constexpr int OpenHistory = 1134;       // button 101 clicked
inline constexpr int QuoteSheetClosed = 1135;
inline constexpr int HistoryClosed = 1136;
inline constexpr int ClearScreen = 1137;     // button 100 clicked
inline constexpr int WindowCommand = 1139;   // buttons 112-121; param = index
inline constexpr int RefreshTooltips = 1140; // any button after a click it acted on; param = index
inline constexpr int OpenCardManager = 1142; // button 122 released
inline constexpr int TipChoice = 1224;       // the first-run tip's check box state
inline constexpr int CardManagerClosed = 1341;
inline constexpr int OfferTip = 2024;    // the calculator itself, when ready
inline constexpr int SetUiScript = 2025; // param = the new UiScript

} // namespace varokin::wm
