// The calculator window's picture: what it paints and how it keeps up with the model.
#include "calcui/calc_dlg.h"
#include "calcui/grid_button.h"
#include "calcui/hint_frame.h"
#include "calcui/script_toggle.h"
#include "calcui/tip/tip_dlg.h"
#include "cards/ui/card_manager_dlg.h"
#include "platform/messages.h"
#include "platform/qt/qt_translations.h"

#include <QPaintEvent>
#include <QPainter>

namespace varokin {

void CCalcDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Only the rectangles of the dirty region are refilled, not their bounding box.
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_backgroundCopy, r);
    if (LabelPainter::Area().intersects(dirty))
        m_labelPainter.Paint(painter, CurrentLabels());
    // The display is painted from m_shownDisplay, the lines ShowModel last recorded, not from a
    // fresh query of the model.
    if (dirty.intersects(DisplayPainter::Area()))
        m_displayPainter.Paint(painter, m_shownDisplay);
    // The frame's pixels come from the background above whenever it is not highlighted.
    if (m_hintShownHighlighted)
        PaintHintFrame(painter, m_hintFrame & event->region());
}

DisplayTexts CCalcDlg::CurrentDisplay() const {
    return {m_model.JobRows(), m_model.SummaryLine(), m_model.InputLine()};
}

LabelTexts CCalcDlg::CurrentLabels() const {
    const std::vector<std::string> captions = m_model.ColumnCaptions();
    LabelTexts texts;
    // Only as many captions are copied as both sides hold; extra model captions are dropped and
    // missing ones stay empty.
    for (std::size_t k = 0; k < texts.columnCaptions.size() && k < captions.size(); ++k)
        texts.columnCaptions[k] = captions[k];
    texts.priceLabel = m_model.PriceLabel();
    texts.lockLabel = m_model.LockLabel();
    texts.locked = m_model.PricesLocked();
    return texts;
}

void CCalcDlg::ShowModel() {
    ShowScript();
    ShowButtons();
    if (m_model.PricesLocked() != m_shownLocked) {
        m_shownLocked = m_model.PricesLocked();
        // A lock change repaints only the lock label, not every label.
        update(LabelPainter::LockLabelArea());
    }
    // The display area is redrawn whenever one of its lines changed.
    const DisplayTexts display = CurrentDisplay();
    if (display != m_shownDisplay) {
        m_shownDisplay = display;
        update(DisplayPainter::Area());
    }
    ShowHint();
    // The timer is started only when it is not already running, so repeated ShowModel calls do not
    // restart its 1000 ms phase.
    if (m_model.CursorBlinking() && !m_cursorTimer.isActive())
        m_cursorTimer.start();
    else if (!m_model.CursorBlinking())
        m_cursorTimer.stop();
}

void CCalcDlg::ShowButtons() {
    for (CGridButton* button : m_buttons)
        if (button && button->OutOfDate())
            button->SyncWithGrid();
}

void CCalcDlg::ShowScript() {
    const UiScript script = m_model.Script();
    // The same script returns early, so setting it again repaints nothing.
    if (script == m_shownScript)
        return;
    m_shownScript = script;
    // Message boxes (their title) and Qt's own dialogs speak the window's script.
    SetMessageScript(script);
    InstallQtTranslations(script);
    setWindowTitle(Ui(m_setup.title));
    for (CGridButton* button : m_buttons)
        if (button)
            button->SetScript(script);
    if (m_tip)
        m_tip->SetScript(script);
    if (m_cardManager)
        m_cardManager->SetScript(script);
    if (m_scriptToggle) {
        m_scriptToggle->SetScript(script);
        m_scriptToggle->setToolTip(Ui("简体 / 繁体"));
    }
    for (const QRect& area : LabelPainter::ScriptLabelAreas())
        update(area);
    update(DisplayPainter::Area());
    RefreshTooltips();
}

void CCalcDlg::ShowHint() {
    // HintStarts changes each time a hint starts, which lets a restart of the same hint also reset
    // the frame.
    if (m_model.HintStarts() != m_shownHintStarts) {
        // A new start: the old frame goes back to the background and the timer starts over.
        m_shownHintStarts = m_model.HintStarts();
        // The old region is invalidated before it is replaced, so its pixels are repainted from
        // the background.
        update(m_hintFrame);
        m_hintFrame = HintFrameRegion(m_model.CurrentHint());
        m_hintShownHighlighted = false;
        m_hintTimer.stop();
        if (m_model.HintBlinking())
            m_hintTimer.start();
    }
    if (m_model.HintHighlighted() != m_hintShownHighlighted) {
        m_hintShownHighlighted = m_model.HintHighlighted();
        update(m_hintFrame);
    }
    if (!m_model.HintBlinking())
        m_hintTimer.stop();
}

// A hint tick refreshes only the hint, while a cursor tick runs the whole ShowModel because the
// input line changes.
void CCalcDlg::OnHintTick() {
    m_model.HintTick();
    ShowHint();
}

void CCalcDlg::OnCursorTick() {
    m_model.CursorTick();
    ShowModel();
}

void CCalcDlg::RefreshTooltips() {
    for (int i = 0; i < calcui::kButtonCount; ++i)
        if (CGridButton* button = m_buttons[i]) {
            const QString tip = QString::fromStdString(m_model.Tooltip(i));
            // Tooltips are set only when their text differs, so unchanged buttons are left as they
            // are.
            if (button->toolTip() != tip)
                button->setToolTip(tip);
        }
}

} // namespace varokin
