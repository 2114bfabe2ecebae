// varokin-uikit-demo: every control of tavicore-ui in one window.
//   varokin-uikit-demo                     shows the window
//   varokin-uikit-demo --screenshot a.png  draws the window (and its customization dialog and
//                                          property sheet beside it) into PNG files and quits
#include "demo_pages.h"
#include "demo_window.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"
#include "uikit/tavi_prop_sheet.h"
#include "uikit/tavi_toolbar.h"
#include "uikit/toolbar_customize_dlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

bool Save(QWidget& widget, const QString& path) {
    // Showing the widget and processing pending events lets it lay out and paint before grab
    // copies it.
    widget.show();
    QApplication::processEvents();
    const bool ok = widget.grab().save(path);
    // Reports each file on standard output, whether it was written or not.
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// The window, the customization dialog and a property sheet, for the build's screenshots.
int Screenshots(DemoWindow& window, const QString& path) {
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(target.absolutePath()));
        return 1;
    }
    // This is the path without its last suffix: for "out/a.png" the stem is "out/a", so the other
    // shots become "out/a_flat.png" and so on.
    const QString stem = target.absolutePath() + '/' + target.completeBaseName();
    window.resize(1100, 680);
    bool ok = Save(window, path);
    window.ShowPage(DemoWindow::kFlatPage);
    // Save is called before the &&, so every shot is attempted even after an earlier one failed;
    // ok ends false if any of them failed.
    ok = Save(window, stem + "_flat.png") && ok;

    CTaviToolbar* toolbar = window.StandardToolbar();
    CToolbarCustomizeDlg customize(toolbar->CustomizationChoices(), toolbar->GetState(),
                                   toolbar->GetState(), &window);
    ok = Save(customize, stem + "_customize.png") && ok;

    CTaviPropSheet sheet(QString::fromUtf8("单价设置"), &window);
    demo::FillPriceSheet(sheet);
    // Lays the sheet's pages out at 420 by 260 before it is drawn.
    sheet.OnSize(420, 260);
    ok = Save(sheet, stem + "_propsheet.png") && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set before the window is built, because the default QSettings objects the window uses take
    // their location from these names.
    QApplication::setOrganizationName("Varokin");
    QApplication::setApplicationName("UikitDemo");
    varokin::InstallFontSubstitutions();
    DemoWindow window;
    varokin::InstallQtDialogHandlers(&window);

    const QStringList args = QApplication::arguments();
    const int shot = args.indexOf("--screenshot");
    // Index 0 is the program itself, so only a later "--screenshot" counts; without a file name
    // after it, the exit code is 2.
    if (shot > 0) {
        if (shot + 1 >= args.size()) {
            std::fprintf(stderr, "--screenshot needs a file name\n");
            return 2;
        }
        return Screenshots(window, args[shot + 1]);
    }
    window.resize(1100, 680);
    window.show();
    return app.exec();
}
