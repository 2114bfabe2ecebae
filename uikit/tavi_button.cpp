/*
 * Draws a QPushButton from up to three state pictures, or leaves all painting to QPushButton when
 * no normal picture is set. SetBitmaps is the only place the pictures are stored; LoadBitmaps and
 * AutoLoadBitmaps just turn file names into pixmaps for it. Enter and leave events set the hover
 * flag. StatePixmap combines that flag with isDown to pick the picture that paintEvent stretches
 * over the whole button. The two colour fields are pushed into the palette, which both the picture
 * path and the plain QPushButton path read.
 */
#include "uikit/tavi_button.h"

#include "uikit/font_faces.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Largest point size SetTextFont accepts; a size outside 1..kMaxPointSize falls back to
// kDefaultPointSize.
constexpr int kMaxPointSize = 200;
const char* const kImageSuffixes[] = {".bmp", ".png"};

// An empty name, as FindWithSuffix gives when no file exists, yields a null pixmap without trying
// to load anything; a failed load also leaves the pixmap null.
QPixmap ReadPixmap(const QString& file) {
    if (file.isEmpty())
        return {};
    QPixmap pixmap;
    pixmap.load(file);
    return pixmap;
}

// Tries base.bmp before base.png and returns the first that exists, or an empty string when
// neither does.
QString FindWithSuffix(const QString& base) {
    for (const char* suffix : kImageSuffixes) {
        const QString name = base + QLatin1String(suffix);
        if (QFileInfo::exists(name))
            return name;
    }
    return {};
}

} // namespace

CTaviButton::CTaviButton(QWidget* parent) : CTaviButton(QString(), parent) {}

CTaviButton::CTaviButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAttribute(Qt::WA_Hover);
    SetTextFont();
}

bool CTaviButton::SetBitmaps(const QPixmap& normal, const QPixmap& hot, const QPixmap& pressed) {
    m_normal = normal;
    // Hot and pressed pictures are cleared along with a null normal one, so no state picture
    // outlives the normal picture.
    m_hot = normal.isNull() ? QPixmap() : hot;
    m_pressed = normal.isNull() ? QPixmap() : pressed;
    // The size hint follows the normal picture, so the layout must be told that it changed.
    updateGeometry();
    update();
    return !normal.isNull();
}

bool CTaviButton::LoadBitmaps(const QString& normalFile, const QString& hotFile,
                              const QString& pressedFile) {
    return SetBitmaps(ReadPixmap(normalFile), ReadPixmap(hotFile), ReadPixmap(pressedFile));
}

bool CTaviButton::AutoLoadBitmaps(const QString& stem) {
    // For stem "res/ok" the normal picture is "res/okU.bmp", or else "res/okU.png"; a missing H or
    // D file leaves that state on the normal picture.
    return LoadBitmaps(FindWithSuffix(stem + "U"), FindWithSuffix(stem + "H"),
                       FindWithSuffix(stem + "D"));
}

void CTaviButton::SetButtonDef(bool isDefault) {
    setDefault(isDefault);
    setAutoDefault(isDefault);
}

void CTaviButton::OnMouseOut() {
    // Returns early when not hovering, which saves a repaint on repeated leave notifications.
    if (!m_hover)
        return;
    m_hover = false;
    update();
}

void CTaviButton::SetBackColor(const QColor& color) {
    m_back = color;
    ApplyColors();
}

void CTaviButton::SetFontColor(const QColor& color) {
    m_fore = color;
    ApplyColors();
}

bool CTaviButton::SetTextFont(const QString& face, int pointSize, bool bold) {
    const bool faceOk = tavi::FaceAvailable(face);
    // Example: SetTextFont(face, 0) uses kDefaultPointSize and returns false; bold is applied
    // either way.
    const bool sizeOk = pointSize >= 1 && pointSize <= kMaxPointSize;
    QFont font(faceOk ? face : QString::fromUtf8(kDefaultFace),
               sizeOk ? pointSize : kDefaultPointSize);
    font.setBold(bold);
    setFont(font);
    return faceOk && sizeOk;
}

QSize CTaviButton::sizeHint() const {
    if (HasBitmaps())
        return m_normal.deviceIndependentSize().toSize();
    return QPushButton::sizeHint();
}

void CTaviButton::ApplyColors() {
    QPalette pal = palette();
    // An invalid colour restores the style's standard colour rather than keeping an earlier custom
    // one.
    const QPalette standard = style()->standardPalette();
    pal.setColor(QPalette::Button, m_back.isValid() ? m_back : standard.color(QPalette::Button));
    pal.setColor(QPalette::ButtonText,
                 m_fore.isValid() ? m_fore : standard.color(QPalette::ButtonText));
    setPalette(pal);
    update();
}

const QPixmap& CTaviButton::StatePixmap() const {
    if (isDown() && !m_pressed.isNull())
        return m_pressed;
    // Pressed wins over hot: while the button is held, the hot picture is never chosen, even with
    // the mouse over it.
    if (m_hover && !isDown() && !m_hot.isNull())
        return m_hot;
    return m_normal;
}

void CTaviButton::paintEvent(QPaintEvent* event) {
    if (!HasBitmaps()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (m_back.isValid())
        painter.fillRect(rect(), m_back);
    const QPixmap& picture = StatePixmap();
    if (isEnabled()) {
        painter.drawPixmap(rect(), picture);
    } else {
        // A disabled button gets a picture the style derives from the state picture, so no
        // separate disabled bitmap is needed.
        QStyleOption option;
        option.initFrom(this);
        painter.drawPixmap(rect(), style()->generatedIconPixmap(QIcon::Disabled, picture, &option));
    }
    if (!text().isEmpty()) {
        // The caption sinks by one pixel with the pressed picture, as the face does.
        const QRect textRect = isDown() ? rect().translated(1, 1) : rect();
        painter.setFont(font());
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // On an 80x24 button the focus frame spans (3,3) to (76,20), 74x18 pixels.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CTaviButton::enterEvent(QEnterEvent* event) {
    // Set before calling the base, so the next paint already uses the hot picture.
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void CTaviButton::leaveEvent(QEvent* event) {
    OnMouseOut();
    QPushButton::leaveEvent(event);
}
