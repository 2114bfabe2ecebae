/*
 * Turns Windows-style message-box calls into ShowMessage calls. The low nibble of type picks the
 * buttons, the next nibble picks the icon, and the answer is mapped back to an ID code. Legacy
 * char text is converted to wide and then to UTF-8, while CString text goes straight to UTF-8; the
 * caption, owner and help id are ignored.
 */
#include "common/message_box.h"

#include "common/text_conversions.h"
#include "platform/messages.h"

#include <string>

namespace {

varokin::MessageButtons ButtonsOf(unsigned int type) {
    // Button codes other than these two show a single Ok button.
    switch (type & 0xF) {
    case MB_OKCANCEL:
        return varokin::MessageButtons::OkCancel;
    case MB_YESNO:
        return varokin::MessageButtons::YesNo;
    default:
        return varokin::MessageButtons::Ok;
    }
}

varokin::MessageIcon IconOf(unsigned int type) {
    // No icon bits (0) shows Information, MB_ICONHAND shows Warning, and every other icon value
    // shows Exclamation.
    switch (type & 0xF0) {
    case 0:
    case MB_ICONINFORMATION:
        return varokin::MessageIcon::Information;
    case MB_ICONHAND:
        return varokin::MessageIcon::Warning;
    default:
        return varokin::MessageIcon::Exclamation;
    }
}

int AnswerCode(varokin::MessageAnswer answer) {
    switch (answer) {
    case varokin::MessageAnswer::Cancel:
        return IDCANCEL;
    case varokin::MessageAnswer::Yes:
        return IDYES;
    case varokin::MessageAnswer::No:
        return IDNO;
    case varokin::MessageAnswer::Ok:
    // Any answer not listed maps to IDOK.
    default:
        return IDOK;
    }
}

int Show(const std::string& utf8, unsigned int type) {
    return AnswerCode(varokin::ShowMessage(utf8, IconOf(type), ButtonsOf(type)));
}

std::string FromLegacy(const char* text) {
    // A null text shows an empty message.
    if (text == nullptr)
        return {};
    return varokin::text::WideToUtf8(varokin::text::LegacyToWide(text));
}

} // namespace

int W_MessageBox(const char* text, const char* /*caption*/, unsigned int type) {
    return Show(FromLegacy(text), type);
}

int W_MessageBox(const CString& text, const char* /*caption*/, unsigned int type) {
    return Show(varokin::text::QStringToUtf8(text), type);
}

int W_MessageBox(HWND /*owner*/, const char* text, const char* caption, unsigned int type) {
    return W_MessageBox(text, caption, type);
}

int W_MessageBox(HWND /*owner*/, const CString& text, const char* caption, unsigned int type) {
    return W_MessageBox(text, caption, type);
}

int W_AfxMessageBox(const char* text, unsigned int type, unsigned int /*helpId*/) {
    return Show(FromLegacy(text), type);
}
