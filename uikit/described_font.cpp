/*
 * Builds a QFont from a description, replacing any out-of-range part with its default and
 * reporting whether that happened. It also reads and writes the description as comma-separated
 * text. CreateFont is the one place where the font itself is set; the text reader fills a
 * Description and passes it on.
 */
#include "uikit/described_font.h"

#include "uikit/font_faces.h"

#include <QStringList>

namespace {
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 200;
constexpr int kMinWeight = 100;
constexpr int kMaxWeight = 900;
constexpr int kFacePart = 0;
constexpr int kSizePart = 1;
constexpr int kPartCount = 6;
} // namespace

CDescribedFont::CDescribedFont() {
    CreateFont(Description{});
}

CDescribedFont::CDescribedFont(const Description& description) {
    CreateFont(description);
}

bool CDescribedFont::CreateFont(const Description& description) {
    const Description defaults;
    m_description = description;
    bool exact = true;
    // Each bad part falls back on its own, so an unknown face with size 12 still gives a 12 point
    // font in the default face.
    if (!tavi::FaceAvailable(description.face)) {
        m_description.face = defaults.face;
        exact = false;
    }
    if (description.pointSize < kMinPoints || description.pointSize > kMaxPoints) {
        m_description.pointSize = defaults.pointSize;
        exact = false;
    }
    if (description.weight < kMinWeight || description.weight > kMaxWeight) {
        m_description.weight = defaults.weight;
        exact = false;
    }
    QFont font(m_description.face, m_description.pointSize);
    font.setWeight(static_cast<QFont::Weight>(m_description.weight));
    font.setItalic(m_description.italic);
    font.setUnderline(m_description.underline);
    font.setStrikeOut(m_description.strikeOut);
    // Replaces this object's QFont base with the font just built.
    QFont::operator=(font);
    return exact;
}

bool CDescribedFont::CreateFromText(const QString& text) {
    const QStringList parts = text.split(',');
    Description description;
    // An empty text splits into one empty part and fails here, as does a text with more than six
    // parts.
    if (parts.size() > kPartCount || parts[kFacePart].trimmed().isEmpty()) {
        CreateFont(Description{});
        return false;
    }
    description.face = parts[kFacePart].trimmed();
    // Parts that are not given keep these values: a face alone gets the default size and weight,
    // and with "face,12,700" the three flags stay 0.
    int values[kPartCount] = {0, description.pointSize, description.weight, 0, 0, 0};
    for (int i = kSizePart; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            CreateFont(Description{});
            return false;
        }
    }
    description.pointSize = values[1];
    description.weight = values[2];
    // Any non-zero number sets a flag, so "2" counts as on.
    description.italic = values[3] != 0;
    description.underline = values[4] != 0;
    description.strikeOut = values[5] != 0;
    // A text that parsed can still return false when CreateFont falls back on a part, for example
    // a size of 500.
    return CreateFont(description);
}

QString CDescribedFont::DescriptionText() const {
    const Description& d = m_description;
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(d.face)
        .arg(d.pointSize)
        .arg(d.weight)
        .arg(int(d.italic))
        .arg(int(d.underline))
        .arg(int(d.strikeOut));
}
