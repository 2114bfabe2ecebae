#include "platform/qt/fonts.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace varokin {
namespace {

struct Substitution {
    const char* windowsFace;
    QStringList families;
};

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
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, s.families);
    }
    // The same faces under their Latin names, as Windows also knows them.
    QFont::insertSubstitutions("SimHei", Substitutions()[0].families);
    QFont::insertSubstitutions("SimSun", Substitutions()[1].families);
    QFont::insertSubstitutions("KaiTi_GB2312", Substitutions()[2].families);
}

QStringList FacesWithoutChineseFont(const std::function<bool(const QString&)>& drawsChinese) {
    QStringList faces;
    for (const auto& s : Substitutions()) {
        const bool covered = std::any_of(s.families.begin(), s.families.end(), drawsChinese);
        if (!covered)
            faces << QString::fromUtf8(s.windowsFace);
    }
    return faces;
}

QString MissingChineseFontWarning(const QStringList& faces) {
    if (faces.isEmpty())
        return {};
    return QStringLiteral("Varokin: no installed font draws Chinese for %1; texts in these faces "
                          "fall back to other fonts and may show empty boxes. Install "
                          "fonts-noto-cjk and fonts-arphic-ukai.")
        .arg(faces.join(QStringLiteral(", ")));
}

bool WarnOnceIfChineseFontsMissing() {
    static bool warned = false;
    if (warned)
        return false;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    const QString warning = MissingChineseFontWarning(
        FacesWithoutChineseFont([&](const QString& family) { return chinese.contains(family); }));
    if (warning.isEmpty())
        return false;
    warned = true;
    qWarning().noquote() << warning;
    return true;
}

QFont FaceFont(const QString& faceName, int pointSize, bool bold) {
    QFont font(faceName);
    font.setFamilies(QStringList{faceName} + QFont::substitutes(faceName));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void SetStandardWidgetFont() {
    const QFont current = QApplication::font();
    QFont font = FaceFont(QString::fromUtf8(kStandardWidgetFace), 0);
    if (current.pointSizeF() > 0)
        font.setPointSizeF(current.pointSizeF());
    else if (current.pixelSize() > 0)
        font.setPixelSize(current.pixelSize());
    QApplication::setFont(font);
}

} // namespace varokin
