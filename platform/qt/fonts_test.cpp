#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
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

} // namespace
