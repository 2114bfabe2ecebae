/*
 * Adapts QCommandLineParser for the tools. UTF-8 arguments become a QString list, Qt's parse
 * errors are reworded in the tools' phrasing, value options are read with a duplicate check, and
 * option lists are laid out for --help. Callers run Parse first, then SingleValue and Positional
 * on the same parser; the help text needs only the option list.
 */
#include "cli/common/command_line.h"

#include <QRegularExpression>

namespace varokin::cli {
namespace {

// Where the descriptions of OptionsHelp start.
constexpr int kDescriptionColumn = 22;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// One-letter names get a single dash and longer ones two: "h" gives "-h", "help" gives "--help".
std::string DashedName(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + Utf8(name);
}

} // namespace

QCommandLineOption HelpOption() {
    return QCommandLineOption({"h", "help"}, "show this text");
}

std::optional<std::string> Parse(QCommandLineParser& parser, const std::vector<std::string>& args) {
    // QCommandLineParser::parse treats the first list element as the program name, so a
    // placeholder is put in front of the real arguments.
    QStringList list{QStringLiteral("tool")};
    for (const std::string& arg : args)
        list << QString::fromStdString(arg);
    if (parser.parse(list))
        return std::nullopt;
    // Unknown options are reported before anything else, and only the first one is named.
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return "unknown option " + DashedName(unknown.constFirst());
    // The parser's other two complaints; the tools install no translation of them.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString text = parser.errorText();
    if (const auto m = missing.match(text); m.hasMatch())
        return Utf8(m.captured(1)) + " needs a value";
    if (const auto m = unexpected.match(text); m.hasMatch())
        return Utf8(m.captured(1)) + " takes no value";
    return Utf8(text);
}

std::optional<std::string> SingleValue(const QCommandLineParser& parser, const QString& name,
                                       std::optional<std::string>& error) {
    const QStringList values = parser.values(name);
    if (values.isEmpty())
        return std::nullopt;
    // Only the first error is kept, and the first value is still returned. So "--file a --file=b"
    // returns "a" while setting "--file is given twice", and callers must check error as well.
    if (values.size() > 1 && !error)
        error = DashedName(name) + " is given twice";
    return Utf8(values.constFirst());
}

std::vector<std::string> Positional(const QCommandLineParser& parser) {
    std::vector<std::string> out;
    for (const QString& arg : parser.positionalArguments())
        out.push_back(Utf8(arg));
    return out;
}

// For each option, the names are joined with ", " and the value name is appended, with a blank
// unless it starts with "[". The line is padded to column 22. When the names plus a two-blank gap
// would pass that column, they get a line of their own. "  --profile[=NAME]" is 18 characters and
// fits; "  --a-very-long-option-name FILE" is 32 and breaks.
std::string OptionsHelp(const std::vector<QCommandLineOption>& options) {
    std::string text;
    for (const QCommandLineOption& option : options) {
        std::string names;
        for (const QString& name : option.names())
            names += (names.empty() ? "" : ", ") + DashedName(name);
        const QString value = option.valueName();
        if (!value.isEmpty())
            names += (value.startsWith('[') ? "" : " ") + Utf8(value);
        std::string line = "  " + names;
        const auto width = static_cast<std::size_t>(kDescriptionColumn);
        if (line.size() + 2 > width) {
            text += line + "\n";
            line.clear();
        }
        // After a break the line is empty, so resize turns it into 22 blanks and the description
        // starts directly under the column.
        line.resize(width, ' ');
        const QStringList parts = option.description().split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Each later part of a multi-line description is indented to the same column.
            if (i > 0)
                line = std::string(width, ' ');
            text += line + Utf8(parts[i]) + "\n";
        }
    }
    return text;
}

} // namespace varokin::cli
