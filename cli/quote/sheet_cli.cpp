#include "cli/quote/sheet_cli.h"

#include "cli/common/tool_output.h"
#include "cli/quote/json.h"
#include "cli/quote/sheet_render.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "quote/history_file.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_record.h"

#include <array>
#include <optional>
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

int ReportWrite(const char* what, const std::string& path, const RenderResult& result,
                std::ostream& err) {
    if (result.status == RenderStatus::Ok)
        return kStatusOk;
    err << "varokin-quote: " << what << " " << path << ": " << DescribeRender(result) << "\n";
    return kStatusWriteFailed;
}

// Writes the history file, PDF and PNG the request names, in script (the history file's own
// script when one was opened); 1 when any of them failed.
int WriteRequested(const SheetRequest& request, const quote::QuoteSheetData& data, UiScript script,
                   std::ostream& err) {
    int status = kStatusOk;
    if (request.his) {
        const WriteStatus written = quote::WriteHistoryFile(
            *request.his, quote::QuoteRecordOf(data), quote::HistoryPresenceOf(data), script);
        if (written != WriteStatus::Ok) {
            err << "varokin-quote: cannot write " << *request.his << ": "
                << DescribeWriteStatus(written) << "\n";
            status = kStatusWriteFailed;
        }
    }
    if (request.pdf &&
        ReportWrite("cannot draw", *request.pdf, WriteSheetPdf(*request.pdf, data, script), err))
        status = kStatusWriteFailed;
    if (request.png &&
        ReportWrite("cannot draw", *request.png, WriteSheetPng(*request.png, data, script), err))
        status = kStatusWriteFailed;
    return status;
}

// The script a history file was saved in: the one in which it names one of the four product
// forms; nullopt when it names none.
std::optional<UiScript> ScriptOfQuote(std::string_view bytes) {
    for (const UiScript script : {UiScript::Simplified, UiScript::Traditional})
        if (quote::ParseHistoryFile(bytes, script).productFormIndex != quote::kNoProductForm)
            return script;
    return std::nullopt;
}

// Why bytes cannot be a history file the quote sheet wrote; "" when they can. A quote file is
// text, names one of the four product forms (in either script: script, from ScriptOfQuote) and
// still holds its grand total in [PriceStat], the section the writer always writes last.
std::string_view WhyNotAQuote(std::string_view bytes, std::optional<UiScript> script) {
    if (bytes.empty())
        return "the file is empty";
    if (bytes.find('\0') != std::string_view::npos)
        return "the file is binary";
    const IniFile ini = IniFile::Parse(bytes);
    if (!script)
        return "not a quote history file";
    const quote::HistoryKey total = quote::KeyOf(HistorySlot::PriceTotal);
    if (!ini.Value(total.section, total.key))
        return "the file is cut short";
    return {};
}

void PrintRecord(const quote::QuoteRecord& record, std::ostream& out) {
    std::string_view section;
    for (HistorySlot slot : quote::ReaderOrder()) {
        const quote::HistoryKey key = quote::KeyOf(slot);
        if (key.section != section) {
            section = key.section;
            out << "[" << section << "]\n";
        }
        out << key.key << "=" << cli::TerminalLine(record.Text(slot)) << "\n";
    }
}

} // namespace

namespace {

// The members of a job file: "sheet" holds the typed texts, every other key belongs to the job.
class JobWithSheetReader : public json::MemberVisitor {
public:
    explicit JobWithSheetReader(JobWithSheet& out) : m_out(out) {}

    std::string OnMember(std::string_view name, const json::Value& value) override {
        if (name != "sheet")
            return ReadJobMember(name, value, m_out.read.job);
        dated = value.Find("Time") != nullptr;
        return ReadSheetObject(value, m_out.typed);
    }

    bool dated = false; // the sheet object names its date

private:
    JobWithSheet& m_out;
};

} // namespace

JobWithSheet ReadJobWithSheet(std::string_view text) {
    JobWithSheet result;
    JobWithSheetReader reader(result);
    const json::MembersResult parsed = json::ParseMembers(text, reader);
    std::string& error = result.read.error;
    if (!parsed.error.empty())
        error = "invalid JSON: " + parsed.error;
    else if (!parsed.isObject)
        error = JobFromJson(parsed.value).error;
    else if (!parsed.visitorError.empty())
        error = parsed.visitorError;
    else
        error = CheckWholeJob(result.read.job);
    if (!reader.dated)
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
    return WriteRequested(request, data, UiScript::Simplified, err);
}

int RunOpenHistory(const SheetRequest& request, std::ostream& out, std::ostream& err) {
    const std::string shownPath = cli::TerminalText(*request.openHis);
    const FileRead read = ReadFile(*request.openHis, quote::kHistoryFileLimit);
    if (read.status == ReadStatus::TooLarge) {
        err << "varokin-quote: " << shownPath << " is larger than "
            << (quote::kHistoryFileLimit >> 20) << " MiB: not a history file\n";
        return kStatusBadInput;
    }
    if (read.status != ReadStatus::Ok) {
        err << "varokin-quote: cannot read the history file " << shownPath << "\n";
        return kStatusBadInput;
    }
    const std::optional<UiScript> script = ScriptOfQuote(read.bytes);
    if (const std::string_view why = WhyNotAQuote(read.bytes, script); !why.empty()) {
        err << "varokin-quote: " << shownPath << ": " << quote::kInvalidProductFormMessage << " ("
            << why << "; nothing written)\n";
        return kStatusBadInput;
    }
    // A quote saved while the program ran in traditional script is read, drawn and saved again
    // in that script: read in the other one its product texts would be lost.
    const quote::QuoteRecord record = quote::ParseHistoryFile(read.bytes, *script);
    if (!request.pdf && !request.png)
        PrintRecord(record, out);
    return WriteRequested(request, quote::QuoteSheetOf(record, request.layout), *script, err);
}

} // namespace varokin::quotecli
