#include "calcui/calc_dlg.h"

#include "calcui/button_layout.h"
#include "calcui/grid_button.h"
#include "calcui/logic/window_messages.h"
#include "calcui/skin_region.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace varokin {

namespace {

constexpr const char* kBackground = "res/back.bmp";

// Column captions, centred over their columns.
struct ColumnCaption {
    const char* text;
    int centreX;
};
constexpr ColumnCaption kColumnCaptions[] = {{"单张", 125}, {"封面", 306}, {"内页", 491}};
constexpr QPoint kPriceCaptionAt{825, 346};
constexpr QPoint kLockCaptionAt{902, 346};

} // namespace

CCalcDlg::CCalcDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_grid.SetChangeListener([this](int index) {
        if (CGridButton* button = Button(index))
            button->SyncWithGrid();
        if (index == calcui::kPriceLock)
            update(QRect(kLockCaptionAt.x() - 20, kLockCaptionAt.y() - 6, 100, 24));
    });
}

CCalcDlg::~CCalcDlg() = default;

CreateResult CCalcDlg::Create(const CalcDlgSetup& setup) {
    m_setup = setup;
    setWindowTitle(Ui(setup.title));

    const std::filesystem::path backPath = setup.programFolder / kBackground;
    m_background = QImage(QString::fromStdString(backPath.string()));
    if (m_background.isNull())
        return {CreateStatus::MissingSkin, backPath};
    m_background = m_background.convertToFormat(QImage::Format_RGB32);
    m_backgroundCopy = QPixmap::fromImage(m_background);
    setGeometry(0, 0, m_background.width(), m_background.height());
    setFixedSize(m_background.size());
    setMask(RegionFromColumns(WindowOutlineColumns(m_background)));

    // Each face style is read once; its buttons share the pictures.
    std::array<ButtonFaces, kFaceStyleCount> faces;
    for (const FaceStyle& style : FaceStyles()) {
        std::filesystem::path missing;
        if (!LoadButtonFaces(setup.programFolder, style, faces[style.number - 1], &missing))
            return {CreateStatus::MissingSkin, missing};
    }
    m_grid.ResetToCreation();
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        auto* button = new CGridButton(i, m_grid, m_input, this);
        m_buttons[i] = button;
        button->SetFaces(faces[ButtonLayout(i).style - 1]);
        button->SetScript(m_script);
    }
    return {};
}

void CCalcDlg::MakeReady() {
    m_grid.MakeReady();
    Send({calcui::kMsgOfferFirstRunTip, 0});
}

CGridButton* CCalcDlg::Button(int index) const {
    return index >= 0 && index < calcui::kButtonCount ? m_buttons[index] : nullptr;
}

void CCalcDlg::SetScript(UiScript script) {
    if (script == m_script)
        return;
    m_script = script;
    setWindowTitle(Ui(m_setup.title));
    for (CGridButton* button : m_buttons)
        if (button)
            button->SetScript(script);
    update();
}

QString CCalcDlg::Ui(std::string_view text) const {
    return QString::fromStdString(ToUiScript(text, m_script));
}

bool CCalcDlg::ConfirmQuit() const {
    return ShowMessage(ToUiScript("确定退出Varokin吗？", m_script), MessageIcon::Exclamation,
                       MessageButtons::OkCancel) == MessageAnswer::Ok;
}

bool CCalcDlg::RequestQuit() {
    if (!ConfirmQuit())
        return false;
    m_quitConfirmed = true;
    close();
    return true;
}

void CCalcDlg::Send(const GridMessage& message) {
    if (m_received.size() == kMessageHistory)
        m_received.pop_front();
    m_received.push_back(message);

    if (message.message == calcui::kMsgWindowButton && message.param == calcui::kMinimize) {
        showMinimized();
        return;
    }
    if (message.message == calcui::kMsgWindowButton && message.param == calcui::kClose) {
        RequestQuit();
        return;
    }
    if (m_logic)
        m_logic->OnGridMessage(message);
}

void CCalcDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backgroundCopy);
    PaintLabels(painter);
}

void CCalcDlg::PaintLabels(QPainter& painter) const {
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont captionFont = FaceFont(QStringLiteral("黑体"), 11);
    captionFont.setPixelSize(15);
    painter.setFont(captionFont);
    painter.setPen(QColor(236, 214, 160));
    const QFontMetrics captionMetrics(captionFont);
    for (const ColumnCaption& caption : kColumnCaptions) {
        const QString text = Ui(caption.text);
        painter.drawText(caption.centreX - captionMetrics.horizontalAdvance(text) / 2,
                         skin_area::kColumnCaptions.top + 18, text);
    }

    QFont labelFont = captionFont;
    labelFont.setPixelSize(13);
    painter.setFont(labelFont);
    const int ascent = QFontMetrics(labelFont).ascent();
    painter.setPen(QColor(226, 232, 242));
    painter.drawText(kPriceCaptionAt.x(), kPriceCaptionAt.y() + ascent - 3, Ui("设置单价"));
    const bool locked = m_grid.State(calcui::kPriceLock) == ButtonState::Unavailable;
    painter.setPen(locked ? QColor(255, 196, 92) : QColor(132, 224, 160));
    painter.drawText(kLockCaptionAt.x(), kLockCaptionAt.y() + ascent - 3,
                     Ui(locked ? "双击解锁" : "双击锁定"));
}

void CCalcDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press on the background moves the window, as a press on a caption bar would.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CCalcDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CCalcDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void CCalcDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        RequestQuit();
        return;
    }
    const int key = GridInput::KeyButtonForQtKey(event->key());
    if (key < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // One press is one digit: the keyboard's auto-repeat does not type on.
    if (!event->isAutoRepeat())
        m_input.KeyClick(key);
    event->accept(); // Enter never closes or confirms the window itself
}

void CCalcDlg::closeEvent(QCloseEvent* event) {
    if (!m_quitConfirmed && !ConfirmQuit()) {
        event->ignore();
        return;
    }
    m_quitConfirmed = true;
    event->accept();
    emit Closed();
}

} // namespace varokin
