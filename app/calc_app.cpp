#include "app/calc_app.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_translations.h"
#include "pricing/profile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QScreen>

namespace varokin {

namespace {

constexpr const char* kIconFile = "res/varokin.png";

void CentreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace

std::string ProfileNameForLogin(std::string_view loginName) {
    return pricing::ProfileFileStem(loginName);
}

void SetDialogColors() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

CCalcApp::CCalcApp() = default;
CCalcApp::~CCalcApp() = default;

bool CCalcApp::InitInstance(const StartOptions& options) {
    // One running copy: a second start says so and ends; the running copy is left alone.
    const auto guard = SingleInstanceGuard::TryAcquire(options.instanceName, m_instanceGuard);
    if (guard == SingleInstanceGuard::Result::AlreadyRunning) {
        ShowMessage("Varokin程序已经运行!", MessageIcon::Information);
        return false;
    }

    // Only the one running copy may clear what killed saves left behind.
    RemoveStaleTemporariesBelow(options.dataRoot.empty() ? DataRoot() : options.dataRoot);

    m_buttonFace = QApplication::palette().color(QPalette::Button).rgb();
    SetDialogColors();
    SetStandardWidgetFont();
    // Qt's own dialogs and buttons in Chinese; the window switches them with its script.
    InstallQtTranslations(UiScript::Simplified);
    m_profileName = options.loginName.empty() ? pricing::DefaultProfileName()
                                              : ProfileNameForLogin(options.loginName);

    const std::filesystem::path folder =
        options.programFolder.empty() ? ProgramFolder() : options.programFolder;
    const CreateResult created =
        m_calcDlg.Create({folder, "Varokin", m_profileName, options.dataRoot});
    if (created.status != CreateStatus::Ok) {
        // Without its skin the window would be invisible yet hold the single-instance guard.
        ShowMessage("界面文件缺失或无法读取: " + created.missingFile.string() +
                        "\n请重新安装Varokin。",
                    MessageIcon::Exclamation);
        return false;
    }
    QObject::connect(&m_calcDlg, &CCalcDlg::Closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    const QIcon icon(QString::fromStdString((folder / kIconFile).string()));
    if (!icon.isNull()) {
        m_calcDlg.setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }
    m_calcDlg.show();
    CentreOnScreen(m_calcDlg);
    m_calcDlg.activateWindow();
    m_calcDlg.setFocus();

    m_calcDlg.MakeReady();
    return true;
}

} // namespace varokin
