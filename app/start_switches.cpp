/*
 * Turns the command line into a StartSwitches value before any QApplication exists. A help or
 * version switch produces the text to print and ends the scan. The start-check switch is recorded.
 * Every other argument is passed over so that QApplication can read it later.
 */
#include "app/start_switches.h"

#include <string_view>

#ifndef VAROKIN_VERSION
// Without a version from the build, --version prints "varokin 0".
#define VAROKIN_VERSION "0"
#endif

namespace varokin {

std::string StartHelpText() {
    return R"(Usage: varokin [OPTION]...
Varokin prices print jobs (paperbacks, hardcovers, saddle-stitched booklets and single
sheets) from the shop's own unit prices, writes quote sheets and keeps business cards.
Only one copy runs per user.

Options:
  -h, --help            show this text and exit
  -v, --version         show the version and exit
      --quit-after-start
                        start as usual, end after the first turn of the event loop; the
                        exit status is 0 when the window could be created (a start check
                        for installations; messages go to standard error)

Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.

Files:
  res/ and help/ are read beside the program (a build or portable copy) or from
  ../share/varokin next to its folder (an installed copy).
  Prices (userpar/), profile settings (userinfo/) and the card store go to the data root:
  $VAROKIN_HOME when set; else the program's folder when it is writable and not installed;
  else $XDG_DATA_HOME/varokin (~/.local/share/varokin).

Exit status:
  0 normally, 1 when --quit-after-start could not start the window.
)";
}

StartSwitches ParseStartSwitches(int argc, const char* const* argv) {
    StartSwitches switches;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The first help or version switch returns at once with quitAfterStart set to false. So
        // "--quit-after-start --help" prints the help text, and the earlier start-check switch is
        // dropped.
        if (arg == "-h" || arg == "--help")
            return {StartAction::PrintAndExit, StartHelpText(), false};
        if (arg == "-v" || arg == "--version")
            return {StartAction::PrintAndExit, std::string("varokin ") + VAROKIN_VERSION + "\n",
                    false};
        if (arg == "--quit-after-start") {
            switches.quitAfterStart = true;
            continue;
        }
        // Anything else is left to QApplication, which takes its options with one dash or two.
    }
    return switches;
}

} // namespace varokin
