/*
 * Implements the varokin-quote command. ParseArgs turns the arguments into Options and refuses
 * conflicting options. RunTool then builds the price table from the built-in defaults, loading
 * --prices or --profile into it, reads the job and saves the table if asked. It then takes one
 * path: the history reader, a batch over standard input, a quantity-break table, or a single job
 * with optional sheet files. The exit status separates a priced job, a stopped calculation, bad
 * input and a failed write.
 */
#include "cli/quote/quote_tool.h"

#include "cli/common/command_line.h"
#include "cli/common/tool_output.h"
#include "cli/quote/batch_line.h"
#include "cli/quote/job_json.h"
#include "cli/quote/json.h"
#include "cli/quote/quote_job.h"
#include "cli/quote/quote_output.h"
#include "cli/quote/sheet_cli.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "pricing/profile.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

namespace varokin::quotecli {

using namespace varokin::pricing;

namespace {

// The parsed command line; each optional string is set only when its option was given, so both
// presence and value are kept.
struct Options {
    bool help = false;
    bool json = false;
    bool batch = false;
    bool showPrices = false;
    std::optional<std::string> job;        // file name, "-" for standard input
    std::optional<std::string> pricesFile; // --prices
    std::optional<std::string> profile;    // --profile ("" = the login's profile)
    std::optional<std::string> savePrices; // --save-prices
    std::optional<std::string> runsText;   // --runs
    SheetRequest sheet;
};

// A usage error; RunTool prints it with the --help hint and exits with kExitBadInput.
struct ArgError {
    std::string message;
};

// Every option, in the order --help lists them; the sheet options are listed in their own
// section.
struct ToolOptions {
    QCommandLineOption json{
        "json", "print one JSON object instead: \"message\" (null or the check's text),\n"
                "\"result\" (the 31 cost fields by name, full precision), \"unitPrice\" (null\n"
                "without printing) and \"grandTotalYuan\" (the total truncated to whole 元)"};
    QCommandLineOption prices{
        "prices", "read the price table from a price file (default: the built-in prices)", "FILE"};
    QCommandLineOption profile{
        "profile",
        "use the shop's own prices as the window does: the built-in prices, then\n"
        "the profile's price file userpar/NAME.ini under the data root (NAME\n"
        "defaults to the login name; only [A-Za-z0-9._-] are kept)",
        "[=NAME]"};
    QCommandLineOption showPrices{
        "show-prices", "print the loaded price table (with --json: \"prices\", the 132 values in\n"
                       "canonical order)"};
    QCommandLineOption savePrices{"save-prices",
                                  "write the loaded price table to FILE as a price file", "FILE"};
    QCommandLineOption runs{"runs",
                            "price the job for each run of a comma-separated list (e.g.\n"
                            "1000,3000,5000) and print one row per run: run, total, unit price\n"
                            "(with --json: \"runs\", one object per run)",
                            "LIST"};
    QCommandLineOption batch{
        "batch", "read JSON Lines (one job per line) from standard input and write one JSON\n"
                 "result per line (a bad line gives {\"line\":N,\"error\":\"...\"})"};
    QCommandLineOption help = cli::HelpOption();

    QCommandLineOption his{
        "his",
        "write the priced job's history file (.his: ini text in GB18030, CRLF) as\n"
        "the quote sheet window saves it",
        "FILE"};
    QCommandLineOption pdf{"pdf", "draw the quote sheet on one A4 page and write it as a PDF",
                           "FILE"};
    QCommandLineOption png{
        "png", "draw the quote sheet at screen scale (600 x 950 pixels) as a PNG", "FILE"};
    QCommandLineOption layout{
        "layout",
        "layout of --pdf and --png: 1 detailed (default), 2 totals per category,\n"
        "3 grand total only",
        "1|2|3"};
    QCommandLineOption openHis{
        "open-his",
        "read a history file instead of pricing a job and print its 59 keys; with\n"
        "--pdf/--png draw it as the history viewer does, with --his save it again",
        "FILE"};

    // Pricing and Sheet are the two groups that HelpText prints in separate sections and that
    // ParseArgs registers on a single parser.
    std::vector<QCommandLineOption> Pricing() const {
        return {json, prices, profile, showPrices, savePrices, runs, batch, help};
    }
    std::vector<QCommandLineOption> Sheet() const { return {his, pdf, png, layout, openHis}; }
};

// QCommandLineParser knows no option with an optional value: a bare --profile (the login's
// profile) is handed to it as --profile= with an empty value.
std::vector<std::string> WithProfileValue(std::vector<std::string> args) {
    // Only arguments before "--" are rewritten, so a job file named --profile after "--" stays
    // positional.
    for (std::string& arg : args) {
        if (arg == "--")
            break;
        // Because of this rewrite a name must be attached as --profile=NAME; in "--profile NAME",
        // NAME is taken as the job file.
        if (arg == "--profile")
            arg = "--profile=";
    }
    return args;
}

// A file option's value: given at most once and not empty.
std::optional<std::string> FileValue(const QCommandLineParser& parser, const QString& name,
                                     std::optional<std::string>& error) {
    std::optional<std::string> value = cli::SingleValue(parser, name, error);
    // An error already set by an earlier option is kept rather than replaced by this one.
    if (value && value->empty() && !error)
        error = "--" + name.toStdString() + " needs a file name";
    return value;
}

std::optional<ArgError> CheckSheetArgs(const QCommandLineParser& parser, Options& o) {
    SheetRequest& sheet = o.sheet;
    std::optional<std::string> error;
    sheet.his = FileValue(parser, "his", error);
    sheet.pdf = FileValue(parser, "pdf", error);
    sheet.png = FileValue(parser, "png", error);
    sheet.openHis = FileValue(parser, "open-his", error);
    const std::optional<std::string> layoutText = cli::SingleValue(parser, "layout", error);
    if (error)
        return ArgError{*error};
    if (layoutText) {
        // Only the exact strings "1", "2" and "3" pass, so " 2" or "02" are refused; the single
        // digit then gives the layout number.
        if (*layoutText != "1" && *layoutText != "2" && *layoutText != "3")
            return ArgError{"--layout: \"" + *layoutText + "\" is not a layout; allowed: 1, 2, 3"};
        sheet.layout = (*layoutText)[0] - '0';
        sheet.layoutGiven = true;
        // A valid layout is still refused when there is nothing to draw it into.
        if (!sheet.pdf && !sheet.png)
            return ArgError{"--layout needs --pdf or --png"};
    }
    if ((sheet.WantsOutput() || sheet.openHis) && (o.batch || o.runsText))
        return ArgError{
            "--his, --pdf, --png and --open-his take one job: not with --batch or --runs"};
    if (sheet.openHis) {
        // The first job file or pricing option given.
        std::optional<std::string> other;
        // Only one conflicting option is named, the first in this order; with both a job file and
        // --json, for example, the job file's name is reported.
        if (o.job)
            other = *o.job;
        else if (o.json)
            other = "--json";
        else if (o.pricesFile)
            other = "--prices";
        else if (o.profile)
            other = "--profile";
        else if (o.showPrices)
            other = "--show-prices";
        else if (o.savePrices)
            other = "--save-prices";
        if (other)
            return ArgError{"--open-his takes no job file or pricing options (got " + *other + ")"};
    }
    return std::nullopt;
}

std::optional<ArgError> ParseArgs(const std::vector<std::string>& args, Options& o) {
    const ToolOptions options;
    QCommandLineParser parser;
    for (const auto& list : {options.Pricing(), options.Sheet()})
        for (const QCommandLineOption& option : list)
            parser.addOption(option);
    // WithProfileValue runs before parsing so that a bare --profile reaches the parser with a
    // value.
    if (auto error = cli::Parse(parser, WithProfileValue(args)))
        return ArgError{*error};
    // Help wins: once --help is seen, no other option is checked, so "--help --batch job.json"
    // still prints the help.
    o.help = parser.isSet(options.help);
    if (o.help)
        return std::nullopt;
    o.json = parser.isSet(options.json);
    o.batch = parser.isSet(options.batch);
    o.showPrices = parser.isSet(options.showPrices);
    // The four SingleValue calls share one error slot, which is tested once after all of them.
    std::optional<std::string> error;
    o.pricesFile = cli::SingleValue(parser, "prices", error);
    o.savePrices = cli::SingleValue(parser, "save-prices", error);
    o.runsText = cli::SingleValue(parser, "runs", error);
    o.profile = cli::SingleValue(parser, "profile", error);
    if (error)
        return ArgError{*error};
    const std::vector<std::string> positional = cli::Positional(parser);
    if (positional.size() > 1)
        return ArgError{"only one job file can be given (use --batch for many jobs)"};
    if (!positional.empty())
        o.job = positional.front();

    // Sheet options are checked first; with --open-his the remaining checks are skipped, because
    // CheckSheetArgs has already refused any job file or pricing option.
    if (auto sheetError = CheckSheetArgs(parser, o))
        return sheetError;
    if (o.sheet.openHis)
        return std::nullopt;
    if (o.pricesFile && o.profile)
        return ArgError{"--prices and --profile exclude each other"};
    if (o.batch && (o.job || o.runsText || o.showPrices))
        return ArgError{"--batch reads jobs from standard input and takes no job file, --runs "
                        "or --show-prices"};
    if (o.runsText && !o.job)
        return ArgError{"--runs needs a job file"};
    if (o.sheet.WantsOutput() && !o.job)
        return ArgError{"--his, --pdf and --png need a job file"};
    // Something must be asked for: a job, batch input, a price dump or a price save; a lone
    // --prices FILE, for example, fails here.
    if (!o.job && !o.batch && !o.showPrices && !o.savePrices)
        return ArgError{"no job given"};
    return std::nullopt;
}

// Splits on commas, trims spaces (not tabs) around each item and accepts only plain decimals from
// 0 to kMaxKeypadNumber; one bad item rejects the whole list. "1000, 3000" gives {1000, 3000}.
// "1000," fails on its empty last item, "+5" fails because from_chars takes no plus sign, "-5"
// parses but is below 0, and a number too large for int32 fails on ec.
std::optional<std::vector<std::int32_t>> ParseRuns(std::string_view text) {
    std::vector<std::int32_t> runs;
    while (true) {
        const auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::int32_t run = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), run);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || run < 0 ||
            run > kMaxKeypadNumber)
            return std::nullopt;
        runs.push_back(run);
        if (comma == std::string_view::npos)
            return runs;
        text.remove_prefix(comma + 1);
    }
}

std::optional<std::string> ReadJobText(const std::string& name, std::istream& in) {
    if (name == "-")
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return ReadWholeFile(name);
}

// Messages may quote file names and keys from the user: shown, never obeyed by the terminal.
int Fail(std::ostream& err, int status, const std::string& message) {
    err << "varokin-quote: " << cli::TerminalText(message) << "\n";
    return status;
}

// Prints the message as Fail does, adds the help hint, and always returns kExitBadInput.
int UsageError(std::ostream& err, const std::string& message) {
    Fail(err, kExitBadInput, message);
    err << "Try 'varokin-quote --help'.\n";
    return kExitBadInput;
}

// Lines of only spaces, tabs and CR are skipped but still counted, so the line numbers in error
// objects match the input's own lines.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

int RunBatch(const PriceTable& table, std::istream& in, std::ostream& out) {
    bool badInput = false, stopped = false;
    std::string line, buffer;
    buffer.reserve(1 << 16);
    BatchLineReader reader;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (IsBlank(line))
            continue;
        // The blank test above leaves only non-empty lines here; dropping a trailing CR lets CRLF
        // input through.
        if (line.back() == '\r')
            line.pop_back();
        const JobReadResult read = reader.Read(line);
        if (!read.Ok()) {
            // A bad line does not end the batch: it yields an error object, and the lines after it
            // are still priced.
            badInput = true;
            buffer += "{\"line\":" + std::to_string(number) +
                      ",\"error\":" + json::Quote(read.error) + "}\n";
        } else {
            const Calculation priced = PriceJob(read.job, table);
            stopped |= priced.Stopped();
            AppendQuoteJson(buffer, read.job, priced);
            buffer += '\n';
        }
        // Output is gathered and written once it reaches 61440 bytes (65536 less 4096), so the
        // stream gets a few large writes instead of one per line.
        if (buffer.size() >= (1 << 16) - 4096) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
            // A failed write ends the batch at once, leaving the remaining input unread.
            if (!out)
                return cli::kExitOutputFailed; // nobody reads the rest
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
    // A bad line outranks a stopped job: a batch with one of each exits with kExitBadInput.
    return badInput ? kExitBadInput : stopped ? kExitStopped : kExitPriced;
}

} // namespace

// The help text is literal prose around OptionsHelp of the two option groups, so each option's
// description lives only in ToolOptions.
std::string HelpText() {
    const ToolOptions options;
    return R"(Usage: varokin-quote [OPTIONS] JOB.json
  or:  varokin-quote [OPTIONS] --batch < jobs.jsonl
  or:  varokin-quote [--prices FILE | --profile[=NAME]] [--show-prices] [--save-prices FILE]

Prices a print job with the Varokin pricing engine, exactly as the calculator window would.

Output (default): the summary line (设计费=...,制版费=...), "合计:N元" with the unit price when
printing is part of the job, then every non-zero cost line in Chinese with its unit.

Options:
)" + cli::OptionsHelp(options.Pricing()) +
           R"(
The job file (JOB.json, or - for standard input) is one JSON object. Keys are JobSpec names:
  form            0 平装本, 1 精装本, 2 骑马订, 3 单张
  sizeStandard    0 大度, 1 正度
  folio           0 对开, 1 4开, 2 8开, 3 12开, 4 16开, 5 32开, 6 64开
  doDesign doPlates doPrinting       true/false: 版式设计, 制版, 印刷装订
  coverColors     0-10: 4+0 4+1 4+4 5+0 5+1 5+4 5+5 6+0 6+4 6+5 6+6 (cover, or the sheet)
  lamination      0 none, 1 光胶, 2 哑胶
  goldStamping silverStamping embossing singleSided sheetFolding withTax    true/false
  uv              0 none, 1 局部UV, 2 满版UV
  innerMulti      0 none, 1 4+4, 2 5+5, 3 6+6
  innerMono       0 none, 1 1+1, 2 2+2
  monoPlateKind   0 图文制版, 1 文字制版
  binding         0 none, 1 有线胶装, 2 无线胶装
  coverPaper innerPaper   objects {"origin": 0 进口 | 1 国产, "weight": 0-11 for 60 70 80 90
                  105 115 128 157 210 230 250 300 g, "type": 0 铜版 | 1 哑粉 | 2 胶版 | 3 蒙肯}
  plateKind       0 PS版印刷, 1 CTP版印刷
  pagesMulti pagesMono run goldArea silverArea uvArea otherAmount
                  whole numbers 0-9999999 (the keypad's range)
Enumerations take their index or their caption ("平装本", "16开", "4+4", "光胶", "157", "铜版",
"PS版印刷" ...). A missing key or null means what a fresh job has: unset, 0, false, or -1
(not chosen) for paper indices.

Before calculating, the numbers the job's choices call for get the keypad's checks (page counts
of the chosen inner colours, the run when printing, the areas of the chosen finishing); then the
job is calculated, the extra amount added and tax applied as in the window.

Quote sheet and history files (one job; not with --batch or --runs):
)" + cli::OptionsHelp(options.Sheet()) +
           R"(The job file may hold a "sheet" object with the texts typed on the quote sheet, keyed as in the
history file: OperationName, LinkMan, LinkTel, Explain, QuoteMan, QuoteTel, Fax, Post, Time,
Company, Adress, Email, Other (strings; Time defaults to today as "2024年3月5日"). A job whose
calculation stops writes none of these files. --open-his refuses a file that is not a whole
quote history file (empty, binary, cut short, or no known product form) and writes nothing;
a quote saved in traditional script is read, drawn and saved again in traditional script.

Exit status:
  0  priced
  1  a file (--save-prices, --his, --pdf, --png) or standard output could not be written
  2  bad input: bad arguments, unreadable file, invalid JSON, unknown key, wrong type or an
     index out of range (the message names the key and the allowed values), or a file that
     --open-his cannot read as a quote
  3  a check stopped the calculation (the message is printed; with --json the partial result
     too)
Nothing is written to disk except the file that --save-prices names and the sheet files.
)";
}

namespace {

// The order of steps matters. The run list is parsed before any file is read, so a bad list fails
// early. Prices are loaded and the job is read before --save-prices writes, so an unreadable price
// file or job file leaves no price file behind.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    Options o;
    if (const auto error = ParseArgs(args, o))
        return UsageError(err, error->message);
    if (o.help) {
        out << HelpText();
        return kExitPriced;
    }
    const SheetRequest& sheet = o.sheet;
    if (sheet.openHis)
        return RunOpenHistory(sheet, out, err);

    std::vector<std::int32_t> runs;
    if (o.runsText) {
        const auto parsed = ParseRuns(*o.runsText);
        if (!parsed)
            return UsageError(err, "--runs: \"" + *o.runsText +
                                       "\" is not a list of runs; allowed: whole numbers 0-9999999 "
                                       "separated by commas");
        runs = *parsed;
    }

    PriceTable table = PriceTable::Defaults();
    if (o.pricesFile) {
        const PriceLoadStatus loaded = table.LoadFrom(*o.pricesFile);
        if (loaded == PriceLoadStatus::NotAPriceFile)
            return Fail(err, kExitBadInput,
                        *o.pricesFile + " is not a price file (it has no price section)");
        if (loaded != PriceLoadStatus::Loaded)
            return Fail(err, kExitBadInput, "cannot read the price file " + *o.pricesFile);
    }
    if (o.profile) {
        // An empty value, from a bare --profile, means DefaultProfileName.
        const std::string name = o.profile->empty() ? DefaultProfileName() : *o.profile;
        const PriceLoadStatus loaded = table.LoadProfile(name, DataRoot());
        // A profile without a price file (NotFound) is not an error; pricing goes on with the
        // table as it stands.
        if (loaded != PriceLoadStatus::Loaded && loaded != PriceLoadStatus::NotFound)
            return Fail(err, kExitBadInput,
                        "cannot read the price file " +
                            pricing::ProfilePriceFile(DataRoot(), name).string());
    }

    std::optional<JobSpec> job;
    quote::SheetTypedTexts typed;
    if (o.job) {
        const auto text = ReadJobText(*o.job, in);
        if (!text)
            return Fail(err, kExitBadInput, "cannot read the job file " + *o.job);
        JobWithSheet read = ReadJobWithSheet(*text);
        if (!read.read.Ok())
            return Fail(err, kExitBadInput, *o.job + ": " + read.read.error);
        job = read.read.job;
        typed = read.typed;
    }

    if (o.savePrices) {
        const WriteStatus status = table.SaveTo(*o.savePrices);
        if (status != WriteStatus::Ok)
            return Fail(err, kExitWriteFailed,
                        "cannot write " + *o.savePrices + ": " + DescribeWriteStatus(status));
    }

    // Batch mode returns here, after --save-prices, and never reaches the JSON closing below,
    // since each of its lines is a complete object.
    if (o.batch)
        return RunBatch(table, in, out);

    bool stopped = false;
    int sheetStatus = kExitPriced;
    std::string text;
    if (o.runsText) {
        std::vector<RunRow> rows;
        for (std::int32_t run : runs) {
            // job is set here because ParseArgs refuses --runs without a job file; each run prices
            // a copy with only run changed.
            JobSpec withRun = *job;
            withRun.run = run;
            rows.push_back({run, PriceJob(withRun, table)});
            stopped |= rows.back().priced.Stopped();
        }
        // Like QuoteJsonMembers, the JSON form is left without its closing brace so that "prices"
        // can still be added below.
        text = o.json ? "{\"runs\":" + RunsJson(*job, rows) : RunsText(*job, rows);
    } else if (job) {
        const Calculation priced = PriceJob(*job, table);
        stopped = priced.Stopped();
        text = o.json ? QuoteJsonMembers(*job, priced) : BreakdownText(*job, priced);
        if (sheet.WantsOutput())
            sheetStatus = WriteSheetOutputs(sheet, *job, priced, typed, err);
    }

    if (o.json) {
        // Prices join the open object as one more member, or open a new one when text is empty
        // (--show-prices alone gives {"prices":[...]}).
        if (o.showPrices)
            text += std::string(text.empty() ? "{" : ",") + "\"prices\":" + PricesJson(table);
        // With neither a job nor --show-prices (only --save-prices), nothing at all is printed in
        // JSON mode.
        if (!text.empty())
            out << text << "}\n";
    } else {
        if (o.showPrices)
            out << PricesText(table);
        out << text;
    }
    // A failed sheet write outranks a stopped calculation in the exit status.
    if (sheetStatus != kExitPriced)
        return sheetStatus;
    return stopped ? kExitStopped : kExitPriced;
}

} // namespace

int RunQuoteTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    return cli::CheckedExit(out, err, "varokin-quote", RunTool(args, in, out, err));
}

} // namespace varokin::quotecli
