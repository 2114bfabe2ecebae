#include "cli/quote/sheet_cli.h"

#include "cli/quote/json.h"
#include "cli/quote/sheet_render.h"
#include "platform/atomic_file.h"
#include "quote/history_file.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_record.h"

#include <array>
#include <ostream>
#include <utility>

namespace varokin::quotecli {
namespace {

using quote::HistorySlot;

constexpr int kStatusOk = 0;
constexpr int kStatusWriteFailed = 1;
constexpr int kStatusBadInput = 2;
constexpr int kStatusStopped = 3;

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The typed text of each "sheet" key.
std::string* TypedField(quote::SheetTypedTexts& t, std::string_view key) {
    const std::array<std::pair<std::string_view, std::string*>, 13> fields{{
        {"OperationName", &t.businessName},
        {"LinkMan", &t.contact},
        {"LinkTel", &t.contactTel},
        {"Explain", &t.notes},
        {"QuoteMan", &t.quoter},
        {"QuoteTel", &t.quoterTel},
        {"Fax", &t.fax},
        {"Post", &t.postcode},
        {"Time", &t.date},
        {"Company", &t.company},
        {"Adress", &t.address},
        {"Email", &t.email},
        {"Other", &t.otherDescription},
    }};
    for (const auto& [name, field] : fields)
        if (name == key)
            return field;
    return nullptr;
}

std::string ReadSheetObject(const json::Value& sheet, quote::SheetTypedTexts& typed) {
    if (sheet.type == json::Type::Null)
        return {};
    if (sheet.type != json::Type::Object)
        return "key \"sheet\": must be an object of texts, not " + json::Describe(sheet);
    for (const auto& [key, value] : sheet.object) {
        const std::string where = "key " + json::Quote("sheet." + key) + ": ";
        std::string* field = TypedField(typed, key);
        if (!field)
            return where + "unknown key; allowed keys: " + std::string(kSheetKeys);
        if (value.type == json::Type::Null) {
            field->clear();
            continue;
        }
        if (value.type != json::Type::String)
            return where + "must be a string, not " + json::Describe(value);
        if (CountCharacters(value.string) > quote::kHistoryValueLimit)
            return where + "at most " + std::to_string(quote::kHistoryValueLimit) +
                   " characters (a history file keeps no more)";
        *field = value.string;
    }
    return {};
}

std::optional<std::string> OneValue(const std::vector<std::string>& args, std::size_t& i,
                                    const std::string& name,
                                    const std::optional<std::string>& inlineValue,
                                    std::optional<std::string>& slot) {
    if (slot)
        return name + " is given twice";
    if (inlineValue)
        slot = *inlineValue;
    else if (i + 1 < args.size())
        slot = args[++i];
    else
        return name + " needs a value";
    if (slot->empty())
        return name + " needs a file name";
    return std::nullopt;
}

bool IsOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=');
}

int ReportWrite(const char* what, const std::string& path, const RenderResult& result,
                std::ostream& err) {
    if (result.status == RenderStatus::Ok)
        return kStatusOk;
    err << "varokin-quote: " << what << " " << path << ": " << DescribeRender(result) << "\n";
    return kStatusWriteFailed;
}

// Writes the history file, PDF and PNG the request names; 1 when any of them failed.
int WriteRequested(const SheetRequest& request, const quote::QuoteSheetData& data,
                   std::ostream& err) {
    int status = kStatusOk;
    if (request.his) {
        const WriteStatus written =
            quote::WriteHistoryFile(*request.his, quote::QuoteRecordOf(data),
                                    quote::HistoryPresenceOf(data), UiScript::Simplified);
        if (written != WriteStatus::Ok) {
            err << "varokin-quote: cannot write " << *request.his << ": "
                << DescribeWriteStatus(written) << "\n";
            status = kStatusWriteFailed;
        }
    }
    if (request.pdf && ReportWrite("cannot draw", *request.pdf,
                                   WriteSheetPdf(*request.pdf, data, UiScript::Simplified), err))
        status = kStatusWriteFailed;
    if (request.png && ReportWrite("cannot draw", *request.png,
                                   WriteSheetPng(*request.png, data, UiScript::Simplified), err))
        status = kStatusWriteFailed;
    return status;
}

void PrintRecord(const quote::QuoteRecord& record, std::ostream& out) {
    std::string_view section;
    for (HistorySlot slot : quote::ReaderOrder()) {
        const quote::HistoryKey key = quote::KeyOf(slot);
        if (key.section != section) {
            section = key.section;
            out << "[" << section << "]\n";
        }
        out << key.key << "=" << record.Text(slot) << "\n";
    }
}

} // namespace

std::optional<std::string> TakeSheetArgs(const std::vector<std::string>& args,
                                         std::vector<std::string>& rest, SheetRequest& request) {
    rest.clear();
    std::optional<std::string> layoutText;
    bool batchOrRuns = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.find('=');
        const std::string name = arg.starts_with("--") ? arg.substr(0, eq) : arg;
        const std::optional<std::string> inlineValue =
            arg.starts_with("--") && eq != std::string::npos ? std::optional(arg.substr(eq + 1))
                                                             : std::nullopt;
        std::optional<std::string> error;
        if (name == "--his")
            error = OneValue(args, i, name, inlineValue, request.his);
        else if (name == "--pdf")
            error = OneValue(args, i, name, inlineValue, request.pdf);
        else if (name == "--png")
            error = OneValue(args, i, name, inlineValue, request.png);
        else if (name == "--open-his")
            error = OneValue(args, i, name, inlineValue, request.openHis);
        else if (name == "--layout")
            error = OneValue(args, i, name, inlineValue, layoutText);
        else {
            batchOrRuns |= IsOption(arg, "--batch") || IsOption(arg, "--runs");
            rest.push_back(arg);
        }
        if (error)
            return error;
    }
    if (layoutText) {
        if (*layoutText != "1" && *layoutText != "2" && *layoutText != "3")
            return "--layout: \"" + *layoutText + "\" is not a layout; allowed: 1, 2, 3";
        request.layout = (*layoutText)[0] - '0';
        request.layoutGiven = true;
        if (!request.pdf && !request.png)
            return "--layout needs --pdf or --png";
    }
    if ((request.WantsOutput() || request.openHis) && batchOrRuns)
        return "--his, --pdf, --png and --open-his take one job: not with --batch or --runs";
    return std::nullopt;
}

JobWithSheet ReadJobWithSheet(std::string_view text) {
    JobWithSheet result;
    json::ParseResult parsed = json::Parse(text);
    if (!parsed.Ok()) {
        result.read.error = "invalid JSON: " + parsed.error;
        return result;
    }
    json::Value& root = parsed.value;
    bool dated = false;
    if (root.type == json::Type::Object) {
        for (auto it = root.object.begin(); it != root.object.end(); ++it) {
            if (it->name != "sheet")
                continue;
            const json::Value sheet = std::move(it->value);
            root.object.erase(it);
            if (std::string error = ReadSheetObject(sheet, result.typed); !error.empty()) {
                result.read.error = std::move(error);
                return result;
            }
            dated = sheet.Find("Time") != nullptr;
            break;
        }
    }
    result.read = JobFromJson(root);
    if (!dated)
        result.typed.date = quote::TodayText();
    return result;
}

int WriteSheetOutputs(const SheetRequest& request, const pricing::JobSpec& job,
                      const pricing::Calculation& priced, const quote::SheetTypedTexts& typed,
                      std::ostream& err) {
    if (priced.Stopped()) {
        err << "varokin-quote: the calculation stopped, so no history file or sheet was written\n";
        return kStatusStopped;
    }
    quote::SheetMessages messages;
    const quote::QuoteSheetData data =
        quote::BuildQuoteSheet(job, priced.result, typed, request.layout, messages);
    // What the quote sheet window would show in message boxes; the sheet is still written.
    for (const std::string& message : messages)
        err << "varokin-quote: quote sheet: " << message << "\n";
    return WriteRequested(request, data, err);
}

int RunOpenHistory(const SheetRequest& request, const std::vector<std::string>& rest,
                   std::ostream& out, std::ostream& err) {
    if (!rest.empty()) {
        err << "varokin-quote: --open-his takes no job file or pricing options (got " << rest[0]
            << ")\nTry 'varokin-quote --help'.\n";
        return kStatusBadInput;
    }
    const FileRead read = ReadFile(*request.openHis, quote::kHistoryFileLimit);
    if (read.status == ReadStatus::TooLarge) {
        err << "varokin-quote: " << *request.openHis << " is larger than "
            << (quote::kHistoryFileLimit >> 20) << " MiB: not a history file\n";
        return kStatusBadInput;
    }
    if (read.status != ReadStatus::Ok) {
        err << "varokin-quote: cannot read the history file " << *request.openHis << "\n";
        return kStatusBadInput;
    }
    const quote::QuoteRecord record = quote::ParseHistoryFile(read.bytes, UiScript::Simplified);
    if (record.productFormIndex == quote::kNoProductForm)
        err << "varokin-quote: " << *request.openHis << ": " << quote::kInvalidProductFormMessage
            << "\n";
    if (!request.pdf && !request.png)
        PrintRecord(record, out);
    out.flush();
    return WriteRequested(request, quote::QuoteSheetOf(record, request.layout), err);
}

std::string SheetHelpText() {
    return R"(
Quote sheet and history files (one job; not with --batch or --runs):
  --his FILE          write the priced job's history file (.his: ini text in GB18030, CRLF) as
                      the quote sheet window saves it
  --pdf FILE          draw the quote sheet on one A4 page and write it as a PDF
  --png FILE          draw the quote sheet at screen scale (600 x 950 pixels) as a PNG
  --layout 1|2|3      layout of --pdf and --png: 1 detailed (default), 2 totals per category,
                      3 grand total only
  --open-his FILE     read a history file instead of pricing a job and print its 59 keys; with
                      --pdf/--png draw it as the history viewer does, with --his save it again
The job file may hold a "sheet" object with the texts typed on the quote sheet, keyed as in the
history file: OperationName, LinkMan, LinkTel, Explain, QuoteMan, QuoteTel, Fax, Post, Time,
Company, Adress, Email, Other (strings; Time defaults to today as "2024年3月5日"). A job whose
calculation stops writes none of these files (exit status 3); a file that cannot be written gives
exit status 1.
)";
}

} // namespace varokin::quotecli
