// Results of the card file routines and the message each one shows. The routines return the
// status; the caller shows the message (ShowCardFileMessage) so that tools, tests and windows
// share the same engine.
#pragma once

#include "platform/script.h"

#include <string_view>

namespace varokin::cards {

enum class CardFileStatus {
    Ok,
    CannotOpen,     // the file cannot be opened or read: "导入失败!"
    UnknownVersion, // card XML without a version marker: "不能导入名片，请使用最新版本!"
    NotRecognised, // a vCard or CSV file without cards or without a known header row
    CannotWrite,   // the file cannot be created or replaced: "导出失败!"
    Damaged,       // card XML cut short: the complete groups and cards before the cut were read;
                   // a CSV file ending inside a quoted cell: the rows after its quote are lost
};

// The message of a status in simplified script; "" for Ok.
std::string_view CardFileMessage(CardFileStatus status);

// Shows the status's message (mapped to script) through varokin::ShowMessage with the
// information icon; nothing for Ok.
void ShowCardFileMessage(CardFileStatus status, UiScript script);

} // namespace varokin::cards
