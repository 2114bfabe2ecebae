// The Windows face names the program's drawing asks for, mapped to fonts a Linux system has.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace varokin {

// Registers "黑体" -> Noto Sans CJK SC, "宋体" -> Noto Serif CJK SC, "楷体_GB2312" -> AR PL UKai
// CN, each with fallbacks. Every binary that draws text calls this once after creating its
// application object.
void InstallFontSubstitutions();

// A font by Windows face name and point size, through the substitution table.
QFont FaceFont(const QString& faceName, int pointSize, bool bold = false);

// The Windows faces of the table for which no family in their list can draw simplified
// Chinese, judged by drawsChinese(family).
QStringList FacesWithoutChineseFont(const std::function<bool(const QString&)>& drawsChinese);

// The warning for faces without a Chinese font (empty when faces is empty): which faces fall
// back to fonts without Chinese characters and which Debian packages bring them.
QString MissingChineseFontWarning(const QStringList& faces);

// Logs MissingChineseFontWarning once per process (qWarning) when the installed fonts leave
// a face without Chinese; true when it warned. Needs the application object.
bool WarnOnceIfChineseFontsMissing();

} // namespace varokin
