// Message boxes for 8-bit (GB18030) text, routed through varokin::ShowMessage: every box is
// titled "系统提示" whatever caption the caller passes, as everywhere in the program.
#pragma once

#include "common/cstring_compat.h"
#include "common/tavicore_export.h"

// An owner window handle; only passed through (the message layer places boxes itself).
struct HWND__;
using HWND = HWND__*;

// Box styles understood by the message boxes (the values of the Windows constants).
inline constexpr unsigned int MB_OK = 0x0;
inline constexpr unsigned int MB_OKCANCEL = 0x1;
inline constexpr unsigned int MB_YESNO = 0x4;
inline constexpr unsigned int MB_ICONHAND = 0x10;
inline constexpr unsigned int MB_ICONQUESTION = 0x20;
inline constexpr unsigned int MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned int MB_ICONWARNING = 0x30;
inline constexpr unsigned int MB_ICONINFORMATION = 0x40;
// Answers, as the Windows message box returns them.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows text (GB18030; null gives "") and returns IDOK / IDCANCEL / IDYES / IDNO. Buttons:
// MB_OKCANCEL, MB_YESNO, otherwise OK. Icon: MB_ICONHAND shows the warning icon,
// MB_ICONINFORMATION (or none) the information icon, anything else the exclamation icon.
// caption is ignored: the title is always "系统提示".
TAVICORE_EXPORT int W_MessageBox(const char* text, const char* caption, unsigned int type);
// The same with a wide text taken as it is.
TAVICORE_EXPORT int W_MessageBox(const CString& text, const char* caption, unsigned int type);
// The same with an owner window (ignored).
TAVICORE_EXPORT int W_MessageBox(HWND owner, const char* text, const char* caption,
                                 unsigned int type);
// The same with an owner window (ignored) and a wide text.
TAVICORE_EXPORT int W_MessageBox(HWND owner, const CString& text, const char* caption,
                                 unsigned int type);
// The application message box: text (GB18030) shown as W_MessageBox does; helpId is ignored.
TAVICORE_EXPORT int W_AfxMessageBox(const char* text, unsigned int type = MB_OK,
                                    unsigned int helpId = 0);
