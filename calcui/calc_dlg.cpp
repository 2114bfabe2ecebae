/*
 * Builds the calculator window from its skin and passes all input to the model. Create loads the
 * background, sizes and masks the window, reads each face style once and shares its pictures with
 * the buttons, then loads prices and records the model's starting state so that later repaints
 * cover only what changed. Every message, whether from a button, a key, Receive or the script
 * toggle, goes through Send: it is announced, handled by the model, its request is performed, and
 * then the view is refreshed. Escape, the model's Close request and the system close button all
 * reach the same OK/Cancel question, and m_quitConfirmed keeps it from being asked twice.
 */
#include "calcui/calc_dlg.h"

#include "calcui/button_layout.h"
#include "calcui/grid_button.h"
#include "calcui/logic/window_messages.h"
#include "calcui/script_toggle.h"
#include "calcui/skin_region.h"
#include "calcui/tip/tip_dlg.h"
#include "platform/messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace varokin {

namespace {

constexpr const char* kBackground = "res/back.bmp";
// One interval serves both timers, so the hint frame and the input cursor blink at the same rate.
constexpr int kBlinkMilliseconds = 1000; // the hint frame and the input cursor alike

} // namespace

CCalcDlg::CCalcDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint) {
    // paintEvent covers every dirty rectangle with the background copy, so Qt does not need to
    // clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_hintTimer.setInterval(kBlinkMilliseconds);
    m_cursorTimer.setInterval(kBlinkMilliseconds);
    connect(&m_hintTimer, &QTimer::timeout, this, &CCalcDlg::OnHintTick);
    connect(&m_cursorTimer, &QTimer::timeout, this, &CCalcDlg::OnCursorTick);
}

CCalcDlg::~CCalcDlg() {
    // The tip reports to this window; it goes first.
    delete m_tip;
}

CreateResult CCalcDlg::Create(const CalcDlgSetup& setup) {
    m_setup = setup;
    m_model = calcui::CalculatorModel({setup.profileName, setup.dataRoot});
    setWindowTitle(Ui(setup.title));

    const std::filesystem::path backPath = setup.programFolder / kBackground;
    m_background = QImage(QString::fromStdString(backPath.string()));
    // Returning here leaves the window without buttons, so Button() still gives null for every
    // index.
    if (m_background.isNull())
        return {CreateStatus::MissingSkin, backPath};
    // The pixmap that is painted from and the outline scan both come from this one 32-bit image.
    m_background = m_background.convertToFormat(QImage::Format_RGB32);
    m_backgroundCopy = QPixmap::fromImage(m_background);
    setGeometry(0, 0, m_background.width(), m_background.height());
    setFixedSize(m_background.size());
    // The mask cuts the frameless window to the skin's outline, so pixels outside that shape are
    // not part of the window.
    setMask(RegionFromColumns(WindowOutlineColumns(m_background)));

    // Each face style is read once; its buttons share the pictures.
    std::array<ButtonFaces, kFaceStyleCount> faces;
    for (const FaceStyle& style : FaceStyles()) {
        std::filesystem::path missing;
        // Styles are numbered 1..17, so number - 1 is the slot. A missing face stops Create before
        // any button exists and reports the file that failed.
        if (!LoadButtonFaces(setup.programFolder, style, faces[style.number - 1], &missing))
            return {CreateStatus::MissingSkin, missing};
    }
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        // The button's parent is this window, which destroys it; the index i is also the index
        // into the layout table.
        auto* button = new CGridButton(i, m_model.Grid(), m_input, this);
        m_buttons[i] = button;
        // For example, a button in style 17 takes faces[16], the pictures already read for that
        // style.
        button->SetFaces(faces[ButtonLayout(i).style - 1]);
        button->SetScript(m_model.Script());
    }
    m_scriptToggle = new CScriptToggle(this);
    m_scriptToggle->SetChoiceHandler([this](UiScript script) { SetScript(script); });
    m_scriptToggle->setToolTip(Ui("简体 / 繁体"));

    // The request from loading prices is kept until the shown-state fields match the model, so the
    // first ShowModel after Perform repaints only real differences.
    const calcui::WindowRequest loadProblem = m_model.LoadPrices();
    m_shownLocked = m_model.PricesLocked();
    m_shownScript = m_model.Script();
    m_shownHintStarts = m_model.HintStarts();
    RefreshTooltips();
    Perform(loadProblem);
    return {};
}

void CCalcDlg::MakeReady() {
    m_model.MakeReady();
    ShowModel();
    RefreshTooltips();
    // The offer travels the normal message path, and the model decides whether to answer with an
    // OfferFirstRunTip request.
    Send({calcui::WindowMessage::OfferFirstRunTip, 0});
}

CGridButton* CCalcDlg::Button(int index) const {
    // m_buttons is value-initialised to nulls, so this also gives null before Create as well as
    // for any index outside 0..kButtonCount-1.
    return index >= 0 && index < calcui::kButtonCount ? m_buttons[index] : nullptr;
}

void CCalcDlg::SetScript(UiScript script) {
    Send({calcui::WindowMessage::SetUiScript, static_cast<int>(script)});
}

QString CCalcDlg::Ui(std::string_view text) const {
    return QString::fromStdString(m_model.Shown(text));
}

bool CCalcDlg::ConfirmQuit() const {
    return ShowMessage(m_model.Shown("确定退出Varokin吗？"), MessageIcon::Exclamation,
                       MessageButtons::OkCancel) == MessageAnswer::Ok;
}

bool CCalcDlg::RequestQuit() {
    if (!ConfirmQuit())
        return false;
    // This is set before close() so that closeEvent does not ask the question a second time.
    m_quitConfirmed = true;
    close();
    return true;
}

void CCalcDlg::Send(const GridMessage& message) {
    emit MessageReceived(message);
    // The request is carried out, including any dialogs it runs, before ShowModel, so the repaint
    // already shows the answers.
    Perform(m_model.HandleMessage(message.message, message.param));
    if (message.message == calcui::WindowMessage::RefreshTooltips)
        RefreshTooltips();
    ShowModel();
}

void CCalcDlg::Receive(calcui::WindowMessage message, int param) {
    Send({message, param});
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
    // Worked case: a press at global (300,200) with the window at (100,50) stores (200,150);
    // moving the cursor to (310,205) places the window at (110,55).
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
    // A negative value means the key is not a grid key, so it goes to the base class.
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
    // Cancel ignores the event and the window stays open; a quit already confirmed skips the
    // question.
    if (!m_quitConfirmed && !ConfirmQuit()) {
        event->ignore();
        return;
    }
    m_quitConfirmed = true;
    // The timers are stopped so that no tick reaches the model after the window has closed.
    m_hintTimer.stop();
    m_cursorTimer.stop();
    event->accept();
    emit Closed();
}

} // namespace varokin
