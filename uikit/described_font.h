// CDescribedFont: a font made from a description — face name, point size and attributes — or
// from the text form of such a description. Maps to QFont; a face the system lacks falls back to
// "宋体" (through the application's substitutions), an absurd size to 9 points.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QFont>
#include <QString>

class TAVICORE_UI_EXPORT CDescribedFont : public QFont {
public:
    // What a font is made from.
    struct Description {
        QString face = QString::fromUtf8("宋体"); // face name
        int pointSize = 9;                        // 1..200
        int weight = 400;                         // 100 (thin) .. 900 (black), 400 normal
        bool italic = false;                      // slanted
        bool underline = false;                   // underlined
        bool strikeOut = false;                   // struck through
    };

    // "宋体", 9 points, normal.
    CDescribedFont();
    // The font of the description (see CreateFont).
    explicit CDescribedFont(const Description& description);

    // Makes this font from the description. False when a part had to fall back to its default
    // (unknown face, size outside 1..200, weight outside 100..900); the rest is used as given.
    bool CreateFont(const Description& description);
    // Makes this font from "face,size[,weight[,italic[,underline[,strikeOut]]]]" (flags 0 or 1).
    // False, and the default font, for a text without face or with a non-numeric part.
    bool CreateFromText(const QString& text);
    // The description of this font as CreateFromText reads it.
    QString DescriptionText() const;
    // The description this font was made from (after fallbacks).
    const Description& GetDescription() const { return m_description; }

private:
    Description m_description;
};
