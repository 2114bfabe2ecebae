/*
 * Implements the varokin-cards command-line tool. RunCardsTool parses the arguments into Options,
 * then dispatches on the first positional word to show, convert or search. Each command reads its
 * input through ReadBook, which picks the reader from --from, else from the file extension, and
 * reads an input that would be XML but starts a vCard as a vCard. Show prints the book as indented
 * text or JSON, Convert writes it in the format given by --to or the output extension, and Search
 * prints SearchCards results. Failures are reported on err and mapped to the kTool exit codes, and
 * the final status passes through cli::CheckedExit.
 */
#include "cli/cards/cards_tool.h"

#include "cards/card_csv.h"
#include "cards/card_search.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/vcard.h"
#include "cli/common/command_line.h"
#include "cli/common/tool_output.h"
#include "platform/script.h"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace varokin::cards {
namespace {

// The options, in the order --help lists them.
struct ToolOptions {
    // ParseOptions registers these objects through All() and queries them with isSet, while
    // "from", "to" and "group" are read back by name through cli::SingleValue, so those names must
    // match the strings used there.
    QCommandLineOption json{"json", "show: print the book as JSON"};
    QCommandLineOption flat{"flat", "search: one list of cards instead of one per group"};
    QCommandLineOption from{"from", "read the input as FORMAT (xml, vcf or csv)", "FORMAT"};
    QCommandLineOption to{"to", "write the output as FORMAT (xml, vcf or csv)", "FORMAT"};
    QCommandLineOption group{"group", "group for cards read from vCard or CSV (default: 我的名片)",
                             "NAME"};
    QCommandLineOption traditional{
        "traditional", "use traditional script for the default group and the sex words"};
    QCommandLineOption help = cli::HelpOption();

    // Sets both the --help order and what ParseOptions registers; an option left out of this list
    // is neither accepted nor listed.
    std::vector<QCommandLineOption> All() const {
        return {json, flat, from, to, group, traditional, help};
    }
};

// The options section is generated from the same All() list the parser uses, so the listed options
// stay in step with the accepted ones.
std::string HelpText() {
    return R"(Usage: varokin-cards show FILE [--json] [OPTIONS]
       varokin-cards convert IN OUT [OPTIONS]
       varokin-cards search TEXT FILE [--flat] [OPTIONS]

Shows, converts and searches business card files.
  show      prints the book read from FILE, group by group; with --json:
            {"groups":[{"name":...,"cards":[{"Company":...,"Sex":0,...}]}]}
  convert   reads IN and writes OUT (card XML 2.0 in GB18030, vCard 3.0 or CSV)
  search    prints the cards matching TEXT: by group, or in one list with --flat. "男" and "女"
            find all male or female cards as well as cards that mention the word.

Formats: xml (card XML 1.0 or 2.0: UTF-16 or UTF-8 after a byte-order mark, else UTF-8 when
the bytes are valid UTF-8, else GB18030), vcf (vCard 2.1, 3.0 or 4.0; written as 3.0) and csv
(header row of the card list's captions; read as UTF-8 or GBK, written as UTF-8 with
byte-order mark). The format follows the file name: .vcf / .vcard for vCard, .csv for CSV,
anything else is card XML (an input that starts a vCard within its first megabyte is read as
one). A file read only up to damage (a card XML cut short, a CSV ending inside a quoted cell)
is reported and exits 2. Control characters in names and fields are shown as U+FFFD in the
printed text (JSON escapes them).

Options:
)" + cli::OptionsHelp(ToolOptions().All()) +
           R"(
Exit status:
  0  done
  1  bad command line, or standard output could not be written
  2  input unreadable or not a card file
  3  output file cannot be written
)";
}

enum class Format { Xml, VCard, Csv };

// Accepts "vcard" as well as "vcf"; any other word returns nullopt, which ParseOptions turns into
// an "unknown format" usage error.
std::optional<Format> ParseFormat(const std::string& name) {
    if (name == "xml")
        return Format::Xml;
    if (name == "vcf" || name == "vcard")
        return Format::VCard;
    if (name == "csv")
        return Format::Csv;
    return std::nullopt;
}

// Lower-cases byte by byte so ".VCF" or ".Csv" match; extension() keeps the dot and is empty for a
// name without one.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Any other extension, including none, maps to card XML; ReadBook may still switch an input to
// vCard by sniffing its content.
Format FormatOfName(const std::filesystem::path& path) {
    const std::string ext = LowerExtension(path);
    if (ext == ".vcf" || ext == ".vcard")
        return Format::VCard;
    if (ext == ".csv")
        return Format::Csv;
    return Format::Xml;
}

struct Options {
    std::vector<std::string> positional;
    bool json = false;
    bool flat = false;
    bool help = false;
    // Set by --traditional; the book is built with it, and it also selects the script of the
    // status messages and sex words printed.
    UiScript script = UiScript::Simplified;
    std::optional<Format> from;
    std::optional<Format> to;
    std::optional<std::string> group;
};

// On failure it writes one prefixed message to err and returns nullopt, which RunTool turns into
// kToolUsage.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    const ToolOptions options;
    QCommandLineParser parser;
    for (const QCommandLineOption& option : options.All())
        parser.addOption(option);
    const auto fail = [&](const std::string& message) -> std::optional<Options> {
        err << "varokin-cards: " << cli::TerminalText(message) << "\n";
        return std::nullopt;
    };
    if (const auto error = cli::Parse(parser, args))
        return fail(*error);
    Options o;
    o.help = parser.isSet(options.help);
    o.json = parser.isSet(options.json);
    o.flat = parser.isSet(options.flat);
    if (parser.isSet(options.traditional))
        o.script = UiScript::Traditional;
    // The three SingleValue calls share one error slot, which is checked only after all of them,
    // so a bad value stops parsing before any format name is validated.
    std::optional<std::string> error;
    const std::optional<std::string> from = cli::SingleValue(parser, "from", error);
    const std::optional<std::string> to = cli::SingleValue(parser, "to", error);
    o.group = cli::SingleValue(parser, "group", error);
    if (error)
        return fail(*error);
    // Pairs each parsed string with its slot so --from and --to share one check; e.g. --to json
    // leaves o.to empty and fails with unknown format "json" (xml, vcf or csv).
    for (const auto& [name, slot] : {std::pair{&from, &o.from}, std::pair{&to, &o.to}}) {
        if (!*name)
            continue;
        *slot = ParseFormat(**name);
        if (!*slot)
            return fail("unknown format \"" + **name + "\" (xml, vcf or csv)");
    }
    // Positional words keep their order: the command first, then its operands, which Show, Convert
    // and Search check by count.
    o.positional = cli::Positional(parser);
    return o;
}

// A name or field on one line of the printed text, safe for a terminal.
std::string OneLine(std::string_view s) {
    return cli::TerminalLine(s);
}

// The message of a failed read or write, once, in the script asked for.
std::string StatusText(CardFileStatus status, const Options& o) {
    return ToUiScript(CardFileMessage(status), o.script);
}

// Reads any supported file into a fresh book; reports failures through the card messages.
std::optional<CardBook> ReadBook(const std::filesystem::path& path, const Options& o,
                                 std::ostream& err) {
    // The book gets the chosen script before reading, so DefaultGroupName below already follows
    // --traditional.
    CardBook book(o.script);
    Format format = o.from.value_or(FormatOfName(path));
    // Sniffing happens only without --from and when the name points to XML; an explicit --from xml
    // is obeyed even for a vCard, and a .csv name is never sniffed.
    if (!o.from && format == Format::Xml) {
        if (FileLooksLikeVCard(path))
            format = Format::VCard;
    }
    // ReadCardFile takes no group, so this name only matters for vCard and CSV imports.
    const std::string group = o.group.value_or(book.DefaultGroupName());
    CardFileStatus status = CardFileStatus::Ok;
    switch (format) {
    case Format::Xml:
        status = ReadCardFile(book, path);
        break;
    case Format::VCard:
        status = ImportVCardFile(book, path, group).status;
        break;
    case Format::Csv:
        status = ImportCsvFile(book, path, group).status;
        break;
    }
    // Any status other than Ok discards the book and is reported once with the path; the callers
    // then return kToolBadInput.
    if (status != CardFileStatus::Ok) {
        err << "varokin-cards: " << OneLine(path.string()) << ": " << StatusText(status, o) << "\n";
        return std::nullopt;
    }
    return book;
}

// Every field in kAllCardFields becomes a key, in that order; a field for which TextField returns
// null is written as the numeric Sex value, as in the help's "Sex":0.
nlohmann::ordered_json CardJson(const CardRecord& card) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (CardField field : kAllCardFields) {
        const std::string tag(FieldTag(field));
        if (const std::string* text = TextField(card, field))
            json[tag] = *text;
        else
            json[tag] = card.Sex;
    }
    return json;
}

// {"groups":[{"name":...,"cards":[...]}]}, written with nlohmann-json (texts that are not UTF-8
// come out as U+FFFD, control characters escaped).
void PrintJson(std::ostream& out, const CardBook& book) {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        nlohmann::ordered_json cards = nlohmann::ordered_json::array();
        for (const auto& card : group.Cards)
            cards.push_back(CardJson(*card));
        groups.push_back({{"name", group.Name}, {"cards", std::move(cards)}});
    }
    const nlohmann::ordered_json root = {{"groups", std::move(groups)}};
    // Compact output with non-ASCII kept as UTF-8; the replace handler turns invalid UTF-8 into
    // U+FFFD instead of throwing.
    out << root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

// Pluralises by appending "s": Count(1, "card") gives "1 card", Count(0, "group") gives "0
// groups".
std::string Count(size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// The name and sex word form the heading line, so the loop skips Name and every empty field;
// TextField is dereferenced unchecked, which needs kTextCardFields to hold only fields with text.
void PrintCard(std::ostream& out, const CardRecord& card, UiScript script) {
    out << "  " << OneLine(card.Name) << " (" << ToUiScript(SexWord(card.Sex), script) << ")\n";
    for (CardField field : kTextCardFields) {
        const std::string& text = *TextField(card, field);
        if (field != CardField::Name && !text.empty())
            out << "    " << FieldTag(field) << ": " << OneLine(text) << "\n";
    }
}

void PrintText(std::ostream& out, const CardBook& book) {
    for (size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        out << OneLine(group.Name) << " (" << group.Cards.size() << ")\n";
        for (const auto& card : group.Cards)
            PrintCard(out, *card, book.Script());
    }
}

int Show(const Options& o, std::ostream& out, std::ostream& err) {
    // positional[0] is the command itself, so show needs exactly two words; an extra operand is a
    // usage error.
    if (o.positional.size() != 2) {
        err << "varokin-cards: show needs one FILE (see --help)\n";
        return kToolUsage;
    }
    const auto book = ReadBook(o.positional[1], o, err);
    if (!book)
        return kToolBadInput;
    if (o.json)
        PrintJson(out, *book);
    else
        PrintText(out, *book);
    return kToolOk;
}

int Convert(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 3) {
        err << "varokin-cards: convert needs IN and OUT (see --help)\n";
        return kToolUsage;
    }
    const auto book = ReadBook(o.positional[1], o, err);
    if (!book)
        return kToolBadInput;
    const std::filesystem::path target = o.positional[2];
    CardFileStatus status = CardFileStatus::Ok;
    // The output format is chosen independently of the input, from --to or else the target's
    // extension alone; no content sniffing applies here.
    switch (o.to.value_or(FormatOfName(target))) {
    case Format::Xml:
        status = WriteCardFile(*book, target);
        break;
    case Format::VCard:
        status = ExportVCardFile(*book, target);
        break;
    case Format::Csv:
        status = ExportCsvFile(*book, target);
        break;
    }
    // A write failure returns kToolCannotWrite, kept apart from kToolBadInput for an unreadable
    // input.
    if (status != CardFileStatus::Ok) {
        err << "varokin-cards: " << OneLine(target.string()) << ": " << StatusText(status, o)
            << "\n";
        return kToolCannotWrite;
    }
    out << Count(book->TotalCards(), "card") << " in " << Count(book->GroupCount(), "group")
        << " written to " << OneLine(target.string()) << "\n";
    return kToolOk;
}

int Search(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 3) {
        err << "varokin-cards: search needs TEXT and FILE (see --help)\n";
        return kToolUsage;
    }
    const auto book = ReadBook(o.positional[2], o, err);
    if (!book)
        return kToolBadInput;
    // Without --flat the results come per group and carry a Group pointer; flat results have none,
    // and the loop below uses that to choose the heading.
    const auto results = SearchCards(*book, o.positional[1], !o.flat);
    // No match still exits with kToolOk, reported as one fixed line on standard output.
    if (results.empty()) {
        out << "no card matches\n";
        return kToolOk;
    }
    for (const SearchResult& result : results) {
        if (result.Group) {
            out << OneLine(result.Group->Name) << " (" << result.Cards.size() << " of "
                << result.Group->Cards.size() << ")\n";
        } else {
            out << Count(result.Cards.size(), "card") << "\n";
        }
        for (const CardRecord* card : result.Cards)
            PrintCard(out, *card, book->Script());
    }
    return kToolOk;
}

} // namespace

namespace {

// --help is handled before any command check, so it wins even with missing or wrong operands; with
// no command at all the help goes to err with kToolUsage.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = ParseOptions(args, err);
    if (!options)
        return kToolUsage;
    if (options->help) {
        out << HelpText();
        return kToolOk;
    }
    if (options->positional.empty()) {
        err << HelpText();
        return kToolUsage;
    }
    const std::string& command = options->positional[0];
    if (command == "show")
        return Show(*options, out, err);
    if (command == "convert")
        return Convert(*options, out, err);
    if (command == "search")
        return Search(*options, out, err);
    err << "varokin-cards: unknown command \"" << OneLine(command) << "\" (see --help)\n";
    return kToolUsage;
}

} // namespace

int RunCardsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The command's status is passed with out and err to cli::CheckedExit, whose result is the
    // tool's exit status.
    return cli::CheckedExit(out, err, "varokin-cards", RunTool(args, out, err));
}

} // namespace varokin::cards
