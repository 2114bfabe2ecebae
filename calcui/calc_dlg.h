// The calculator window: the skinned, borderless main window with its 124 grid buttons, the
// display, the blinking hint frame and the tooltips. It owns the calculator's logic
// (calcui::CalculatorModel), hands it every event, draws what the model holds and carries out
// what the model asks of it (dialogs, other windows, the browser, minimising, quitting).
//
// Pipeline of one click — the shape every window of the program follows:
//   1. CGridButton (mouse) or keyPressEvent (keyboard) -> GridInput, which turns the action
//      into a GridMessage {calcui::WindowMessage, param} by the click rules
//      (calcui/logic/click_rules.h);
//   2. GridInput -> CCalcDlg::Send, the window's one entry for messages (other windows and the
//      window's own dialogs come in through Receive and MessageSink);
//   3. Send -> CalculatorModel::HandleMessage: the model changes its state and returns a
//      calcui::WindowRequest, a value saying what the window must do.
//   Back: Perform carries the request out. Messages, questions and file names go through
//   platform/messages.h (calcui::RunDialogs), each answer straight back to the model; a window
//   to open goes to its own small Open... method (calc_dlg_commands.cpp). Then ShowModel
//   repaints what the model changed: button states, the display lines and labels
//   (DisplayPainter, LabelPainter) and the hint frame.
//   A test drives the same path by clicks and answers the dialogs with a MessageRecorder; it
//   sees every message through the MessageReceived signal.
#pragma once

#include "calcui/display_painter.h"
#include "calcui/grid_input.h"
#include "calcui/grid_message.h"
#include "calcui/label_painter.h"
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/window_messages.h"
#include "calcui/logic/window_request.h"
#include "platform/script.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace varokin {

class CGridButton;
class CScriptToggle;
class CTipDlg;

// What the window is created from.
struct CalcDlgSetup {
    std::filesystem::path programFolder; // res/ is read below it
    std::string title = "Varokin";
    std::string profileName = "default"; // the operator profile (prices, tip flag)
    std::filesystem::path dataRoot;      // root of userpar/ and userinfo/; empty = DataRoot()
};

enum class CreateStatus {
    Ok,
    MissingSkin, // a bitmap under res/ is missing or unreadable; nothing was shown
};

struct CreateResult {
    CreateStatus status = CreateStatus::Ok;
    std::filesystem::path missingFile; // set for MissingSkin
};

class CCalcDlg : public QWidget, private GridMessageSink {
    Q_OBJECT
public:
    // An empty borderless window; Create gives it its skin and buttons.
    explicit CCalcDlg(QWidget* parent = nullptr);
    ~CCalcDlg() override;

    // Loads res/back.bmp, sizes the window to it at (0, 0), cuts the window's outline, creates
    // the 124 buttons in their creation state, sets the prices to their defaults and loads the
    // profile's price file. Call once.
    CreateResult Create(const CalcDlgSetup& setup);

    // Ready for a first job: product forms and 历史报价 available, hint 101 blinking; offers the
    // first-run tip (message 2024).
    void MakeReady();

    // Asks "确定退出Varokin吗？" (OK / Cancel); OK closes the window. True when it closed.
    bool RequestQuit();

    // The calculator behind the window: grid states, job, result, display lines, hint.
    const calcui::CalculatorModel& Model() const { return m_model; }

    // Mouse and keyboard input of the grid, as the buttons and the keys use it.
    GridInput& Input() { return m_input; }
    // The window's one message path, for its own dialogs and controls as for the buttons: every
    // message is announced (MessageReceived), handled by the model, its request carried out,
    // then the window shows the outcome.
    GridMessageSink& MessageSink() { return *this; }
    // Button index (0..123); null before Create or for another index.
    CGridButton* Button(int index) const;
    // The 简 | 繁 switch on the title band; null before Create.
    CScriptToggle* ScriptSwitch() const { return m_scriptToggle; }
    // What Create was given.
    const CalcDlgSetup& Setup() const { return m_setup; }

    // The interface script of every text the window shows; simplified at creation.
    UiScript Script() const { return m_model.Script(); }
    // Sends message 2025: every label and button in the new script; the same script again
    // changes nothing.
    void SetScript(UiScript script);
    // text through ToUiScript in the window's script.
    QString Ui(std::string_view text) const;

    // The background bitmap as loaded (null before Create).
    const QImage& Background() const { return m_background; }
    // The display's lines as the window last painted them (kept in step with the model).
    const DisplayTexts& ShownDisplay() const { return m_shownDisplay; }
    // The pixels of the current hint's frame (orange while highlighted, background otherwise).
    const QRegion& HintFrame() const { return m_hintFrame; }
    // The two 1000 ms timers: the hint frame's blink and the input cursor's.
    const QTimer& HintTimer() const { return m_hintTimer; }
    const QTimer& CursorTimer() const { return m_cursorTimer; }

    // The timers' ticks, as they fire them.
    void OnHintTick();
    void OnCursorTick();

    // The first-run tip while it is open; null otherwise.
    CTipDlg* FirstRunTip() const;

public slots:
    // A message from another window, e.g. WindowMessage::QuoteSheetClosed (1135),
    // HistoryClosed (1136) or CardManagerClosed (1341) when that window closes: handled as a
    // message of the window's own.
    void Receive(calcui::WindowMessage message, int param = 0);

signals:
    // The window closed after the quit confirmation; the program ends.
    void Closed();
    // Every message on the message path, before it is handled.
    void MessageReceived(const calcui::GridMessage& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Send(const GridMessage& message) override;
    bool ConfirmQuit() const;

    // calc_dlg_view.cpp: brings buttons, display, labels, hint frame and timers in line with
    // the model after anything may have changed it.
    void ShowModel();
    void ShowButtons();
    void ShowScript();
    void ShowHint();
    void RefreshTooltips();
    DisplayTexts CurrentDisplay() const;
    LabelTexts CurrentLabels() const;

    // calc_dlg_commands.cpp: what the model asks of the window.
    void Perform(const calcui::WindowRequest& request);
    // 报价单 (99, message 1132): the quote sheet of the model's job and result. Today only the
    // button's state changes (the model pressed it); the quote sheet window reports
    // QuoteSheetClosed through Receive when it closes.
    void OpenQuoteSheet();
    // 历史报价 (101, message 1134): the history viewer. Today only the button's state changes;
    // the viewer reports HistoryClosed through Receive when it closes.
    void OpenHistoryViewer();
    // The card manager button (122, message 1142): the card manager. Today only the button's state
    // changes; the card manager reports CardManagerClosed through Receive when it closes.
    void OpenCardManager();
    void OpenPriceSettings(int group);
    void OpenHelpPage();
    void OfferFirstRunTip();
    std::filesystem::path DataRootPath() const;

    CalcDlgSetup m_setup;
    calcui::CalculatorModel m_model;
    GridInput m_input{m_model.Grid(), *this};
    std::array<CGridButton*, calcui::kButtonCount> m_buttons{};
    CScriptToggle* m_scriptToggle = nullptr;
    QImage m_background;
    QPixmap m_backgroundCopy; // painted from; the memory copy of the background
    DisplayPainter m_displayPainter;
    LabelPainter m_labelPainter;
    QPointer<CTipDlg> m_tip;

    // What the window shows now, to repaint only what the model changed.
    DisplayTexts m_shownDisplay;
    bool m_shownLocked = true;
    UiScript m_shownScript = UiScript::Simplified;
    int m_shownHintStarts = 0;
    QRegion m_hintFrame;
    bool m_hintShownHighlighted = false;
    QTimer m_hintTimer;
    QTimer m_cursorTimer;

    bool m_quitConfirmed = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace varokin
