#include "platform/qt/qt_translations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

namespace varokin {
namespace {

struct ButtonCase {
    QDialogButtonBox::StandardButton button;
    const char* simplified;
    const char* traditional;
};

// The standard buttons of Qt's own dialogs (file, print, message boxes) speak the script.
TEST(QtTranslations, StandardButtonsFollowTheScript) {
    const ButtonCase cases[] = {
        {QDialogButtonBox::Ok, "确定", "確定"},
        {QDialogButtonBox::Cancel, "取消", "取消"},
        {QDialogButtonBox::Open, "打开", "開啟"},
        {QDialogButtonBox::Save, "保存", "儲存"},
    };
    for (const UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        SCOPED_TRACE(QtTranslationName(script).toStdString());
        ASSERT_TRUE(InstallQtTranslations(script)) << "package qt6-translations-l10n missing";
        QDialogButtonBox box;
        for (const ButtonCase& c : cases) {
            const QString expected =
                QString::fromUtf8(script == UiScript::Simplified ? c.simplified : c.traditional);
            EXPECT_TRUE(box.addButton(c.button)->text().startsWith(expected))
                << box.button(c.button)->text().toStdString();
        }
    }
    // Dates in the file dialogs and the print dialogs' paper follow the script too, whatever
    // the user's locale; the C library's numbers stay as they were.
    const std::string numberBefore = std::to_string(0.5);
    for (const UiScript script : {UiScript::Traditional, UiScript::Simplified}) {
        ASSERT_TRUE(InstallQtTranslations(script));
        const QLocale locale;
        EXPECT_EQ(locale.language(), QLocale::Chinese);
        EXPECT_EQ(locale.script(), script == UiScript::Traditional ? QLocale::TraditionalHanScript
                                                                   : QLocale::SimplifiedHanScript);
        EXPECT_EQ(locale.monthName(12, QLocale::ShortFormat), QStringLiteral("12月"));
        EXPECT_EQ(locale.measurementSystem(), QLocale::MetricSystem);
    }
    EXPECT_EQ(std::to_string(0.5), numberBefore);
    // Switching back replaces the traditional texts rather than stacking on them.
    ASSERT_TRUE(InstallQtTranslations(UiScript::Simplified));
    QDialogButtonBox box(QDialogButtonBox::Open);
    EXPECT_TRUE(box.button(QDialogButtonBox::Open)->text().startsWith(QStringLiteral("打开")));
}

} // namespace
} // namespace varokin
