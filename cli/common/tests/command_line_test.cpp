/*
 * Tests the wrappers on a parser holding -h/--help, the flag --json and the value option --file.
 * It checks the error wording, value and positional extraction, and the help layout.
 */
#include "cli/common/command_line.h"

#include <gtest/gtest.h>

namespace varokin::cli {
namespace {

struct Parsed {
    std::optional<std::string> error;
    std::vector<std::string> positional;
    std::optional<std::string> file;
};

// Follows the order the wrappers need: SingleValue and Positional run only after Parse succeeds,
// and SingleValue may still set the error.
Parsed ParseWith(const std::vector<std::string>& args) {
    QCommandLineParser parser;
    parser.addOption(HelpOption());
    parser.addOption(QCommandLineOption("json", "JSON"));
    parser.addOption(QCommandLineOption("file", "a file", "FILE"));
    Parsed p;
    p.error = Parse(parser, args);
    if (!p.error) {
        p.file = SingleValue(parser, "file", p.error);
        p.positional = Positional(parser);
    }
    return p;
}

// The last case gets through Parse and fails inside SingleValue, which writes to the same error
// field.
TEST(CommandLineTest, ErrorsInTheToolsWords) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--colour"}, "unknown option --colour"},
        {{"-x"}, "unknown option -x"},
        {{"a", "--file"}, "--file needs a value"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--file", "a", "--file=b"}, "--file is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(ParseWith(c.args).error, std::optional<std::string>(c.error));
    }
}

TEST(CommandLineTest, ValuesPositionalsAndTheDashes) {
    // A lone "-" counts as a positional, "--" ends option parsing so the later "--json" is a
    // positional too, and a value joined with "=" keeps its UTF-8 intact.
    const Parsed p = ParseWith({"-", "--file=名片.xml", "--", "--json"});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(p.file, "名片.xml");
    EXPECT_EQ(p.positional, (std::vector<std::string>{"-", "--json"}));
}

// --profile[=NAME] fits before the description column, while the long option breaks onto its own
// line and its two-line description is indented twice.
TEST(CommandLineTest, HelpListsOptionsInOneColumnLayout) {
    const std::string help = OptionsHelp(
        {HelpOption(), QCommandLineOption("profile", "use a profile", "[=NAME]"),
         QCommandLineOption("a-very-long-option-name", "first line\nsecond line", "FILE")});
    EXPECT_EQ(help, "  -h, --help          show this text\n"
                    "  --profile[=NAME]    use a profile\n"
                    "  --a-very-long-option-name FILE\n"
                    "                      first line\n"
                    "                      second line\n");
}

} // namespace
} // namespace varokin::cli
