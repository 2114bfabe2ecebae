// The calculator window: the skinned, borderless main window with its 124 grid buttons. It
// draws and routes events; the meaning of the grid's messages belongs to the CalcLogic that is
// plugged in (see calc_logic.h).
#pragma once

#include "calcui/calc_logic.h"
#include "calcui/grid_input.h"
#include "calcui/grid_message.h"
#include "calcui/grid_model.h"
#include "platform/script.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace varokin {

class CGridButton;

// What the window is created from.
struct CalcDlgSetup {
    std::filesystem::path programFolder; // res/ is read below it
    std::string title = "Varokin";
    std::string profileName = "default"; // the operator profile (prices, tip flag)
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

    // Loads res/back.bmp, sizes the window to it at (0, 0), cuts the window's outline, and
    // creates the 124 buttons in their creation state. Call once.
    CreateResult Create(const CalcDlgSetup& setup);

    // Ready for a first job: product forms and 历史报价 available; offers the first-run tip.
    void MakeReady();

    // Asks "确定退出Varokin吗？" (OK / Cancel); OK closes the window. True when it closed.
    bool RequestQuit();

    // The logic that gives the grid messages their meaning; null (the default) records only.
    void SetLogic(CalcLogic* logic) { m_logic = logic; }

    // The buttons' states and mouse flags; changes repaint the buttons concerned.
    GridModel& Grid() { return m_grid; }
    const GridModel& Grid() const { return m_grid; }
    // Mouse and keyboard input of the grid, as the buttons and the keys use it.
    GridInput& Input() { return m_input; }
    // The window's one message path, for its own dialogs and the card manager as for the
    // buttons: every message is recorded, then handled.
    GridMessageSink& MessageSink() { return *this; }
    // Button index (0..123); null before Create or for another index.
    CGridButton* Button(int index) const;
    // What Create was given.
    const CalcDlgSetup& Setup() const { return m_setup; }

    // The last messages received through the grid's message path, oldest first (at most
    // kMessageHistory are kept).
    static constexpr std::size_t kMessageHistory = 1024;
    const std::deque<GridMessage>& ReceivedMessages() const { return m_received; }
    // Forgets the recorded messages (handling is not affected).
    void ClearReceivedMessages() { m_received.clear(); }

    // The interface script of every text the window shows; simplified at creation.
    UiScript Script() const { return m_script; }
    // Re-captions every button and redraws the labels; the same script again changes nothing.
    void SetScript(UiScript script);
    // text through ToUiScript in the window's script.
    QString Ui(std::string_view text) const;

    // The background bitmap as loaded (null before Create).
    const QImage& Background() const { return m_background; }

signals:
    // The window closed after the quit confirmation; the program ends.
    void Closed();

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
    void PaintLabels(class QPainter& painter) const;

    CalcDlgSetup m_setup;
    GridModel m_grid;
    GridInput m_input{m_grid, *this};
    CalcLogic* m_logic = nullptr;
    std::array<CGridButton*, calcui::kButtonCount> m_buttons{};
    QImage m_background;
    QPixmap m_backgroundCopy; // painted from; the memory copy of the background
    UiScript m_script = UiScript::Simplified;
    std::deque<GridMessage> m_received;
    bool m_quitConfirmed = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace varokin
