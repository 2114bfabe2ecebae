// CTaviButton: a push button drawn from bitmaps for its normal, hot (mouse over) and pressed
// states, with its own background, text colour and font. Maps to QPushButton: without bitmaps it
// draws exactly as a QPushButton does, so a missing bitmap never leaves a blank button.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class TAVICORE_UI_EXPORT CTaviButton : public QPushButton {
    Q_OBJECT
public:
    // The face of the text unless SetTextFont names another one.
    static constexpr const char* kDefaultFace = "宋体";
    // The point size of the default font.
    static constexpr int kDefaultPointSize = 9;

    // A button without bitmaps, text in the default font.
    explicit CTaviButton(QWidget* parent = nullptr);
    // The same with a caption.
    explicit CTaviButton(const QString& text, QWidget* parent = nullptr);

    // Uses the pictures for the three states; a null hot or pressed picture falls back to the
    // normal one. A null normal picture drops all bitmaps (plain QPushButton look); false then.
    bool SetBitmaps(const QPixmap& normal, const QPixmap& hot = {}, const QPixmap& pressed = {});
    // Reads the state pictures from files (empty names fall back as in SetBitmaps). False, and
    // the plain look, when the normal picture cannot be read.
    bool LoadBitmaps(const QString& normalFile, const QString& hotFile = {},
                     const QString& pressedFile = {});
    // Reads "<stem>U", "<stem>H" and "<stem>D" (up, hot, down), each with the first of the
    // suffixes ".bmp", ".png" that exists; false as LoadBitmaps.
    bool AutoLoadBitmaps(const QString& stem);
    // True while state bitmaps are in use.
    bool HasBitmaps() const { return !m_normal.isNull(); }
    // Makes the button its window's default button (Enter presses it) or an ordinary one.
    void SetButtonDef(bool isDefault);
    // True while the mouse is over the button.
    bool MouseOver() const { return m_hover; }
    // Drops the hot state and repaints; called when the mouse leaves.
    void OnMouseOut();
    // Background behind the bitmap (or the button face without bitmaps); invalid = the style's.
    void SetBackColor(const QColor& color);
    // The background colour; invalid when the style's is used.
    QColor BackColor() const { return m_back; }
    // Colour of the caption; invalid = the style's.
    void SetFontColor(const QColor& color);
    // The caption colour; invalid when the style's is used.
    QColor FontColor() const { return m_fore; }
    // Sets the caption font by face name and point size. An unknown face (or a size outside
    // 1..200) falls back to the default face and size; false then.
    bool SetTextFont(const QString& face = QString::fromUtf8(kDefaultFace),
                     int pointSize = kDefaultPointSize, bool bold = false);

    // The bitmap's size when there is one, else QPushButton's.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ApplyColors();
    const QPixmap& StatePixmap() const;

    QPixmap m_normal;
    QPixmap m_hot;
    QPixmap m_pressed;
    bool m_hover = false;
    QColor m_back;
    QColor m_fore;
};
