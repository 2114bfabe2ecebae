// The card manager's edit fields: a single-line edit (CPromptEdit) and the multi-line memo
// field of the form (CPromptMemo). Both keep their text within a limit of full-width characters
// (see CutToLimit) and tell the window about typing, Enter and focus.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace varokin::cardui {

class CPromptEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CPromptEdit(QWidget* parent = nullptr, int limit = 1024);
    void SetLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }
    // The text it had when it last got the focus.
    const QString& TextAtFocus() const { return m_textAtFocus; }

signals:
    void Typed(bool nonEmpty);       // 1343: after a typed character or Delete
    void FocusLost(bool nonEmpty);   // 1344
    void FocusGained(bool nonEmpty); // 1345
    void EnterPressed();             // 1324

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyLimit();
    int m_limit;
    QString m_textAtFocus;
};

class CPromptMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CPromptMemo(QWidget* parent = nullptr, int limit = 500);

private:
    void ApplyLimit();
    int m_limit;
    bool m_cutting = false;
};

} // namespace varokin::cardui
