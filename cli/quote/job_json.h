// Job files of varokin-quote: one JSON object whose keys are the JobSpec field names. Enumerations
// are indices in declared order or the grid's captions ("平装本", "16", "4+4", "光胶", "157",
// "铜版", "PS版印刷" ...); a missing key or null means what a fresh job has (unset, 0, false, or
// -1 for paper indices). Anything else that does not fit is refused with a message naming the
// key and the values it allows.
#pragma once

#include "cli/quote/json.h"
#include "pricing/jobspec.h"

#include <array>
#include <string>
#include <string_view>

namespace varokin::quotecli {

// The keypad's range for every number of a job (seven digits).
inline constexpr int kMaxKeypadNumber = 9999999;

// Every key a job object allows, in the order JobToJson writes them.
inline constexpr std::array<std::string_view, 29> kJobKeys{
    "form",        "sizeStandard", "folio",        "doDesign",       "doPlates",      "doPrinting",
    "coverColors", "lamination",   "goldStamping", "silverStamping", "embossing",     "uv",
    "singleSided", "sheetFolding", "innerMulti",   "innerMono",      "monoPlateKind", "binding",
    "coverPaper",  "innerPaper",   "plateKind",    "pagesMulti",     "pagesMono",     "run",
    "goldArea",    "silverArea",   "uvArea",       "otherAmount",    "withTax"};

struct JobReadResult {
    pricing::JobSpec job;
    std::string error; // empty on success

    bool Ok() const { return error.empty(); }
};

// Converts a parsed JSON value into a job.
JobReadResult JobFromJson(const json::Value& value);
// Parses JSON text and converts it member by member (no tree of the whole text); JSON syntax
// errors are reported like key errors and take precedence over them.
JobReadResult JobFromJsonText(std::string_view text);

// Reads one member of a job object into job: "" when it fits, else the message naming the key
// and what it allows.
std::string ReadJobMember(std::string_view key, const json::Value& value, pricing::JobSpec& job);
// The rule that needs the whole job (at most one stamping foil); "" when it holds.
std::string CheckWholeJob(const pricing::JobSpec& job);

// The job as a JSON object with every key, enumerations as indices (null when unset).
std::string JobToJson(const pricing::JobSpec& job);

} // namespace varokin::quotecli
