// The last steps of a tool's run: make sure its output reached standard output (a full disk or a
// closed descriptor is a failure, not a success), and keep a terminal from obeying control
// characters that come from a user's files.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace varokin::cli {

// The exit status of a tool whose standard output could not be written.
inline constexpr int kExitOutputFailed = 1;

// Flushes out; when out has failed at any point, says so on err ("<tool>: cannot write to
// standard output") and returns kExitOutputFailed, otherwise status.
int CheckedExit(std::ostream& out, std::ostream& err, std::string_view tool, int status);

// text for a terminal: every control character (C0 other than tab and line feed, DEL, C1) and
// every byte that is not valid UTF-8 becomes U+FFFD, so that a name holding "ESC]0;...BEL" or
// "ESC[2J" is shown, not executed.
std::string TerminalText(std::string_view text);

// TerminalText for one line: carriage returns and line feeds become blanks first.
std::string TerminalLine(std::string_view text);

} // namespace varokin::cli
