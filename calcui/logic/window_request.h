// What the calculator's model asks of its window after an event, as a value: a message to show,
// a question or a file name to ask for, or a window to open. The model never shows anything
// itself; the window carries the request out (message boxes and file dialogs through
// platform/messages.h) and hands every answer back to the model.
#pragma once

#include "platform/messages.h"

#include <string>

namespace varokin::calcui {

// A question whose answer the model waits for; the window passes the tag back with the answer
// (CalculatorModel::Answer, CalculatorModel::FileChosen).
enum class Question {
    None,
    ClearScreen,  // "清除屏幕显示内容!" OK / Cancel
    ImportPrices, // the price file to read
    ExportPrices, // the price file to write
};

struct WindowRequest {
    enum class Kind {
        None,
        OpenQuoteSheet, // 99: show the quote sheet with Job() and Result(); then QuoteSheetClosed
        OpenHistory,    // 101: show the history viewer; then HistoryClosed
        OpenPriceSettings, // 102-108: settings at settingsPage; then PriceSettingsClosed
        OpenCardManager,   // 122: show the card manager; CardManagerClosed when it closes
        OpenWebPage,       // 112-119: open the help page in the browser
        Minimize,          // 120
        Close,             // 121: ask "确定退出Varokin吗？" and quit on OK
        OfferFirstRunTip,  // 2024: offer the first-run tip
        ShowMessage,       // show text with icon (OK only); nothing comes back
        Ask,               // show text with icon and buttons; the answer goes to Answer(question)
        AskFileName,       // ask fileDialog; the name (or nullopt) goes to FileChosen(question)
    };
    // Nothing to do; or a request of kind from button (with the settings page to open).
    WindowRequest(Kind kind = Kind::None, int button = -1, int settingsPage = 0)
        : kind(kind), button(button), settingsPage(settingsPage) {}

    Kind kind;
    int button;       // the button that asked; -1 for messages without one
    int settingsPage; // 1..17 for OpenPriceSettings
    // ShowMessage and Ask: the text, already in the interface script.
    std::string text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    // Ask and AskFileName: what the answer belongs to.
    Question question = Question::None;
    FileDialogRequest fileDialog; // AskFileName

    bool operator==(const WindowRequest&) const = default;
};

} // namespace varokin::calcui
