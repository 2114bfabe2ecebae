#include "platform/qt/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct FaceCase {
    const char* windowsFace;
    const char* expectedFamily;
};

TEST(FontSubstitution, WindowsFacesResolveToInstalledCjkFonts) {
    const FaceCase cases[] = {
        {"黑体", "Noto Sans CJK SC"},
        {"宋体", "Noto Serif CJK SC"},
        {"楷体_GB2312", "AR PL UKai CN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsFace);
        ASSERT_TRUE(QFontDatabase::families().contains(c.expectedFamily))
            << "font package missing: " << c.expectedFamily;
        const QFont font = varokin::FaceFont(QString::fromUtf8(c.windowsFace), 12);
        EXPECT_EQ(QFontInfo(font).family(), c.expectedFamily);
    }
}

TEST(FontSubstitution, FacesWithoutAnyChineseFamilyAreNamedInTheWarning) {
    struct Case {
        const char* name;
        QStringList chineseFamilies; // what the machine has that draws Chinese
        QStringList expectedFaces;
    };
    const Case cases[] = {
        {"both packages", {"Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UKai CN"}, {}},
        // Noto CJK alone still covers the Kai faces through their last fallbacks.
        {"only fonts-noto-cjk", {"Noto Sans CJK SC", "Noto Serif CJK SC"}, {}},
        {"only fonts-arphic-ukai", {"AR PL UKai CN"}, {"黑体", "宋体"}},
        {"no Chinese font at all", {}, {"黑体", "宋体", "楷体_GB2312", "楷体"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList faces = varokin::FacesWithoutChineseFont(
            [&](const QString& family) { return c.chineseFamilies.contains(family); });
        EXPECT_EQ(faces, c.expectedFaces);
        const QString warning = varokin::MissingChineseFontWarning(faces);
        EXPECT_EQ(warning.isEmpty(), faces.isEmpty());
        for (const QString& face : faces)
            EXPECT_TRUE(warning.contains(face)) << warning.toStdString();
    }
}

TEST(FontSubstitution, ThisMachineNeedsNoFontWarning) {
    // The build machine installs both font packages, so the start-up warning stays silent.
    EXPECT_FALSE(varokin::WarnOnceIfChineseFontsMissing());
}

// Standard widgets (message boxes, tooltips) take the 黑体 substitute whatever the locale; the
// test process runs under C.UTF-8, where the system's own CJK fallback is another face.
TEST(FontSubstitution, StandardWidgetsUseTheSansFace) {
    const QFont before = QApplication::font();
    varokin::SetStandardWidgetFont();
    QLabel label(QStringLiteral("系统提示：确定退出吗？"));
    EXPECT_EQ(QFontInfo(label.font()).family(), "Noto Sans CJK SC");
    EXPECT_EQ(QApplication::font().pointSizeF(), before.pointSizeF()); // size unchanged
    QApplication::setFont(before);
}

} // namespace
