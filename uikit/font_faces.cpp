#include "uikit/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tavi {

bool FaceAvailable(const QString& face) {
    if (face.isEmpty())
        return false;
    if (QFontDatabase::families().contains(face, Qt::CaseInsensitive))
        return true;
    // Windows face names ("宋体", "Tahoma") are found through the application's substitutions.
    for (const QString& substitute : QFont::substitutes(face))
        if (QFontDatabase::families().contains(substitute, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace tavi
