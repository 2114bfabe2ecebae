// Command lines of the Varokin tools: both read their arguments with Qt's QCommandLineParser and
// describe their options in one --help layout, so the tools behave alike.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>
#include <string>
#include <vector>

namespace varokin::cli {

// The option every tool has: -h, --help.
QCommandLineOption HelpOption();

// Parses args (without the program name, UTF-8). nullopt on success, else a message in the
// tools' words: "unknown option --x", "--x needs a value", "--x takes no value".
std::optional<std::string> Parse(QCommandLineParser& parser, const std::vector<std::string>& args);

// The single value of a value option: nullopt when not given, an error through error when it is
// given more than once ("--x is given twice").
std::optional<std::string> SingleValue(const QCommandLineParser& parser, const QString& name,
                                       std::optional<std::string>& error);

// The positional arguments as UTF-8.
std::vector<std::string> Positional(const QCommandLineParser& parser);

// The options as --help lists them: "  -h, --help          text", the value name after the
// longest name ("--prices FILE"; a value name starting with "[" is written without the blank:
// "--profile[=NAME]"), descriptions in a column, "\n" in a description starting a new line
// there.
std::string OptionsHelp(const std::vector<QCommandLineOption>& options);

} // namespace varokin::cli
