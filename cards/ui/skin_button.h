// One of the card manager's bitmap buttons: its face (res/b<kind>.bmp), its caption in 宋体
// 9.5 points, one pixel further right and down while pressed, the hand cursor. Releasing the
// mouse inside it, or a double-click, reports the button's index.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace varokin::cardui {

class CSkinButton : public QWidget {
    Q_OBJECT
public:
    // A button for index with the given face at (x, y) of parent.
    CSkinButton(int index, const QImage& face, int x, int y, QWidget* parent);

    // The caption as shown (already in the interface script).
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    int Index() const { return m_index; }
    bool Pressed() const { return m_pressed; }

signals:
    // Message 1225: released inside the button or double-clicked.
    void Clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_index;
    QImage m_face;
    QString m_caption;
    bool m_pressed = false;
};

} // namespace varokin::cardui
