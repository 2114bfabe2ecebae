#include "cli/cards/cards_tool.h"

#include "cards/card_csv.h"
#include "cards/card_search.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/vcard.h"
#include "platform/text.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>

namespace varokin::cards {
namespace {

constexpr const char* kHelp =
    R"(varokin-cards: show, convert and search business card files.

Usage:
  varokin-cards show FILE [--json] [options]
      Prints the book read from FILE, group by group. With --json:
      {"groups":[{"name":...,"cards":[{"Company":...,"Sex":0,...}]}]}
  varokin-cards convert IN OUT [options]
      Reads IN and writes OUT (card XML 2.0 in GB18030, vCard 3.0 or CSV).
  varokin-cards search TEXT FILE [--flat] [options]
      Prints the cards matching TEXT: by group, or in one list with --flat. "男" and "女"
      find all male or female cards as well as cards that mention the word.
  varokin-cards --help

Formats: xml (card XML 1.0 or 2.0, GB18030 or UTF-16 with byte-order mark), vcf (vCard 2.1,
3.0 or 4.0; written as 3.0) and csv (header row of the card list's captions; read as UTF-8 or
GBK, written as UTF-8 with byte-order mark). The format follows the file name: .vcf / .vcard
for vCard, .csv for CSV, anything else is card XML (an input that starts a vCard is read as
one).

Options:
  --from FORMAT     read the input as FORMAT
  --to FORMAT       write the output as FORMAT
  --group NAME      group for cards read from vCard or CSV (default: 我的名片)
  --traditional     use traditional script for the default group and the sex words

Exit status: 0 done, 1 bad command line, 2 input unreadable or not a card file,
3 output cannot be written.
)";

enum class Format { Xml, VCard, Csv };

std::optional<Format> ParseFormat(const std::string& name) {
    if (name == "xml")
        return Format::Xml;
    if (name == "vcf" || name == "vcard")
        return Format::VCard;
    if (name == "csv")
        return Format::Csv;
    return std::nullopt;
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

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
    UiScript script = UiScript::Simplified;
    std::optional<Format> from;
    std::optional<Format> to;
    std::optional<std::string> group;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                err << "varokin-cards: " << a << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--flat") {
            o.flat = true;
        } else if (a == "--traditional") {
            o.script = UiScript::Traditional;
        } else if (a == "--from" || a == "--to") {
            auto name = value();
            if (!name)
                return std::nullopt;
            auto format = ParseFormat(*name);
            if (!format) {
                err << "varokin-cards: unknown format \"" << *name << "\" (xml, vcf or csv)\n";
                return std::nullopt;
            }
            (a == "--from" ? o.from : o.to) = format;
        } else if (a == "--group") {
            o.group = value();
            if (!o.group)
                return std::nullopt;
        } else if (a.size() > 2 && a.starts_with("--")) {
            err << "varokin-cards: unknown option " << a << "\n";
            return std::nullopt;
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

// Reads any supported file into a fresh book; reports failures through the card messages.
std::optional<CardBook> ReadBook(const std::filesystem::path& path, const Options& o,
                                 std::ostream& err) {
    CardBook book(o.script);
    Format format = o.from.value_or(FormatOfName(path));
    if (!o.from && format == Format::Xml) {
        if (auto bytes = ReadFileBytes(path); bytes && LooksLikeVCard(DecodeForeignText(*bytes)))
            format = Format::VCard;
    }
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
    if (status != CardFileStatus::Ok) {
        ShowCardFileMessage(status, o.script);
        err << "varokin-cards: " << path.string() << ": " << CardFileMessage(status) << "\n";
        return std::nullopt;
    }
    return book;
}

void JsonString(std::ostream& out, std::string_view s) {
    out << text::JsonQuoted(s);
}

void JsonCard(std::ostream& out, const CardRecord& card) {
    out << '{';
    bool first = true;
    for (CardField field : kAllCardFields) {
        if (!first)
            out << ',';
        first = false;
        JsonString(out, FieldTag(field));
        out << ':';
        if (const std::string* text = TextField(card, field))
            JsonString(out, *text);
        else
            out << card.Sex;
    }
    out << '}';
}

void PrintJson(std::ostream& out, const CardBook& book) {
    out << "{\"groups\":[";
    for (size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        if (g > 0)
            out << ',';
        out << "{\"name\":";
        JsonString(out, group.Name);
        out << ",\"cards\":[";
        for (size_t c = 0; c < group.Cards.size(); ++c) {
            if (c > 0)
                out << ',';
            JsonCard(out, *group.Cards[c]);
        }
        out << "]}";
    }
    out << "]}\n";
}

std::string Count(size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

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
    if (status != CardFileStatus::Ok) {
        ShowCardFileMessage(status, o.script);
        err << "varokin-cards: " << target.string() << ": " << CardFileMessage(status) << "\n";
        return kToolCannotWrite;
    }
    out << Count(book->TotalCards(), "card") << " in " << Count(book->GroupCount(), "group")
        << " written to " << target.string() << "\n";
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
    const auto results = SearchCards(*book, o.positional[1], !o.flat);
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

int RunCardsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = ParseOptions(args, err);
    if (!options)
        return kToolUsage;
    if (options->help) {
        out << kHelp;
        return kToolOk;
    }
    if (options->positional.empty()) {
        err << kHelp;
        return kToolUsage;
    }
    const std::string& command = options->positional[0];
    if (command == "show")
        return Show(*options, out, err);
    if (command == "convert")
        return Convert(*options, out, err);
    if (command == "search")
        return Search(*options, out, err);
    err << "varokin-cards: unknown command \"" << command << "\" (see --help)\n";
    return kToolUsage;
}

} // namespace varokin::cards
