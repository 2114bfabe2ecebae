/*
 * Drives the first-run tip dialog and the help page opener on live widgets. Each test gets a
 * temporary data root, a shown parent window and a sink that records window messages. It shows the
 * tip through ShowFirstRunTipIfWanted, acts on it with the mouse, keys or direct calls, then
 * checks the settings file, the sink, the MessageRecorder and pixels grabbed from the dialog. The
 * tip is held in a QPointer, so its own deferred deletion on close can be observed once the posted
 * deletes are flushed. Browser launching is replaced by Qt URL handlers or by an empty PATH.
 */
#include "calcui/logic/window_messages.h"
#include "calcui/tip/first_run_tip.h"
#include "calcui/tip/help_open.h"
#include "calcui/tip/help_page.h"
#include "calcui/tip/tip_dlg.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/messages.h"
#include "platform/testing/write_faults.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin {
namespace {

namespace fs = std::filesystem;

// Keeps every message the tip sends, in order, so tests can compare the whole sequence.
struct RecordingSink : GridMessageSink {
    void Send(const GridMessage& message) override { messages.push_back(message); }
    std::vector<GridMessage> messages;
};

// The widget tests run from bin/, where the build generated res/clew.bmp.
class TipDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk-tip-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The tip reads and writes below this temporary root as profile "shop". The program folder
        // stays the real one, so the picture under res/ is found.
        options.dataRoot = root;
        options.profileName = "shop";
        options.programFolder = ProgramFolder();
        options.sink = &sink;
        // A fixed, shown parent gives the centring test a known frame to measure against.
        window.setGeometry(100, 80, 1000, 700);
        window.show();
    }
    void TearDown() override {
        // A tip still open at the end is destroyed here. One that already deleted itself leaves
        // the QPointer null, and delete on null does nothing.
        delete tip.data();
        fs::remove_all(root);
    }

    fs::path SettingsFile() const { return root / "userinfo" / "shop.ini"; }

    // Runs the deletion the tip asked for when it closed.
    static void FlushDeletes() {
        // Deferred deletes run only when the event loop processes them. Sending them here lets the
        // QPointer turn null without spinning the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Tick(bool ticked) {
        // A click toggles the box, so the test clicks only when the state differs. The point, 8
        // pixels in at mid height, lands inside the box's own area.
        if (tip->NeverAgainBox()->isChecked() != ticked)
            QTest::mouseClick(tip->NeverAgainBox(), Qt::LeftButton, {},
                              QPoint(8, tip->NeverAgainBox()->height() / 2));
        ASSERT_EQ(tip->NeverAgainBox()->isChecked(), ticked);
    }

    void ClickClose() { QTest::mouseClick(tip->CloseButton(), Qt::LeftButton); }

    // Grabs the dialog as rendered, so checks see what is painted, not just the stored picture.
    QColor PixelAt(QPoint p) { return tip->grab().toImage().pixelColor(p); }

    fs::path root;
    TipOptions options;
    RecordingSink sink;
    MessageRecorder recorder;
    QWidget window;
    QPointer<CTipDlg> tip;
};

TEST_F(TipDlgTest, ShownOncePerStartUntilTheBoxIsTicked) {
    // First start: shown, modeless, closed with the box unticked.
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_FALSE(tip->isModal());
    EXPECT_FALSE(tip->NeverAgainBox()->isChecked());
    // Offered again while it is open: the same tip, not a second one.
    EXPECT_EQ(ShowFirstRunTipIfWanted(&window, options), tip.data());
    EXPECT_EQ(window.findChildren<CTipDlg*>().size(), 1);
    ClickClose();
    FlushDeletes();
    EXPECT_FALSE(tip) << "the modeless tip deletes itself when closed";
    EXPECT_FALSE(fs::exists(root / "userinfo"));
    EXPECT_EQ(sink.messages,
              (std::vector<GridMessage>{{calcui::WindowMessage::FirstRunTipChoice, 0}}));

    // Second start: shown again; ticked this time.
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    Tick(true);
    ClickClose();
    FlushDeletes();
    EXPECT_EQ(IniFile::Load(SettingsFile()).Value("UserClew", "UserClew"), "1");
    // back() is used because the sink still holds the 0 from the first start; the ticked close
    // adds a 1 after it.
    EXPECT_EQ(sink.messages.back(), (GridMessage{calcui::WindowMessage::FirstRunTipChoice, 1}));
    EXPECT_TRUE(recorder.Messages().empty());

    // Third start: not shown.
    EXPECT_EQ(ShowFirstRunTipIfWanted(&window, options), nullptr);
    EXPECT_TRUE(window.findChildren<CTipDlg*>().empty());
}

// However the operator closes the tip, the ticked box is stored exactly once.
TEST_F(TipDlgTest, EveryWayOfClosingStoresTheChoice) {
    struct Way {
        const char* name;
        std::function<void(CTipDlg&)> close;
    };
    const Way ways[] = {
        {"button", [](CTipDlg& t) { QTest::mouseClick(t.CloseButton(), Qt::LeftButton); }},
        {"escape", [](CTipDlg& t) { QTest::keyClick(&t, Qt::Key_Escape); }},
        {"title bar", [](CTipDlg& t) { t.close(); }},
        {"enter", [](CTipDlg& t) { QTest::keyClick(&t, Qt::Key_Return); }},
    };
    for (const Way& way : ways) {
        // Each way starts with no settings folder and an empty sink. Otherwise the flag stored by
        // the previous way would keep the tip from showing.
        fs::remove_all(root / "userinfo");
        sink.messages.clear();
        tip = ShowFirstRunTipIfWanted(&window, options);
        ASSERT_TRUE(tip) << way.name;
        Tick(true);
        way.close(*tip);
        FlushDeletes();
        EXPECT_FALSE(tip) << way.name;
        EXPECT_FALSE(IsFirstRunTipWanted(SettingsFile())) << way.name;
        // A single element shows the choice was sent exactly once for this way of closing.
        EXPECT_EQ(sink.messages,
                  (std::vector<GridMessage>{{calcui::WindowMessage::FirstRunTipChoice, 1}}))
            << way.name;
    }
}

TEST_F(TipDlgTest, CentredOverTheCalculatorWindow) {
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    // Frame geometries include the window decoration, so both centres are compared as placed on
    // screen. Up to 2 pixels allow for rounding when odd sizes are halved.
    const QPoint offset = tip->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST_F(TipDlgTest, SizedToThePictureWithTheSimplifiedTexts) {
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    ASSERT_FALSE(tip->Picture().isNull()) << "res/clew.bmp missing below " << ProgramFolder();
    EXPECT_EQ(tip->size(), tip->Picture().size());
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("温馨提示"));
    EXPECT_EQ(tip->TextLabel()->text().remove(QLatin1Char('\n')),
              QStringLiteral("尊敬的用户，正式使用“Varokin”前，请先根据贵公司价格体系“设置单价”。"
                             "本系统初始单价只具参考价值。"));
    EXPECT_EQ(tip->NeverAgainBox()->text(), QStringLiteral("以后不再弹出该提示窗口"));
    EXPECT_EQ(tip->CloseButton()->text(), QStringLiteral("关闭"));
    EXPECT_EQ(tip->TextLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Everything of the tip stays inside it.
    for (QWidget* child :
         {static_cast<QWidget*>(tip->TextLabel()), static_cast<QWidget*>(tip->NeverAgainBox()),
          static_cast<QWidget*>(tip->CloseButton())})
        EXPECT_TRUE(tip->rect().contains(child->geometry())) << child->metaObject()->className();
}

// The text is set as Chinese is: every line fits, no line starts with closing punctuation or
// ends with an opening quote, and "Varokin" is never split.
TEST_F(TipDlgTest, TextLinesFollowChineseLineBreaking) {
    for (UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        options.script = script;
        // Built directly and never shown: only the label's text, font and size are measured, and
        // deleting it at the end of the pass frees the way for the next script.
        tip = new CTipDlg(options, &window);
        const QLabel* label = tip->TextLabel();
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 3);
        for (const QString& line : lines) {
            ASSERT_FALSE(line.isEmpty());
            // Each line's advance must fit the label's width, so the breaks are the text's own and
            // not the label's wrapping.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width())
                << line.toStdString();
            // front() and back() are only reached on non-empty lines, because the assertion above
            // stops the test first.
            EXPECT_FALSE(QStringLiteral("，。、”）").contains(line.front())) << line.toStdString();
            EXPECT_FALSE(QStringLiteral("“（").contains(line.back())) << line.toStdString();
        }
        EXPECT_TRUE(label->text().contains(QStringLiteral("Varokin")));
        // The lines together take the label's height at most.
        EXPECT_LE(label->fontMetrics().lineSpacing() * lines.size(), label->height());
        delete tip.data();
    }
}

TEST_F(TipDlgTest, TraditionalScript) {
    options.script = UiScript::Traditional;
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("溫馨提示"));
    EXPECT_EQ(tip->NeverAgainBox()->text(), QStringLiteral("以後不再彈出該提示窗口"));
    EXPECT_EQ(tip->CloseButton()->text(), QStringLiteral("關閉"));
    const QString text = tip->TextLabel()->text().remove(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("尊敬的用戶"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("“設置單價”"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("“Varokin”"))) << text.toStdString();

    // Switching while the tip is open re-captions it.
    tip->SetScript(UiScript::Simplified);
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("温馨提示"));
    EXPECT_EQ(tip->CloseButton()->text(), QStringLiteral("关闭"));
}

TEST_F(TipDlgTest, TheFrameBlinksRedEvery700Milliseconds) {
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    ASSERT_FALSE(tip->Picture().isNull());
    EXPECT_TRUE(tip->BlinkTimer().isActive());
    EXPECT_EQ(tip->BlinkTimer().interval(), 700);

    const QColor red(245, 0, 0);
    // Screen points are taken from the grabbed dialog. Subtracting the picture's origin maps them
    // into picture coordinates for comparison.
    const QPoint origin = CTipDlg::kPictureOrigin;
    // On the four edges of (106, 104)-(255, 182), and one point inside that never changes.
    const QPoint edges[] = {{106, 140}, {254, 140}, {180, 104}, {180, 181}};
    const QPoint inside(180, 140);
    const auto picture = [&](QPoint p) { return tip->Picture().pixelColor(p - origin); };

    // Before any Blink, the edges show the picture's own pixels.
    EXPECT_FALSE(tip->HighlightShown());
    for (QPoint p : edges)
        EXPECT_EQ(PixelAt(p), picture(p)) << p.x() << "," << p.y();

    // Each Blink toggles the highlight. The first paints all four edges red and leaves the inside
    // untouched; the second restores the picture.
    tip->Blink();
    EXPECT_TRUE(tip->HighlightShown());
    for (QPoint p : edges)
        EXPECT_EQ(PixelAt(p), red) << p.x() << "," << p.y();
    EXPECT_EQ(PixelAt(inside), picture(inside));

    tip->Blink();
    EXPECT_FALSE(tip->HighlightShown());
    for (QPoint p : edges)
        EXPECT_EQ(PixelAt(p), picture(p)) << p.x() << "," << p.y();

    // And the timer itself drives it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip->HighlightShown(); }, 1500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->HighlightShown(); }, 1500));
}

TEST_F(TipDlgTest, FailedWriteIsToldAndTheTipStillCloses) {
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    Tick(true);
    {
        // The write fails only inside this scope, so closing here makes the store fail while the
        // tip still closes.
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotCreateFolder);
        ClickClose();
    }
    FlushDeletes();
    EXPECT_FALSE(tip);
    // Exactly one exclamation message naming the folder failure is shown. The flag stays unset, so
    // the tip comes back at the next start.
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(recorder.Messages()[0].text.find("无法创建文件夹"), std::string::npos);
    EXPECT_TRUE(IsFirstRunTipWanted(SettingsFile()));
}

TEST_F(TipDlgTest, WithoutThePictureTheTipStillSpeaks) {
    // The temporary root has no res folder, so the picture does not load and the fallback size
    // applies.
    options.programFolder = root; // no res/ here
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->Picture().isNull());
    EXPECT_EQ(tip->size(), CTipDlg::kFallbackSize);
    EXPECT_FALSE(tip->TextLabel()->text().isEmpty());
}

TEST_F(TipDlgTest, SavesScreenshots) {
    // VAROKIN_BUILD_DIR must expand to a string literal, since it is joined to the suffix by
    // literal concatenation.
    const QString folder = QStringLiteral(VAROKIN_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    tip = ShowFirstRunTipIfWanted(&window, options);
    ASSERT_TRUE(tip);
    // The tip is blinked first, so the saved image shows the red frame.
    tip->Blink();
    EXPECT_TRUE(tip->grab().save(folder + "/first-run-tip.png"));
    tip->SetScript(UiScript::Traditional);
    EXPECT_TRUE(tip->grab().save(folder + "/first-run-tip-traditional.png"));
}

// The web buttons hand the address to the desktop; a handler stands in for the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Named as the slot in setUrlHandler. QDesktopServices calls it for the handled schemes
    // instead of starting a browser.
    void Open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

TEST_F(TipDlgTest, HelpPageOpensTheInstalledPageOrTheShopAddress) {
    UrlCatcher catcher;
    // Only file and https are caught; these are the two schemes the test opens.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    EXPECT_TRUE(OpenHelpPage(SettingsFile(), UiScript::Simplified, ProgramFolder()));
    ASSERT_EQ(catcher.opened.size(), 1u);
    const fs::path page = catcher.opened[0].toLocalFile().toStdString();
    // Compared with the normalised path, because FileUrl folds "." and ".." segments before
    // encoding.
    EXPECT_EQ(page, InstalledHelpPage(ProgramFolder()).lexically_normal());
    EXPECT_TRUE(fs::is_regular_file(page)) << "the build installs the help page beside the program";

    ASSERT_EQ(
        WritePrivateProfileString("Help", "Address", "https://shop.example/help", SettingsFile()),
        WriteStatus::Ok);
    EXPECT_TRUE(OpenHelpPage(SettingsFile(), UiScript::Simplified, ProgramFolder()));
    ASSERT_EQ(catcher.opened.size(), 2u);
    EXPECT_EQ(catcher.opened[1], QUrl("https://shop.example/help"));
    // Unset so that later tests in the same process do not reach this catcher.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_TRUE(recorder.Messages().empty());
}

// Without a browser the operator learns why and where the page is, to open it by hand.
TEST_F(TipDlgTest, WithoutABrowserTheMessageNamesThePage) {
    // No xdg-open on an empty PATH, no browser named in the environment.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldBrowser = std::getenv("BROWSER");
    const std::string savedBrowser = oldBrowser ? oldBrowser : "";
    // PATH points at the empty temporary root, so no opener program is found; BROWSER is removed
    // for the same reason.
    setenv("PATH", root.c_str(), 1);
    unsetenv("BROWSER");

    EXPECT_FALSE(OpenHelpPage(SettingsFile(), UiScript::Simplified, ProgramFolder()));
    ASSERT_EQ(
        WritePrivateProfileString("Help", "Address", "https://shop.example/help", SettingsFile()),
        WriteStatus::Ok);
    // The second call uses Traditional script and the shop address. Together the two calls cover
    // both scripts and both forms of page name.
    EXPECT_FALSE(OpenHelpPage(SettingsFile(), UiScript::Traditional, ProgramFolder()));

    // The environment is restored before the ASSERT below, so a failed assertion cannot leave PATH
    // empty for later tests.
    setenv("PATH", oldPath.c_str(), 1);
    if (oldBrowser)
        setenv("BROWSER", savedBrowser.c_str(), 1);
    // For a file: URL the message names a native path rather than the URL, so the expectation is
    // the absolute, normalised path.
    const std::string page =
        fs::absolute(InstalledHelpPage(ProgramFolder())).lexically_normal().string();
    ASSERT_EQ(recorder.Texts(),
              (std::vector<std::string>{
                  "没有可用的浏览器，无法打开帮助页面。请手动打开：\n" + page,
                  "沒有可用的瀏覽器，無法打開幫助頁面。請手動打開：\nhttps://shop.example/help"}));
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
}

} // namespace
} // namespace varokin

#include "tip_dlg_test.moc"
