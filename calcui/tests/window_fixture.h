// A calculator window for the widget tests: skin from bin/res, data in a folder of its own, the
// first-run tip already declined so that it stays out of the way, every message box recorded.
#pragma once

#include "calcui/calc_dlg.h"
#include "calcui/grid_button.h"
#include "platform/messages.h"

#include <QKeyEvent>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace varokin::testing {

// A fresh, empty data root for the running test; removed by the fixture.
std::filesystem::path DataRootForTest();

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages of one kind the window received since SetUp (or received.clear()), in order.
    std::vector<GridMessage> Received(calcui::WindowMessage message) const;

    // Mouse on a button, as the toolkit delivers it to the button.
    void ClickButton(int index);
    void ClickAll(std::initializer_list<int> buttons);
    // Press, release, double-click, release: the events of one double-click gesture.
    void DoubleClick(int index);
    // A double-click through the window system, which turns two quick clicks into one; waits
    // afterwards so that the next click starts a gesture of its own.
    void SystemDoubleClick(int index);
    // Clicks the digit keys of digits, then 确定.
    void TypeNumber(std::string_view digits);
    // A key press sent to the window.
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  bool autoRepeat = false);
    // Opens the inner pages' number (4+4) of a paperback, whatever was chosen before, so that
    // the keypad takes keys.
    void OpenPagesInput();
    // Prices the paperback of the worked example by clicks; the run typed on the keyboard.
    void PricePaperback();
    // Runs action on the price settings dialog as soon as it shows; reports a failure when
    // none shows by the time the event loop comes round.
    void WhenPriceSettingsShow(std::function<void(QWidget& dialog)> action);

    std::filesystem::path root;
    MessageRecorder recorder;
    CCalcDlg dlg;
    // Every message on the window's message path once it is ready, in order.
    std::vector<GridMessage> received;
};

} // namespace varokin::testing
