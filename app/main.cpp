// Varokin: the price calculator for print shops.
#include "app/calc_app.h"
#include "app/guarded_application.h"
#include "app/start_switches.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version answer without a display, so that they work on a server and at
    // build time (the manual page is made from --help).
    const varokin::StartSwitches switches = varokin::ParseStartSwitches(argc, argv);
    if (switches.action == varokin::StartAction::PrintAndExit) {
        std::fputs(switches.text.c_str(), stdout);
        return 0;
    }

    varokin::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varokin"));
    QApplication::setApplicationVersion(QStringLiteral(VAROKIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.varokin.Varokin"));
    // Numbers are read and written with a decimal point whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    varokin::InstallFontSubstitutions();
    varokin::WarnOnceIfChineseFontsMissing();
    // A start check has nobody to answer a dialog: its messages go to standard error.
    if (!switches.quitAfterStart)
        varokin::InstallQtDialogHandlers();

    varokin::CCalcApp app;
    if (!app.InitInstance())
        return switches.quitAfterStart ? 1 : 0;
    varokin::SetDialogParent(&app.MainWindow());
    // exit() rather than quit(): quit() would close the window, which asks the operator first.
    if (switches.quitAfterStart)
        QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
    return application.exec();
}
