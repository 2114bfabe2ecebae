// Varokin: the price calculator for print shops.
#include "app/calc_app.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varokin"));
    // Numbers are read and written with a decimal point whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    varokin::InstallFontSubstitutions();
    varokin::InstallQtDialogHandlers();

    varokin::CCalcApp app;
    if (!app.InitInstance())
        return 0;
    varokin::SetDialogParent(&app.MainWindow());
    return application.exec();
}
