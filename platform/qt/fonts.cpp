/*
 * Maps Windows Chinese face names to font families a Linux system has, using Qt's global
 * substitution table, then builds fonts that try a face and its substitutes in order.
 * InstallFontSubstitutions has to run before FaceFont or SetStandardWidgetFont, because both read
 * the table it fills.
 */
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QStringList>

namespace varokin {
namespace {

struct Substitution {
    const char* windowsFace;
    QStringList families;
};

// Built once, on the first call. Within each list the families are tried in order, earliest first.
const QList<Substitution>& Substitutions() {
    static const QList<Substitution> table = {
        {"黑体",
         {"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", "WenQuanYi Zen Hei",
          "Droid Sans Fallback", "DejaVu Sans"}},
        {"宋体",
         {"Noto Serif CJK SC", "Noto Serif SC", "Source Han Serif SC", "AR PL UMing CN",
          "Noto Sans CJK SC", "DejaVu Serif"}},
        {"楷体_GB2312",
         {"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC", "Noto Sans CJK SC"}},
        {"楷体", {"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC", "Noto Sans CJK SC"}},
    };
    return table;
}

} // namespace

void InstallFontSubstitutions() {
    for (const auto& s : Substitutions()) {
        const QString face = QString::fromUtf8(s.windowsFace);
        // Removing the old entries first stops a second call from adding the same families again.
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, s.families);
    }
    // The same faces under their Latin names, as Windows also knows them.
    QFont::insertSubstitutions("SimHei", Substitutions()[0].families);
    QFont::insertSubstitutions("SimSun", Substitutions()[1].families);
    QFont::insertSubstitutions("KaiTi_GB2312", Substitutions()[2].families);
}

QFont FaceFont(const QString& faceName, int pointSize, bool bold) {
    QFont font(faceName);
    // The face name comes first and its substitutes after it, so a system that has the face itself
    // uses that face.
    font.setFamilies(QStringList{faceName} + QFont::substitutes(faceName));
    // A size of zero or less leaves the QFont default size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void SetStandardWidgetFont() {
    const QFont current = QApplication::font();
    QFont font = FaceFont(QString::fromUtf8(kStandardWidgetFace), 0);
    // A font sized in pixels reports a point size of -1, so in that case the pixel size is copied
    // instead.
    if (current.pointSizeF() > 0)
        font.setPointSizeF(current.pointSizeF());
    else if (current.pixelSize() > 0)
        font.setPixelSize(current.pixelSize());
    QApplication::setFont(font);
}

} // namespace varokin
