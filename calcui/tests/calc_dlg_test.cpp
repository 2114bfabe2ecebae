// The window itself: skin, outline, buttons, the message path, mouse and keyboard, quitting.
#include "calcui/button_layout.h"
#include "calcui/calc_dlg.h"
#include "calcui/grid_button.h"
#include "calcui/logic/window_messages.h"
#include "calcui/skin_region.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

using CalcDlgTest = testing::WindowTest;

TEST_F(CalcDlgTest, WindowIsTheBackgroundCutToItsOutline) {
    const QImage& back = dlg.Background();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(dlg.size(), back.size());
    // The mask must equal the region built from the background's own window outline, so any change
    // to the outline rule or the skin bitmap shows up here.
    EXPECT_EQ(dlg.mask(), RegionFromColumns(WindowOutlineColumns(back)));
    // The skin's rounded corners fall outside, its middle and edges inside.
    EXPECT_FALSE(dlg.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(dlg.mask().contains(QPoint(back.width() - 1, back.height() - 1)));
    // A point inside at the top middle and the bottom middle means both scans keep the edge rows
    // of that column.
    EXPECT_TRUE(dlg.mask().contains(QPoint(back.width() / 2, 0)));
    EXPECT_TRUE(dlg.mask().contains(QPoint(back.width() / 2, back.height() - 1)));
    EXPECT_TRUE(dlg.mask().contains(QPoint(back.width() / 2, back.height() / 2)));
}

TEST_F(CalcDlgTest, ButtonsWearTheirFacesAtTheirPlaces) {
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        CGridButton* button = dlg.Button(i);
        ASSERT_NE(button, nullptr);
        const PixelRect r = ButtonRect(i);
        // The generated face has the size the layout planned for.
        EXPECT_EQ(button->geometry(), QRect(r.left, r.top, r.Width(), r.Height())) << i;
        EXPECT_FALSE(button->mask().isEmpty()) << i;
        // The mask is recomputed from the face the button shows now, using the button rule that
        // drops white pixels at both ends.
        EXPECT_EQ(button->mask(), RegionFromColumns(ButtonOutlineColumns(button->CurrentFace())))
            << i;
        const FaceStyle& style = FaceStyleByNumber(ButtonLayout(i).style);
        if (style.kind == FaceKind::Key) { // rounded keys: the corner pixel is cut away
            EXPECT_FALSE(button->mask().contains(QPoint(0, 0))) << i;
        }
    }
    // Out-of-range indexes give nullptr here, unlike ButtonLayout, which clamps them.
    EXPECT_EQ(dlg.Button(-1), nullptr);
    EXPECT_EQ(dlg.Button(calcui::kButtonCount), nullptr);
}

TEST_F(CalcDlgTest, CursorIsTheHandOnlyOverButtonsThatTakeTheMouse) {
    // WA_SetCursor is set only when a widget has a cursor of its own, so its absence means the
    // inherited arrow.
    EXPECT_FALSE(dlg.testAttribute(Qt::WA_SetCursor)); // the arrow over the background
    EXPECT_EQ(dlg.Button(13)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dlg.Button(50)->cursor().shape(), Qt::PointingHandCursor); // unavailable, flag on
    EXPECT_FALSE(dlg.Button(104)->testAttribute(Qt::WA_SetCursor));      // price: flag off
    DoubleClick(calcui::kPriceLock);                                     // unlocked
    EXPECT_EQ(dlg.Button(104)->cursor().shape(), Qt::PointingHandCursor);
    DoubleClick(calcui::kPriceLock); // locked again
    EXPECT_FALSE(dlg.Button(104)->testAttribute(Qt::WA_SetCursor));
}

TEST_F(CalcDlgTest, ClicksReachTheWindowThroughTheOneMessagePath) {
    // One click gives two messages: Select for the button, then RefreshTooltips with the same
    // index.
    ClickButton(14);
    EXPECT_EQ(dlg.Model().State(14), ButtonState::Pressed);
    EXPECT_EQ(dlg.Button(14)->State(), ButtonState::Pressed);
    EXPECT_EQ(Received(calcui::WindowMessage::Select),
              (std::vector<GridMessage>{{calcui::WindowMessage::Select, 14}}));
    EXPECT_EQ(Received(calcui::WindowMessage::RefreshTooltips),
              (std::vector<GridMessage>{{calcui::WindowMessage::RefreshTooltips, 14}}));
    // A second click on the pressed choice sends Deselect instead of Select.
    ClickButton(14);
    EXPECT_EQ(Received(calcui::WindowMessage::Deselect),
              (std::vector<GridMessage>{{calcui::WindowMessage::Deselect, 14}}));
    ClickButton(50); // unavailable: nothing
    // The count stays at one, so the click on the unavailable button 50 added no Select.
    EXPECT_EQ(Received(calcui::WindowMessage::Select).size(), 1u);
}

TEST_F(CalcDlgTest, DoubleClicksFollowTheButtonClass) {
    // A locked price button does not answer; the lock answers while unavailable.
    DoubleClick(102);
    // This first double click on the lock unlocks the prices, which is why the later double click
    // leaves them locked again.
    DoubleClick(111);
    OpenPagesInput();
    received.clear();
    SystemDoubleClick(4);
    SystemDoubleClick(10);
    // A system double click on digit 4 counts as two presses and gives two Selects, while on
    // confirm key 10 it gives one.
    EXPECT_EQ(Received(calcui::WindowMessage::Select),
              (std::vector<GridMessage>{{calcui::WindowMessage::Select, 4},
                                        {calcui::WindowMessage::Select, 4},
                                        {calcui::WindowMessage::Select, 10}}));
    EXPECT_EQ(dlg.Model().Numbers().pagesMulti, 44); // confirmed once: 44 is a multiple of 4
    received.clear();
    DoubleClick(111);
    EXPECT_EQ(Received(calcui::WindowMessage::ToggleLock),
              (std::vector<GridMessage>{{calcui::WindowMessage::ToggleLock, 111}}));
    EXPECT_TRUE(dlg.Model().PricesLocked());
}

TEST_F(CalcDlgTest, CardManagerButtonOpensOnRelease) {
    CGridButton* cards = dlg.Button(calcui::kCardManager);
    // A press alone sends nothing; the card manager opens only on a release inside the button.
    QTest::mousePress(cards, Qt::LeftButton, {}, cards->rect().center());
    EXPECT_TRUE(Received(calcui::WindowMessage::OpenCardManager).empty());
    QTest::mouseRelease(cards, Qt::LeftButton, {}, cards->rect().center());
    EXPECT_EQ(Received(calcui::WindowMessage::OpenCardManager).size(), 1u);
    EXPECT_EQ(dlg.Model().State(calcui::kCardManager), ButtonState::Pressed);
    EXPECT_EQ(dlg.Button(calcui::kCardManager)->State(), ButtonState::Pressed);
    // Released outside the button: nothing.
    QTest::mousePress(cards, Qt::LeftButton, {}, cards->rect().center());
    // The point (-30, -30) lies outside the button's rect, so this release does not count as a
    // click.
    QTest::mouseRelease(cards, Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_EQ(Received(calcui::WindowMessage::OpenCardManager).size(), 1u);
}

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int button;
};

TEST_F(CalcDlgTest, KeyboardKeysActAsTheKeypad) {
    const KeyCase cases[] = {
        {Qt::Key_0, Qt::NoModifier, 0},          {Qt::Key_7, Qt::NoModifier, 7},
        {Qt::Key_3, Qt::KeypadModifier, 3},      {Qt::Key_9, Qt::KeypadModifier, 9},
        {Qt::Key_Backspace, Qt::NoModifier, 11}, {Qt::Key_Return, Qt::NoModifier, 10},
        {Qt::Key_Enter, Qt::KeypadModifier, 10},
    };
    // Unavailable keys ignore the keyboard.
    for (const KeyCase& c : cases)
        PressKey(c.key, c.modifiers);
    // Before the pages input is opened the keypad buttons are unavailable, so none of the seven
    // presses may give a Select.
    EXPECT_TRUE(Received(calcui::WindowMessage::Select).empty());

    for (const KeyCase& c : cases) {
        OpenPagesInput(); // keys offered, whatever the key before did
        received.clear();
        PressKey(c.key, c.modifiers);
        // Each key maps to exactly one button: a digit goes to the same digit with or without
        // KeypadModifier, Backspace to 11, and Return and keypad Enter to 10.
        EXPECT_EQ(Received(calcui::WindowMessage::Select),
                  (std::vector<GridMessage>{{calcui::WindowMessage::Select, c.button}}))
            << c.key;
        // 确定 on an empty buffer is refused, which offers every key again.
        if (c.button != calcui::kConfirmKey) {
            EXPECT_EQ(dlg.Model().State(c.button), ButtonState::Pressed) << c.key;
        }
    }
    OpenPagesInput();
    // Holding a key down types it once.
    received.clear();
    PressKey(Qt::Key_5);
    // The auto-repeated press is ignored, so holding 5 gives one Select.
    PressKey(Qt::Key_5, Qt::NoModifier, /*autoRepeat=*/true);
    EXPECT_EQ(Received(calcui::WindowMessage::Select).size(), 1u);
}

TEST_F(CalcDlgTest, EnterAloneNeitherClosesNorConfirms) {
    QSignalSpy closed(&dlg, &CCalcDlg::Closed);
    // Outside input mode, Return and Enter reach no button, raise no message box and do not close
    // the dialog.
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(closed.count(), 0);
}

enum class QuitVia { Escape, SystemClose, CloseButton };

struct QuitCase {
    QuitVia via;
    MessageAnswer answer;
};

TEST_F(CalcDlgTest, QuitAsksOnceAndOnlyOkCloses) {
    const QuitCase cases[] = {
        {QuitVia::Escape, MessageAnswer::Cancel},
        {QuitVia::SystemClose, MessageAnswer::Cancel},
        {QuitVia::CloseButton, MessageAnswer::Cancel},
        {QuitVia::Escape, MessageAnswer::Ok},
        {QuitVia::SystemClose, MessageAnswer::Ok},
        {QuitVia::CloseButton, MessageAnswer::Ok},
    };
    for (const QuitCase& c : cases) {
        // The trace tags each case with via × 10 plus the answer's int value.
        SCOPED_TRACE(static_cast<int>(c.via) * 10 + static_cast<int>(c.answer));
        // Each case builds a window of its own, so a window closed by an earlier case is not
        // reused.
        CCalcDlg window;
        ASSERT_EQ(window.Create({ProgramFolder(), "Varokin", "test", root}).status,
                  CreateStatus::Ok);
        window.show();
        window.MakeReady();
        CGridButton* hardcover = window.Button(13); // a choice that must survive Cancel
        QTest::mouseClick(hardcover, Qt::LeftButton, {}, hardcover->rect().center());
        QSignalSpy closed(&window, &CCalcDlg::Closed);
        recorder.Clear();
        // The queued answer is what the recorder returns to the confirmation box that the quit
        // raises.
        recorder.QueueAnswer(c.answer);

        switch (c.via) {
        case QuitVia::Escape: {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&window, &escape);
            break;
        }
        case QuitVia::SystemClose:
            window.close();
            break;
        case QuitVia::CloseButton: {
            CGridButton* close = window.Button(calcui::kClose);
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
            break;
        }
        }

        // Each of the three paths raises exactly one box.
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, "确定退出Varokin吗？");
        EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(recorder.Messages()[0].buttons, MessageButtons::OkCancel);
        const bool quit = c.answer == MessageAnswer::Ok;
        EXPECT_EQ(window.isVisible(), !quit);
        EXPECT_EQ(closed.count(), quit ? 1 : 0);
        // Choice 13 survives both answers and 16 stays Available, so quitting neither advances nor
        // resets the choices.
        EXPECT_EQ(window.Model().State(13), ButtonState::Pressed);
        EXPECT_EQ(window.Model().State(16), ButtonState::Available);
    }
}

TEST_F(CalcDlgTest, MinimiseButtonMinimises) {
    CGridButton* minimise = dlg.Button(calcui::kMinimize);
    QTest::mouseClick(minimise, Qt::LeftButton, {}, minimise->rect().center());
    // The minimise button acts at once, with no confirmation box.
    EXPECT_TRUE(dlg.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(CalcDlgTest, EveryMessageIsAnnouncedBeforeItIsHandled) {
    // The model has not handled the click yet when the message is announced.
    std::vector<ButtonState> stateWhenAnnounced;
    // The slot reads the model while MessageReceived is being emitted; its first reading must
    // still show 12 as Available.
    QObject::connect(&dlg, &CCalcDlg::MessageReceived, [this, &stateWhenAnnounced] {
        stateWhenAnnounced.push_back(dlg.Model().State(12));
    });
    ClickButton(12);
    ClickButton(calcui::kMinimize);
    // A window button such as minimise sends WindowButton instead of Select, still followed by
    // RefreshTooltips with its index.
    const std::vector<GridMessage> expected = {
        {calcui::WindowMessage::Select, 12},
        {calcui::WindowMessage::RefreshTooltips, 12},
        {calcui::WindowMessage::WindowButton, calcui::kMinimize},
        {calcui::WindowMessage::RefreshTooltips, calcui::kMinimize}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(stateWhenAnnounced.front(), ButtonState::Available);
    EXPECT_EQ(dlg.Model().State(12), ButtonState::Pressed);
}

// Another window reports its closing through Receive, as a message of the window's own.
TEST_F(CalcDlgTest, OtherWindowsReportTheirClosingThroughReceive) {
    struct Case {
        int button;
        calcui::WindowMessage closed;
    };
    // The history viewer's closing is tested with the real window (quote_windows_test.cpp).
    const Case cases[] = {
        {calcui::kCardManager, calcui::WindowMessage::CardManagerClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CGridButton* button = dlg.Button(c.button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_EQ(dlg.Model().State(c.button), ButtonState::Pressed);
        received.clear();
        // Receive with CardManagerClosed returns the card-manager button to Available and is
        // itself announced with argument 0.
        dlg.Receive(c.closed);
        EXPECT_EQ(received, (std::vector<GridMessage>{{c.closed, 0}}));
        EXPECT_EQ(dlg.Model().State(c.button), ButtonState::Available);
        EXPECT_EQ(button->State(), ButtonState::Available); // repainted
    }
    // Through the sink the window hands its own dialogs, the same.
    dlg.MessageSink().Send({calcui::WindowMessage::CardManagerClosed, 0});
    EXPECT_EQ(received.back(), (GridMessage{calcui::WindowMessage::CardManagerClosed, 0}));
}

TEST_F(CalcDlgTest, DraggingTheBackgroundMovesTheWindow) {
    dlg.move(100, 80);
    const QPoint start = dlg.pos();
    // The grip point (20, 420) must hit no child widget and must lie inside the mask, which the
    // two ASSERTs check before the drag.
    const QPoint grip(20, 420); // body, left of the single-sheet column
    ASSERT_EQ(dlg.childAt(grip), nullptr);
    ASSERT_TRUE(dlg.mask().contains(grip));
    const QPoint global = dlg.mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, grip, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&dlg, &press);
    const QPoint to = global + QPoint(35, 25);
    QMouseEvent move(QEvent::MouseMove, dlg.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dlg, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, dlg.mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &release);
    // The window moves by exactly the (35, 25) the mouse moved in global coordinates.
    EXPECT_EQ(dlg.pos(), start + QPoint(35, 25));
}

TEST_F(CalcDlgTest, PressOnAButtonDoesNotMoveTheWindow) {
    dlg.move(100, 80);
    CGridButton* button = dlg.Button(50); // unavailable: ignores the click, still no drag
    // The press goes to the button and not to the dialog, so no drag starts and the later move
    // leaves the window at (100, 80).
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    const QPoint to = dlg.mapToGlobal(button->geometry().center()) + QPoint(40, 40);
    QMouseEvent move(QEvent::MouseMove, dlg.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dlg, &move);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(dlg.pos(), QPoint(100, 80));
}

TEST_F(CalcDlgTest, TraditionalScriptRecaptionsTheButtons) {
    EXPECT_EQ(dlg.Button(15)->Caption(), QStringLiteral("单  张"));
    // Switching the script re-captions the existing buttons in place, and switching back restores
    // the simplified text.
    dlg.SetScript(UiScript::Traditional);
    EXPECT_EQ(dlg.Button(15)->Caption(), QStringLiteral("單  張"));
    EXPECT_EQ(dlg.Button(99)->Caption(), QStringLiteral("報價單"));
    dlg.SetScript(UiScript::Simplified);
    EXPECT_EQ(dlg.Button(99)->Caption(), QStringLiteral("报价单"));
}

// Not a check: leaves a picture of the freshly started window for a person to look at.
TEST_F(CalcDlgTest, SavesScreenshotOfTheStart) {
    // The picture goes into a screenshots folder under the build directory that VAROKIN_BUILD_DIR
    // names; mkpath creates the folder if it is missing.
    const QString folder = QStringLiteral(VAROKIN_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + "/calculator-start.png"));
}

} // namespace
} // namespace varokin
