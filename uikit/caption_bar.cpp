/*
 * Gives a resizable bar its own title strip, a label on a raised band beside a close button, and
 * picks the label's font by whether the title contains Chinese characters. The strip shows the
 * same label the bar keeps, so each title change is copied to it and its font is chosen again.
 */
#include "uikit/caption_bar.h"

#include "uikit/font_faces.h"
#include "uikit/resizable_dock.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kChineseCaptionPoints = 9;
constexpr int kLatinCaptionPoints = 8;

// True as soon as one character belongs to the Han script, so an empty title counts as not
// Chinese.
bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

// The caption strip with its gripper look: a raised band, the title and the close button.
class CaptionStrip : public QWidget {
public:
    CaptionStrip(QLabel* caption, QDockWidget* bar) : QWidget(bar) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Midlight);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 2, 2);
        layout->addWidget(caption, 1);
        auto* close = new CResizableCloseButton(this);
        layout->addWidget(close);
        // The close button closes the bar the strip belongs to, not the strip itself.
        connect(close, &QAbstractButton::clicked, bar, &QWidget::close);
    }
};

} // namespace

CCaptionBar::CCaptionBar(const QString& title, QWidget* parent)
    : CResizableBar(title, parent), m_caption(new QLabel(title)) {
    setTitleBarWidget(new CaptionStrip(m_caption, this));
    UpdateCaption();
    connect(this, &QDockWidget::windowTitleChanged, this, [this](const QString& text) {
        m_caption->setText(text);
        UpdateCaption();
    });
}

bool CCaptionBar::SetDefaultWidth(int width) {
    if (width < 1 || width > tavi::kMaxBarExtent)
        return false;
    tavi::BarSizes sizes = Sizes();
    // Only the side-docked and floating widths change; their heights and the top-or-bottom size
    // keep their values.
    sizes.vert.setWidth(width);
    sizes.floating.setWidth(width);
    SetSizes(sizes);
    return true;
}

void CCaptionBar::UpdateCaption() {
    const bool chinese = HasChinese(m_caption->text());
    const QString face = QString::fromUtf8(chinese ? "宋体" : "Tahoma");
    // When the preferred face is missing, the label keeps its current family but still takes the
    // chosen size and bold.
    QFont font(tavi::FaceAvailable(face) ? face : m_caption->font().family(),
               chinese ? kChineseCaptionPoints : kLatinCaptionPoints);
    font.setBold(true);
    m_caption->setFont(font);
}
