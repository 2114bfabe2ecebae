// The Windows face names the program's drawing asks for, mapped to fonts a Linux system has.
#pragma once

#include <QFont>
#include <QString>

namespace varokin {

// Registers "黑体" -> Noto Sans CJK SC, "宋体" -> Noto Serif CJK SC, "楷体_GB2312" -> AR PL UKai
// CN, each with fallbacks. Every binary that draws text calls this once after creating its
// application object.
void InstallFontSubstitutions();

// A font by Windows face name and point size, through the substitution table.
QFont FaceFont(const QString& faceName, int pointSize, bool bold = false);

// The face of every standard widget that sets no font of its own (message boxes, tooltips,
// file dialogs, the standard buttons): "黑体" through the substitution table, so that their
// Chinese looks the same under any locale instead of falling back to whatever CJK face the
// system picks first (a thin 楷体 under LANG=C).
inline constexpr const char* kStandardWidgetFace = "黑体";

// Makes kStandardWidgetFace the application font at the application font's current size.
// Call after InstallFontSubstitutions.
void SetStandardWidgetFont();

} // namespace varokin
