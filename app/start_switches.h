// The program's command line: --help, --version and the start check --quit-after-start.
#pragma once

#include <string>

namespace varokin {

enum class StartAction {
    Run,          // start the window
    PrintAndExit, // print text to standard output, exit status 0
};

struct StartSwitches {
    StartAction action = StartAction::Run;
    std::string text;            // what PrintAndExit prints
    bool quitAfterStart = false; // end after the first turn of the event loop
};

// Reads the switches; Qt's own (-platform, -style, ...) are left for QApplication.
StartSwitches ParseStartSwitches(int argc, const char* const* argv);

// The text of --help.
std::string StartHelpText();

} // namespace varokin
