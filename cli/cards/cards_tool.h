// The command-line tool varokin-cards, callable from tests: show, convert and search card
// files (card XML 1.0 / 2.0 in GB18030 or UTF-16, vCard, CSV).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace varokin::cards {

// Exit statuses of the tool.
enum ToolExit {
    kToolOk = 0,
    kToolUsage = 1,      // bad command line (also: standard output could not be written)
    kToolBadInput = 2,   // input file unreadable or not a recognised card file
    kToolCannotWrite = 3 // output file cannot be written
};

// Runs the tool with args (without the program name); results go to out, usage errors and
// failure notes to err (the reader's and writer's messages also go through ShowMessage). When
// out cannot be written the run fails with exit status 1 and says so on err.
int RunCardsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace varokin::cards
