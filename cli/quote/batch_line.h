// The job lines of --batch, read fast: simdjson reads a line that is a whole, valid job; every
// other line is read again with JobFromJsonText, so messages (with line and column), the refusal
// of duplicate keys and the job itself are exactly what a job file gets.
#pragma once

#include "cli/quote/job_json.h"
#include "pricing/jobspec.h"

#include <memory>
#include <optional>
#include <string_view>

namespace varokin::quotecli {

class BatchLineReader {
public:
    BatchLineReader();
    ~BatchLineReader();
    BatchLineReader(const BatchLineReader&) = delete;
    BatchLineReader& operator=(const BatchLineReader&) = delete;

    // One line read as JobFromJsonText reads it (the same job, or the same message).
    JobReadResult Read(std::string_view line);

    // The job when simdjson finds the line valid JSON without duplicate keys and the job reader
    // takes every member; nullopt for any other line, which only JobFromJsonText can judge.
    std::optional<pricing::JobSpec> ReadFast(std::string_view line);

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
};

} // namespace varokin::quotecli
