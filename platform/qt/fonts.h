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

} // namespace varokin
