// The application object: start-up, the single-instance guard and ownership of the calculator
// window, which is the whole visible program.
#pragma once

#include "calcui/calc_dlg.h"
#include "platform/single_instance.h"

#include <QRgb>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace varokin {

// What start-up works with; the defaults are those of the installed program.
struct StartOptions {
    std::string instanceName = "Varokin"; // the single-instance guard's name
    std::filesystem::path programFolder;  // res/ is read below it; empty = ProgramFolder()
    std::string loginName;                // empty = the operating system's user name
    std::filesystem::path dataRoot;       // userpar/ and userinfo/ below it; empty = DataRoot()
};

// The profile name for a login name: the name made safe for a file name, "default" when
// nothing usable is left. Without a login name the program uses pricing::DefaultProfileName.
std::string ProfileNameForLogin(std::string_view loginName);

class CCalcApp {
public:
    // Needs the QApplication to exist already.
    CCalcApp();
    ~CCalcApp();
    CCalcApp(const CCalcApp&) = delete;
    CCalcApp& operator=(const CCalcApp&) = delete;

    // The start-up sequence. False when the program must end at once: another copy runs
    // ("Varokin程序已经运行!" was shown) or the skin is missing (reported).
    bool InitInstance(const StartOptions& options = {});

    // The operator profile in use; fixed from start-up to exit.
    const std::string& GetProfileName() const { return m_profileName; }
    // The system's button-face colour as it was at start-up.
    QRgb ButtonFaceColor() const { return m_buttonFace; }
    CCalcDlg& MainWindow() { return m_calcDlg; }

private:
    std::unique_ptr<SingleInstanceGuard> m_instanceGuard; // held until the program ends
    CCalcDlg m_calcDlg;
    QRgb m_buttonFace = 0;
    std::string m_profileName;
};

// White dialog background with black text for every dialog and message box of the program.
void SetDialogColors();

} // namespace varokin
