// varokin-quote: prices print jobs from JSON without a window. The whole tool behind main(), with
// its streams passed in so that tests run it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace varokin::quotecli {

// Exit statuses of the tool.
enum ExitStatus : int {
    kExitPriced = 0,      // priced (or only prices shown / saved)
    kExitWriteFailed = 1, // --save-prices (or --his, --pdf, --png) could not write its file
    kExitBadInput = 2,    // bad arguments, unreadable file, invalid JSON, unknown key, bad value
    kExitStopped = 3,     // a check of the job stopped the calculation (message printed)
};

// Runs the tool with the arguments after the program name. The job file "-" and --batch read
// from in; results go to out, errors to err. Nothing is written to disk except --save-prices and
// the quote sheet files of cli/quote/sheet_cli.h.
int RunQuoteTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

// The text of --help.
std::string HelpText();

} // namespace varokin::quotecli
