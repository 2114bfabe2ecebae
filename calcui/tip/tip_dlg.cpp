#include "calcui/tip/tip_dlg.h"

#include "calcui/logic/window_messages.h"
#include "calcui/tip/first_run_tip.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"
#include "pricing/profile.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace varokin {

namespace {

// The picture keeps its left and upper parts for the bulb and the price panel; the text, the
// check box and the button sit in the calm area to the right of and below the panel.
constexpr QRect kTextRect{282, 64, 182, 140};
constexpr int kCheckBoxLeft = 66; // on the close button's middle line
constexpr QRect kCloseRect{368, 234, 84, 30};
const QColor kTextColour(0, 0, 255);
const QColor kHighlightColour(245, 0, 0);

QString PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

// Breaks the tip's text into lines of at most width pixels the way Chinese text is set: any
// character may end a line, except that closing punctuation never starts a line, an opening
// quote never ends one, and a Latin word stays whole.
QString WrapChinese(const QString& text, const QFontMetrics& metrics, int width) {
    static const QString kNoLineStart = QStringLiteral("，。、；：！？”’）》」』,.;:!?)");
    static const QString kNoLineEnd = QStringLiteral("“‘（《「『(");
    const auto isLatin = [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; };

    QStringList units;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i + 1;
        if (isLatin(text[i]))
            while (end < text.size() && isLatin(text[end]))
                ++end;
        else if (text[i].isHighSurrogate() && end < text.size())
            ++end;
        units << text.mid(i, end - i);
        i = end;
    }

    QStringList lines;
    QStringList line;
    for (const QString& unit : units) {
        if (line.isEmpty() || metrics.horizontalAdvance(line.join(QString()) + unit) <= width) {
            line << unit;
            continue;
        }
        QStringList next{unit};
        // Carry units over until the new line may start with what it starts with and the old
        // one may end with what it ends with; never empty the old line.
        while (line.size() > 1 && (kNoLineStart.contains(next.front().front()) ||
                                   kNoLineEnd.contains(line.back().back()))) {
            next.prepend(line.takeLast());
        }
        lines << line.join(QString());
        line = next;
    }
    if (!line.isEmpty())
        lines << line.join(QString());
    return lines.join(QLatin1Char('\n'));
}

TipOptions WithDefaults(TipOptions options) {
    if (options.dataRoot.empty())
        options.dataRoot = DataRoot();
    if (options.programFolder.empty())
        options.programFolder = ProgramFolder();
    return options;
}

} // namespace

std::filesystem::path TipSettingsFile(const TipOptions& options) {
    const TipOptions filled = WithDefaults(options);
    return pricing::ProfileInfoFile(filled.dataRoot, filled.profileName);
}

CTipDlg::CTipDlg(const TipOptions& options, QWidget* parent)
    : QDialog(parent), m_options(WithDefaults(options)), m_script(options.script) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A plain note: no help button in the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_picture.load(PathText(m_options.programFolder / "res" / "clew.bmp"));
    setFixedSize(m_picture.isNull() ? kFallbackSize : m_picture.size());

    // Dialogs are white with black text unless they say otherwise.
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::WindowText, Qt::black);
    setPalette(page);

    m_text = new QLabel(this);
    m_text->setGeometry(kTextRect);
    // Lines are broken by WrapChinese, which knows Chinese punctuation.
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setFont(FaceFont(QStringLiteral("黑体"), 11));
    // The picture shows through: the label paints its text only.
    m_text->setAutoFillBackground(false);
    m_text->setAttribute(Qt::WA_TranslucentBackground);
    QPalette blue = m_text->palette();
    blue.setColor(QPalette::WindowText, kTextColour);
    m_text->setPalette(blue);

    m_neverAgain = new QCheckBox(this);
    m_neverAgain->setFont(FaceFont(QStringLiteral("黑体"), 10));

    m_close = new QPushButton(this);
    m_close->setFont(FaceFont(QStringLiteral("黑体"), 10));
    m_close->setGeometry(kCloseRect);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    Retranslate();

    m_blink.setInterval(kBlinkIntervalMs);
    connect(&m_blink, &QTimer::timeout, this, &CTipDlg::Blink);
    m_blink.start();
}

QString CTipDlg::Ui(std::string_view text) const {
    return QString::fromStdString(ToUiScript(text, m_script));
}

void CTipDlg::Retranslate() {
    setWindowTitle(Ui(kTipTitle));
    m_text->setText(WrapChinese(Ui(kTipText), m_text->fontMetrics(), m_text->width()));
    m_neverAgain->setText(Ui(kTipNeverAgainCaption));
    m_neverAgain->adjustSize();
    m_neverAgain->move(kCheckBoxLeft, kCloseRect.center().y() - m_neverAgain->height() / 2);
    m_close->setText(Ui(kTipCloseCaption));
}

void CTipDlg::SetScript(UiScript script) {
    if (script == m_script)
        return;
    m_script = script;
    Retranslate();
}

void CTipDlg::CentreOver(QWidget* parent) {
    QRect area;
    if (parent)
        area = parent->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void CTipDlg::Blink() {
    m_highlightShown = !m_highlightShown;
    // Only the frame's band changes; erasing repaints the picture under it.
    const int margin = kHighlightPenWidth;
    update(kHighlightRect.adjusted(-margin, -margin, margin, margin));
}

void CTipDlg::done(int result) {
    if (!m_choiceStored) {
        m_choiceStored = true;
        m_blink.stop();
        const bool neverAgain = m_neverAgain->isChecked();
        const WriteStatus status = StoreFirstRunTipChoice(TipSettingsFile(m_options), neverAgain);
        if (status != WriteStatus::Ok) {
            // The tip would come back at every start without saying why: tell the operator.
            ShowMessage(ToUiScript(std::string("无法保存“以后不再弹出该提示窗口”的选择：") +
                                       DescribeWriteFailure(status, TipSettingsFile(m_options)),
                                   m_script),
                        MessageIcon::Exclamation);
        }
        if (m_options.sink)
            m_options.sink->Send({calcui::WindowMessage::FirstRunTipChoice, neverAgain ? 1 : 0});
    }
    QDialog::done(result);
}

void CTipDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_picture.isNull()) {
        // The margins left of and above the picture continue its edge pixels, so the picture
        // fills the tip without a white seam.
        const int w = m_picture.width();
        const int h = m_picture.height();
        const int left = kPictureOrigin.x();
        const int top = kPictureOrigin.y();
        painter.drawImage(QRect(0, 0, left, top), m_picture, QRect(0, 0, 1, 1));
        painter.drawImage(QRect(left, 0, w, top), m_picture, QRect(0, 0, w, 1));
        painter.drawImage(QRect(0, top, left, h), m_picture, QRect(0, 0, 1, h));
        painter.drawImage(kPictureOrigin, m_picture);
    }
    if (m_highlightShown) {
        QPen pen(kHighlightColour, kHighlightPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the rectangle's outline, as a solid GDI pen is.
        painter.drawRect(QRectF(kHighlightRect));
    }
}

CTipDlg* ShowFirstRunTipIfWanted(QWidget* parent, const TipOptions& options) {
    if (parent) {
        for (CTipDlg* open : parent->findChildren<CTipDlg*>(Qt::FindDirectChildrenOnly)) {
            if (open->isVisible()) {
                open->raise();
                return open;
            }
        }
    }
    if (!IsFirstRunTipWanted(TipSettingsFile(options)))
        return nullptr;
    auto* tip = new CTipDlg(options, parent);
    tip->CentreOver(parent);
    tip->show();
    // The title bar is known only once the tip is shown: centre again with it.
    tip->CentreOver(parent);
    tip->raise();
    tip->activateWindow();
    return tip;
}

} // namespace varokin
