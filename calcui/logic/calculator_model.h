// The calculator window's logic without the window: the grid's states and its guided state
// machine, the keypad, the job behind them, the result of the last calculation, the three display
// lines, the hint frame, the tooltips and the window's commands. CCalcDlg owns one model, feeds
// it the mouse, keyboard and message events, runs its two 1000 ms timers (CursorTick, HintTick)
// and draws what the views return. Everything shown comes back already in the interface script.
//
// The model shows nothing itself: every event returns a WindowRequest (window_request.h) that
// says what the window must do — show a message, ask a question or a file name, open a window.
// Answers come back through Answer and FileChosen, so a test reads the requests as values and
// answers them without a window.
#pragma once

#include "calcui/logic/click_rules.h"
#include "calcui/logic/grid_state.h"
#include "calcui/logic/hints.h"
#include "calcui/logic/job_from_grid.h"
#include "calcui/logic/keypad.h"
#include "calcui/logic/window_request.h"
#include "platform/messages.h"
#include "platform/script.h"
#include "pricing/jobspec.h"
#include "pricing/price_table.h"
#include "pricing/quote_result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::calcui {

// Settings page that the price button opens: 102 -> 1, 103 -> 2, 104 -> 5, 105 -> 7, 106 -> 15,
// 107 -> 14, 108 -> 17; 0 for any other button.
int PriceSettingsPage(int button);

struct CalculatorOptions {
    std::string profileName;        // the operator profile whose price file is read and written
    std::filesystem::path dataRoot; // root of userpar/; empty means varokin::DataRoot()
};

class CalculatorModel {
public:
    // The state at window creation: the grid of GridState(), prices locked, the built-in price
    // defaults, hint 101 current but not blinking, simplified script, every line empty.
    explicit CalculatorModel(CalculatorOptions options = {});

    // Window creation: SetDefaults, then LoadProfile of the options' profile. A price file that
    // exists but could not be used comes back as a message to show (the defaults stay in force).
    WindowRequest LoadPrices();
    // Ready for a first job: 12-15 and 101 available, hint 101 blinking.
    void MakeReady();

    // ---- Events ----------------------------------------------------------------------------
    // Every event returns what the window must do next (Kind::None for nothing); an event asks
    // for at most one thing.
    //
    // A custom window message (window_messages.h). Each one also makes the state change of the
    // click that sends it (Select: pressed, Deselect: available, 1132 / 1134 / 1137: 99 / 101 /
    // 100 pressed, 1142: 122 pressed when available), so the states here are complete whether
    // the window applied the click rules itself or not. 1140 needs nothing (Tooltip is always
    // current); 1131 and 1224 carry more than an integer and are not handled here.
    WindowRequest HandleMessage(WindowMessage message, int param = 0);
    // A mouse action on a grid button, by the grid's click rules (click_rules.h): the message the
    // button sends, handled as HandleMessage does.
    WindowRequest Mouse(int button, MouseAction action);
    // Left button down, double-click (it follows a Click in the same gesture) and left button
    // up: Mouse with that action.
    WindowRequest Click(int button) { return Mouse(button, MouseAction::Press); }
    WindowRequest DoubleClick(int button) { return Mouse(button, MouseAction::DoubleClick); }
    WindowRequest ButtonUp(int button) { return Mouse(button, MouseAction::Release); }
    // Keyboard 0-9, Backspace (11) and Enter (10): as a click on that key when it is available or
    // pressed; nullopt when ignored.
    std::optional<WindowRequest> KeyPress(int key);
    // The two events of the state machine (buttons 0..98; others are ignored).
    WindowRequest Select(int button);
    WindowRequest Deselect(int button);
    // The input cursor's 1000 ms tick; true when the input line changed.
    bool CursorTick();
    // The hint frame's 1000 ms tick; true when the frame must be redrawn.
    bool HintTick();

    // ---- Answers ---------------------------------------------------------------------------
    // The window's answer to an Ask request about question.
    WindowRequest Answer(Question question, MessageAnswer answer);
    // The file the operator chose for an AskFileName request about question; nullopt when he
    // cancelled.
    WindowRequest FileChosen(Question question, const std::optional<std::filesystem::path>& file);

    // ---- Commands --------------------------------------------------------------------------
    // Asks "清除屏幕显示内容!" (OK / Cancel). The answer OK returns the grid to the ready state
    // with empty lines and hint 101, keeping the job's values and the results; Cancel makes 100
    // available again.
    WindowRequest ClearScreen();
    // Locked: 102-111 unavailable and 102-110 deaf to the mouse. Unlocked: all available.
    void SetPricesLocked(bool locked);
    void ToggleLock();
    // 单价导入 / 单价导出: asks for a price file ("*.ini"). A file that cannot be read or written
    // is reported and the prices stay as they were.
    WindowRequest ImportPrices();
    WindowRequest ExportPrices();
    // The settings dialog closed. confirmed is the table the operator confirmed, already stored
    // in the profile's price file by the settings command; it prices the next job. nullopt when
    // he cancelled: the prices stay. In every case the prices are locked again.
    void PriceSettingsClosed(const std::optional<pricing::PriceTable>& confirmed);
    // The modal windows and the card manager closed: their button is available again.
    void QuoteSheetClosed();
    void HistoryClosed();
    void CardManagerClosed();
    // Switches the interface script; true when it changed, so the window redraws its labels,
    // every button and the message boxes' title.
    bool SetScript(UiScript script);

    // ---- Views -----------------------------------------------------------------------------
    const GridState& Grid() const { return m_grid; }
    ButtonState State(int button) const { return m_grid.State(button); }
    bool MouseEnabled(int button) const { return m_grid.MouseEnabled(button); }
    // True when the button is pressed.
    bool IsSelected(int button) const { return m_grid.IsSelected(button); }
    // Lowest pressed index of first..last, or -1.
    int FindSelected(int first, int last) const { return m_grid.FindSelected(first, last); }

    // The job behind the grid (choices from the pressed buttons, numbers as entered).
    pricing::JobSpec Job() const { return JobFromGrid(m_grid, m_numbers); }
    // The numbers and papers as entered, whether or not their choice is still pressed.
    const JobNumbers& Numbers() const { return m_numbers; }
    const pricing::QuoteResult& Result() const { return m_result; }
    const pricing::PriceTable& Prices() const { return m_prices; }
    InputSlot ActiveSlot() const { return m_keypad.ActiveSlot(); }
    const std::string& TypedDigits() const { return m_keypad.Digits(); }
    bool CursorBlinking() const { return m_cursorBlinking; }
    int CurrentHint() const { return m_hint.Current(); }
    bool HintBlinking() const { return m_hint.Blinking(); }
    bool HintHighlighted() const { return m_hint.Highlighted(); }
    int HintTicksLeft() const { return m_hint.TicksLeft(); }
    // Moves with every start of a hint, the same hint again included.
    int HintStarts() const { return m_hint.Starts(); }
    bool PricesLocked() const { return m_locked; }
    UiScript Script() const { return m_script; }

    // Shown texts, in the interface script.
    std::string JobLine() const { return Shown(m_jobLine); }
    // The job line cut into the display's rows (at most three).
    std::vector<std::string> JobRows() const;
    std::string InputLine() const { return Shown(m_inputLine); }
    std::string SummaryLine() const { return Shown(m_summaryLine); }
    // "双击解锁" while locked, "双击锁定" while unlocked.
    std::string LockLabel() const;
    // "设置单价", drawn before the lock label.
    std::string PriceLabel() const { return Shown("设置单价"); }
    // The column captions over the grid: "单张", "封面", "内页".
    std::vector<std::string> ColumnCaptions() const;
    std::string Tooltip(int button) const;
    // Any built-in text in the interface script.
    std::string Shown(std::string_view simplified) const {
        return ToUiScript(simplified, m_script);
    }

private:
    // Asks the window to show text (OK only) once the event is handled.
    void Tell(std::string_view text, MessageIcon icon);
    // The request the event left, for the event's caller; the model is ready for the next one.
    WindowRequest TakeRequest();
    void ClearScreenAnswered(bool ok);
    WindowRequest ImportPricesFrom(const std::filesystem::path& file);
    WindowRequest ExportPricesTo(const std::filesystem::path& file);
    std::filesystem::path DataRootPath() const;

    void StartHint(int hint) { m_hint.Start(hint); }
    void StartInput(InputSlot slot);
    void EndInput(InputSlot slot);
    void Refresh(int button); // job line, then summary line rebuilt or emptied
    std::string TotalText(bool fiveGroupsOnly) const;
    pricing::PaperChoice* TargetPaper();

    // select_transitions.cpp
    void SelectTransition(int button);
    void MakeFoliosAvailable();
    // deselect_transitions.cpp
    void DeselectTransition(int button);
    void ServiceReleased(int otherService);
    // keypad_input.cpp
    void KeyTransition(int key);
    void ConfirmNumber();
    void SlotFollowUp(InputSlot slot, std::int32_t value);
    void InnerPagesFollowUp();

    CalculatorOptions m_options;
    GridState m_grid;
    Keypad m_keypad;
    JobNumbers m_numbers;
    pricing::QuoteResult m_result;
    pricing::PriceTable m_prices;
    HintBlinker m_hint;
    UiScript m_script = UiScript::Simplified;
    bool m_locked = true;
    bool m_cursorBlinking = false;
    std::string m_jobLine;
    std::string m_inputLine;
    std::string m_summaryLine;
    WindowRequest m_request; // what the event being handled asks of the window
};

} // namespace varokin::calcui
