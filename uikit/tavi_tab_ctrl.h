// CTaviTabCtrl: tabs whose tab under the mouse is lit (hot tracking), with a prompt text per tab
// shown as its tooltip and scroll buttons when the tabs do not fit. Maps to QTabWidget and its
// QTabBar (hover tracking through the bar's mouse tracking, prompts as tab tooltips).
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QColor>
#include <QStringList>
#include <QTabWidget>

class TAVICORE_UI_EXPORT CTaviTabCtrl : public QTabWidget {
    Q_OBJECT
public:
    // Tabs with scroll buttons, hot tracking on.
    explicit CTaviTabCtrl(QWidget* parent = nullptr);

    // Turns hot tracking on or off: the tab under the mouse shows its caption in the hot colour.
    void SetAutoRaising(bool on);
    // True while hot tracking is on.
    bool AutoRaising() const { return m_autoRaising; }
    // The colour of the hot tab's caption (the palette's link colour by default).
    void SetHotColor(const QColor& color);
    // The tab under the mouse; -1 when none (or hot tracking is off).
    int HotTab() const { return m_hot; }
    // Sets the prompt of tab index (also for a tab added later); false for a negative index.
    bool SetTabPrompt(int index, const QString& prompt);
    // Gives the next tab without a prompt this prompt; returns that tab's index.
    int AddTabPrompt(const QString& prompt);
    // The prompt of tab index; empty when it has none.
    QString GetTabPrompt(int index) const;
    // Moves the selection by steps tabs (negative: to the left), scrolling the bar to keep it
    // in view; clamped to the first and last tab.
    void OnHScroll(int steps);
    // Shows or hides the scroll buttons used when the tabs do not fit.
    void SetScrollButtons(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void tabInserted(int index) override;

private:
    void SetHot(int index);

    bool m_autoRaising = true;
    int m_hot = -1;
    QColor m_hotColor;
    QStringList m_prompts;
};
