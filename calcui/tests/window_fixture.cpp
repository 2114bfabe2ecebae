/*
 * Implements the WindowTest fixture. Each test gets a new data folder under the system temp
 * directory, a stored first-run tip choice, and a created, shown and readied CCalcDlg whose
 * MessageReceived signals are collected into received. The helpers drive the window only through
 * synthetic Qt mouse and key events. ClickButton is the building block for TypeNumber,
 * OpenPagesInput and PricePaperback, which replay fixed click sequences on the model's buttons.
 * TearDown deletes the folder.
 */
#include "window_fixture.h"

#include "calcui/logic/grid_buttons.h"
#include "calcui/tip/first_run_tip.h"
#include "calcui/tip/tip_dlg.h"
#include "platform/folders.h"
#include "settings/price_settings_dlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>
#include <unistd.h>

namespace varokin::testing {

std::filesystem::path DataRootForTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id plus the suite and test names keep parallel processes and separate tests out
    // of each other's folders.
    std::string name = "varokin-calcui-" + std::to_string(::getpid());
    if (info)
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    // Clears leftovers from any earlier run with the same name before the test starts.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

void WindowTest::SetUp() {
    root = DataRootForTest();
    const TipOptions tip{root, "test", ProgramFolder()};
    // A fatal assertion in SetUp makes gtest skip the test body, so a test never runs without the
    // tip file or the window.
    ASSERT_EQ(StoreFirstRunTipChoice(TipSettingsFile(tip), true), WriteStatus::Ok);
    const CreateResult created = dlg.Create({ProgramFolder(), "Varokin", "test", root});
    ASSERT_EQ(created.status, CreateStatus::Ok) << created.missingFile;
    dlg.show();
    dlg.MakeReady();
    // Connected after MakeReady, so received holds only messages caused by the test itself.
    QObject::connect(&dlg, &CCalcDlg::MessageReceived,
                     [this](const GridMessage& message) { received.push_back(message); });
}

void WindowTest::TearDown() {
    std::filesystem::remove_all(root);
}

std::vector<GridMessage> WindowTest::Received(calcui::WindowMessage message) const {
    std::vector<GridMessage> found;
    for (const GridMessage& m : received)
        if (m.message == message)
            found.push_back(m);
    return found;
}

void WindowTest::ClickButton(int index) {
    CGridButton* button = dlg.Button(index);
    ASSERT_NE(button, nullptr);
    // Clicks at the button's centre so both the press and the release land on its own area.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void WindowTest::ClickAll(std::initializer_list<int> buttons) {
    for (const int index : buttons)
        ClickButton(index);
}

void WindowTest::DoubleClick(int index) {
    CGridButton* button = dlg.Button(index);
    ASSERT_NE(button, nullptr);
    const QPoint at = button->rect().center();
    // A full click, then a double-click event, then a release, in the order the window system
    // delivers a real double-click.
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    QTest::mouseDClick(button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
}

void WindowTest::SystemDoubleClick(int index) {
    ASSERT_NE(dlg.windowHandle(), nullptr);
    // Sent to the window handle at the button's centre in dialog coordinates, so the event comes
    // in through the window rather than straight to the button.
    QTest::mouseDClick(dlg.windowHandle(), Qt::LeftButton, {},
                       dlg.Button(index)->geometry().center());
    QTest::qWait(QApplication::doubleClickInterval() + 50); // two gestures, not a triple click
}

void WindowTest::TypeNumber(std::string_view digits) {
    // For example, "64" clicks buttons 6 and 4, then the confirm key.
    for (const char digit : digits)
        ClickButton(digit - '0');
    ClickButton(calcui::kConfirmKey);
}

void WindowTest::PressKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    // The event carries no text and goes straight to the dialog; autoRepeat lets a test imitate a
    // held key.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&dlg, &press);
}

void WindowTest::OpenPagesInput() {
    const calcui::CalculatorModel& model = dlg.Model();
    // Runs the opening choices only when the first cover colour is not yet selected, so the helper
    // can be called again in the same test.
    if (!model.IsSelected(calcui::kFirstCoverColors))
        ClickAll({calcui::kPaperback, calcui::kFirstSizeStandard, calcui::kFirstFolio,
                  calcui::kDesign, calcui::kFirstCoverColors});
    // If the inner multi button is already pressed, this first click releases it, so the click
    // below selects it again and opens the pages input slot.
    if (model.IsSelected(calcui::kFirstInnerMulti))
        ClickButton(calcui::kFirstInnerMulti);
    ClickButton(calcui::kFirstInnerMulti);
    ASSERT_EQ(model.ActiveSlot(), calcui::InputSlot::PagesMulti);
}

void WindowTest::PricePaperback() {
    using namespace calcui;
    ClickAll({kPaperback, kFirstSizeStandard, kFirstFolio, kDesign, kPlates, kPrinting,
              kFirstCoverColors, kCoverGloss, kCoverPaperKey, kFirstPaperOrigin,
              kFirstPaperWeight + 7, kFirstPaperType, kFirstInnerMulti});
    TypeNumber("64");
    ClickAll({kSewnGlued, kInnerPaperKey, kFirstPaperOrigin + 1, kFirstPaperWeight + 3,
              kFirstPaperType + 2, kFirstPlateKind, kRunKey});
    // The run count 3000 is entered from the keyboard, so pricing also goes through the key path.
    for (const int key : {Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_Return})
        PressKey(key);
    ClickButton(kCalculate);
}

void WindowTest::WhenPriceSettingsShow(std::function<void(QWidget& dialog)> action) {
    // Returns after handing the first visible price settings dialog to action; only when none is
    // found does it record a non-fatal failure.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<settings::CPriceSettingsDlg*>(w);
                dialog && dialog->isVisible())
                return action(*dialog);
        ADD_FAILURE() << "no price settings dialog";
    });
}

} // namespace varokin::testing
