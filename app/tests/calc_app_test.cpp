/*
 * Tests the start-up of CCalcApp against the generated skin and a temporary data root. It covers
 * how login names become profile names, and what a successful start leaves in the window and in
 * the application-wide palette, font and translations. It also covers the two refusals: another
 * process holding the guard, and a missing skin. Each fixture test gets a guard name and a data
 * folder tagged with the process id. MessageRecorder collects the messages shown, so their text,
 * icon and buttons can be checked.
 */
#include "app/calc_app.h"
#include "platform/folders.h"
#include "platform/messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace varokin {
namespace {

struct LoginCase {
    const char* login;
    const char* profile;
};

TEST(ProfileNameTest, LoginNamesBecomeSafeFileNames) {
    // Ordinary names pass unchanged, and names with nothing usable left become "default". Path
    // parts, separators and spaces are removed, so "../etc" gives "etc" and "a b/c" gives "abc".
    const LoginCase cases[] = {
        {"alice", "alice"}, {"Bob.Smith-2", "Bob.Smith-2"},
        {"", "default"},    {"张三", "default"},
        {"../etc", "etc"},  {"a b/c", "abc"},
        {"...", "default"},
    };
    for (const LoginCase& c : cases)
        EXPECT_EQ(ProfileNameForLogin(c.login), c.profile) << c.login;
}

// A guard name of its own per test run, so a Varokin the developer has open never interferes.
std::string TestInstanceName(const char* what) {
    // The process id keeps concurrent test processes apart, e.g. "VarokinTest-twice-4711".
    return std::string("VarokinTest-") + what + "-" + std::to_string(::getpid());
}

class CalcAppTest : public ::testing::Test {
protected:
    // All tests of one process share this data root, so removing it keeps saved prices and the
    // tip's setting from carrying into the next test.
    void TearDown() override { std::filesystem::remove_all(m_dataRoot); }
    StartOptions Options(const char* what) {
        StartOptions options;
        options.instanceName = TestInstanceName(what);
        options.programFolder = ProgramFolder(); // the skin is generated into bin/res
        options.loginName = "operator-1";
        options.dataRoot = m_dataRoot; // prices and the tip's flag stay out of the real ones
        return options;
    }
    MessageRecorder recorder;

private:
    std::filesystem::path m_dataRoot =
        std::filesystem::temp_directory_path() / TestInstanceName("data");
};

TEST_F(CalcAppTest, StartUpShowsTheReadyCalculator) {
    const QPalette before = QApplication::palette();
    const QFont beforeFont = QApplication::font();
    CCalcApp app;
    ASSERT_TRUE(app.InitInstance(Options("start")));
    EXPECT_TRUE(recorder.Messages().empty());

    CCalcDlg& window = app.MainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Varokin"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // The frameless window takes exactly the size of its skin background.
    EXPECT_EQ(window.size(), window.Background().size());
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(app.GetProfileName(), "operator-1");
    // InitInstance reads the button colour before SetDialogColors changes the palette, so the
    // recorded value must equal the palette saved before the start.
    EXPECT_EQ(app.ButtonFaceColor(), before.color(QPalette::Button).rgb());

    // Standard widgets: one Chinese face in every locale, Qt's own buttons in Chinese.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Noto Sans CJK SC");
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Open)->text().startsWith(QStringLiteral("打开")));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    // Dialogs are white with black text from now on.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));

    // Ready: product forms and history available, the help links and the window buttons as
    // at creation.
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        // Every button index is checked, not only the available ones, so a button that is wrongly
        // enabled also fails.
        const bool available = (i >= 12 && i <= 15) || i == 101 || (i >= 112 && i <= 122);
        EXPECT_EQ(window.Model().State(i),
                  available ? calcui::ButtonState::Available : calcui::ButtonState::Unavailable)
            << i;
    }
    EXPECT_EQ(window.Model().CurrentHint(), 101);
    EXPECT_TRUE(window.HintTimer().isActive());
    // Ready offers the first-run tip (2024): a fresh profile sees it.
    EXPECT_NE(window.FirstRunTip(), nullptr);
    // Palette and font are application-wide, so restoring them keeps this start's changes out of
    // later tests.
    QApplication::setPalette(before);
    QApplication::setFont(beforeFont);
}

TEST_F(CalcAppTest, SecondCopyIsRefusedWhileAnotherProcessRuns) {
    const StartOptions options = Options("twice");
    QProcess holder;
    holder.start(QStringLiteral(VAROKIN_INSTANCE_HOLDER),
                 {QString::fromStdString(options.instanceName)});
    // Waiting for the helper's "held" line means the guard is already taken by another process, so
    // the refusal below cannot race the helper's own start.
    ASSERT_TRUE(holder.waitForStarted(5000));
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    {
        CCalcApp second;
        EXPECT_FALSE(second.InitInstance(options));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, "Varokin程序已经运行!");
        EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(recorder.Messages()[0].buttons, MessageButtons::Ok);
        EXPECT_FALSE(second.MainWindow().isVisible());
    }

    // Once the first copy has ended, the program starts normally.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(5000));
    recorder.Clear();
    CCalcApp again;
    EXPECT_TRUE(again.InitInstance(options));
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_TRUE(again.MainWindow().isVisible());
}

TEST_F(CalcAppTest, MissingSkinIsReportedAndEndsTheStart) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / TestInstanceName("noskin");
    std::filesystem::create_directories(empty);
    StartOptions options = Options("noskin");
    options.programFolder = empty;
    CCalcApp app;
    EXPECT_FALSE(app.InitInstance(options));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // The empty program folder has no skin, so the message must name the missing background file.
    EXPECT_NE(recorder.Messages()[0].text.find("back.bmp"), std::string::npos);
    EXPECT_FALSE(app.MainWindow().isVisible());
    std::filesystem::remove_all(empty);
}

} // namespace
} // namespace varokin
