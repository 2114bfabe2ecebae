// The quote sheet side of varokin-quote: history files (--his, --open-his) and the drawn sheet
// (--pdf, --png, --layout), with the typed texts from the job file's optional "sheet" object.
#pragma once

#include "cli/quote/job_json.h"
#include "pricing/calculate.h"
#include "pricing/jobspec.h"
#include "quote/sheet_data.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace varokin::quotecli {

// The sheet options of one run of the tool (read by the tool's command line).
struct SheetRequest {
    std::optional<std::string> his;     // --his FILE: write the history file
    std::optional<std::string> pdf;     // --pdf FILE: the sheet on an A4 page
    std::optional<std::string> png;     // --png FILE: the sheet at screen scale
    std::optional<std::string> openHis; // --open-his FILE: read a history file instead of a job
    int layout = 1;                     // --layout 1|2|3 (with --pdf or --png)
    bool layoutGiven = false;

    // True when a quote sheet or history file is to be written.
    bool WantsOutput() const { return his || pdf || png; }
};

// The keys of the "sheet" object: the history file's keys of the typed texts.
inline constexpr std::string_view kSheetKeys =
    "OperationName, LinkMan, LinkTel, Explain, QuoteMan, QuoteTel, Fax, Post, Time, Company, "
    "Adress, Email, Other";

// A job file with its optional "sheet" object: the job from every other key, the typed texts
// from "sheet" (strings of at most 299 characters, the longest a history file reads back). Time
// defaults to today ("%d年%d月%d日").
struct JobWithSheet {
    JobReadResult read;
    quote::SheetTypedTexts typed;
};
JobWithSheet ReadJobWithSheet(std::string_view text);

// Exit statuses: 0 written, 1 a file could not be written, 3 the job's calculation stopped
// (nothing is written then).
// Builds the quote sheet of a priced job (its messages, such as "未选择内页颜色!", go to err)
// and writes what the request asks for.
int WriteSheetOutputs(const SheetRequest& request, const pricing::JobSpec& job,
                      const pricing::Calculation& priced, const quote::SheetTypedTexts& typed,
                      std::ostream& err);

// --open-his: reads the history file and prints all 59 keys by section (UTF-8, control
// characters shown as U+FFFD), or, with --pdf / --png, draws it as the history viewer does;
// --his saves it again. A file that is not a whole quote (empty, binary, without a known product
// form in either script, or cut before its grand total) is refused and nothing is printed or
// written. Exit statuses: 0, 1 (write failed), 2 (unreadable file or not a quote).
int RunOpenHistory(const SheetRequest& request, std::ostream& out, std::ostream& err);

} // namespace varokin::quotecli
