// The small 简 | 繁 switch on the calculator's title band. It shows the interface script in use
// and reports the operator's choice; the window changes the script (message 2025) and tells the
// switch what it now shows.
#pragma once

#include "platform/script.h"

#include <QWidget>
#include <functional>

namespace varokin {

class CScriptToggle : public QWidget {
    Q_OBJECT
public:
    // Called with the script the operator clicked, also when it is the one in use already.
    using ChoiceHandler = std::function<void(UiScript)>;

    // A switch at Place() on parent, showing simplified script.
    explicit CScriptToggle(QWidget* parent);

    // Replaces the handler; without one a click does nothing.
    void SetChoiceHandler(ChoiceHandler handler) { m_onChoice = std::move(handler); }
    // The segment shown as chosen; repaints on a change.
    void SetScript(UiScript script);
    // The segment shown as chosen.
    UiScript Script() const { return m_script; }
    // The segment under a point of the widget: left half simplified, right half traditional.
    static UiScript ScriptAt(const QPoint& point, int width);

    // Where the switch sits on the title band, between the last link and the window buttons.
    static QRect Place();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    UiScript m_script = UiScript::Simplified;
    ChoiceHandler m_onChoice;
};

} // namespace varokin
