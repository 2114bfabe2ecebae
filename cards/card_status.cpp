/*
 * Maps each card file status to its fixed simplified-script message and shows that message as
 * information, converted to the interface script. Ok maps to an empty text and shows nothing.
 */
#include "cards/card_status.h"

#include "platform/messages.h"

namespace varokin::cards {

std::string_view CardFileMessage(CardFileStatus status) {
    switch (status) {
    case CardFileStatus::Ok:
        return "";
    case CardFileStatus::CannotOpen:
        return "导入失败!";
    case CardFileStatus::UnknownVersion:
        return "不能导入名片，请使用最新版本!";
    case CardFileStatus::NotRecognised:
        return "不能识别的名片文件!";
    case CardFileStatus::CannotWrite:
        return "导出失败!";
    case CardFileStatus::Damaged:
        return "名片文件已损坏，只读出了损坏处之前的名片!";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, and
    // gives the same empty text as Ok.
    return "";
}

void ShowCardFileMessage(CardFileStatus status, UiScript script) {
    if (status == CardFileStatus::Ok)
        return;
    ShowMessage(ToUiScript(CardFileMessage(status), script), MessageIcon::Information);
}

} // namespace varokin::cards
