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
