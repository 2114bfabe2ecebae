/*
 * Extends QTabWidget with hot tracking and prompts stored by index. An event filter on the tab bar
 * follows mouse moves and sets m_hot, which SetHot shows by recolouring one tab's caption. Prompts
 * live in m_prompts and become tooltips once their tabs exist.
 */
#include "uikit/tavi_tab_ctrl.h"

#include <QMouseEvent>
#include <QTabBar>
#include <algorithm>

CTaviTabCtrl::CTaviTabCtrl(QWidget* parent) : QTabWidget(parent) {
    tabBar()->setUsesScrollButtons(true);
    // Mouse tracking delivers MouseMove without a button held, which the filter needs to follow
    // hovering.
    tabBar()->setMouseTracking(true);
    tabBar()->installEventFilter(this);
    m_hotColor = palette().color(QPalette::Link);
}

void CTaviTabCtrl::SetAutoRaising(bool on) {
    m_autoRaising = on;
    if (!on)
        SetHot(-1);
}

void CTaviTabCtrl::SetHotColor(const QColor& color) {
    m_hotColor = color;
    if (m_hot >= 0)
        tabBar()->setTabTextColor(m_hot, color);
}

bool CTaviTabCtrl::SetTabPrompt(int index, const QString& prompt) {
    if (index < 0)
        return false;
    // Pads with empty prompts so a prompt can be set for a tab not yet added; tabInserted applies
    // it later.
    while (m_prompts.size() <= index)
        m_prompts.append(QString());
    m_prompts[index] = prompt;
    if (index < count())
        setTabToolTip(index, prompt);
    return true;
}

int CTaviTabCtrl::AddTabPrompt(const QString& prompt) {
    // Takes the first empty slot, or the end: with prompts "a", "", "c" it returns 1.
    int index = 0;
    while (index < m_prompts.size() && !m_prompts[index].isEmpty())
        ++index;
    SetTabPrompt(index, prompt);
    return index;
}

QString CTaviTabCtrl::GetTabPrompt(int index) const {
    return index >= 0 && index < m_prompts.size() ? m_prompts[index] : QString();
}

void CTaviTabCtrl::OnHScroll(int steps) {
    if (count() == 0)
        return;
    // From tab 2, steps -5 selects tab 0.
    setCurrentIndex(std::clamp(currentIndex() + steps, 0, count() - 1));
}

void CTaviTabCtrl::SetScrollButtons(bool on) {
    tabBar()->setUsesScrollButtons(on);
}

void CTaviTabCtrl::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    // Prompts follow their index, as given; a tab inserted before others shifts nothing.
    if (index < m_prompts.size() && !m_prompts[index].isEmpty())
        setTabToolTip(index, m_prompts[index]);
    // A tab inserted at or before the hot tab shifts that tab, so the colour is dropped rather
    // than left on the wrong tab.
    if (m_hot >= index)
        SetHot(-1);
}

void CTaviTabCtrl::SetHot(int index) {
    if (index == m_hot)
        return;
    QTabBar* bar = tabBar();
    // The bound check skips the reset when the old hot tab no longer exists.
    if (m_hot >= 0 && m_hot < bar->count())
        bar->setTabTextColor(m_hot, QColor()); // back to the style's colour
    m_hot = index;
    if (m_hot >= 0)
        bar->setTabTextColor(m_hot, m_hotColor);
}

bool CTaviTabCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar()) {
        if (event->type() == QEvent::MouseMove && m_autoRaising)
            SetHot(tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            SetHot(-1);
    }
    return QTabWidget::eventFilter(watched, event);
}
