/*
 * Keeps each field within its limit by running CutToLimit after every text change, replacing the
 * text with the cut result and moving the cursor to the end. CPromptEdit also turns printable key
 * presses, Delete, Backspace, committed input-method text and focus changes into signals that
 * carry whether the field is non-empty. It also keeps Enter and Escape from the base class.
 */
#include "cards/ui/prompt_edit.h"

#include "cards/ui/prompt_width.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace varokin::cardui {

CPromptEdit::CPromptEdit(QWidget* parent, int limit) : QLineEdit(parent), m_limit(limit) {
    connect(this, &QLineEdit::textChanged, this, [this] { ApplyLimit(); });
}

void CPromptEdit::ApplyLimit() {
    const std::string utf8 = text().toStdString();
    // CutToLimit returns a value only when the text must shrink, so an unchanged text is never set
    // again.
    if (const auto cut = CutToLimit(utf8, m_limit)) {
        // The blocker stops setText's own textChanged, which would otherwise re-enter this slot.
        // Slots connected later still run after the cut and read the shortened text.
        const QSignalBlocker quiet(this);
        setText(QString::fromStdString(*cut));
        setCursorPosition(static_cast<int>(text().size()));
    }
}

void CPromptEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit EnterPressed();
        return; // Enter never reaches the window
    }
    // Escape is consumed here so it neither clears the field nor reaches the window.
    if (key == Qt::Key_Escape)
        return;
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // A printable character that left the text unchanged is not reported. Delete and Backspace are
    // reported even when nothing was removed.
    const bool typedCharacter = !event->text().isEmpty() && event->text()[0].isPrint();
    const bool changed = text() != before;
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace || (typedCharacter && changed))
        emit Typed(!text().isEmpty());
}

// Chinese text arrives from the input method, not as key presses: a committed text counts as
// typed characters.
void CPromptEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString before = text();
    QLineEdit::inputMethodEvent(event);
    if (!event->commitString().isEmpty() && text() != before)
        emit Typed(!text().isEmpty());
}

void CPromptEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The text is recorded after the base handler, so TextAtFocus is what the field held when the
    // focus arrived.
    m_textAtFocus = text();
    emit FocusGained(!text().isEmpty());
}

void CPromptEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit FocusLost(!text().isEmpty());
}

CPromptMemo::CPromptMemo(QWidget* parent, int limit) : QPlainTextEdit(parent), m_limit(limit) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { ApplyLimit(); });
}

void CPromptMemo::ApplyLimit() {
    // setPlainText emits textChanged synchronously and would re-enter here; the flag stops that.
    // Unlike the single-line edit, other textChanged slots still see the nested signal.
    if (m_cutting)
        return;
    const std::string utf8 = toPlainText().toStdString();
    if (const auto cut = CutToLimit(utf8, m_limit)) {
        m_cutting = true;
        setPlainText(QString::fromStdString(*cut));
        moveCursor(QTextCursor::End);
        m_cutting = false;
    }
}

} // namespace varokin::cardui
