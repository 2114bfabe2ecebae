// The pricing engine's speed: one Calculate per job (target 200 ns), the command-line tool's
// --batch mode over 100,000 jobs from file to output (target 3 s, at least 200,000 jobs/s), one
// batch line read by the fast and by the full reader, and the job reader's cost over a doubling
// series of unknown keys (linear).
#include "cli/quote/batch_line.h"
#include "cli/quote/job_json.h"
#include "cli/quote/sheet_cli.h"
#include "pricing/calculate.h"
#include "pricing/tests/worked_jobs.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace varokin::pricing;

using testjobs::Paperback;
using testjobs::SingleSheet;

void BM_CalculatePaperback(benchmark::State& state) {
    const PriceTable table = PriceTable::Defaults();
    const JobSpec job = Paperback(3000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&job);
        Calculation c = Calculate(job, table);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CalculatePaperback);

void BM_CalculateSingleSheet(benchmark::State& state) {
    const PriceTable table = PriceTable::Defaults();
    const JobSpec job = SingleSheet(20000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&job);
        Calculation c = Calculate(job, table);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CalculateSingleSheet);

// 100,000 job lines: paperbacks and single sheets in turn, with runs from 1000 to 100,999.
std::filesystem::path BatchInput() {
    const auto path = std::filesystem::temp_directory_path() / "varokin-bench-batch.jsonl";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 100000; ++i) {
        const int run = 1000 + i;
        out << varokin::quotecli::JobToJson(i % 2 ? SingleSheet(run) : Paperback(run)) << '\n';
    }
    return path;
}

// CPU seconds (user and system) of the child processes waited for so far.
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall time per run, and in "cpu_s" the CPU time of varokin-quote itself (the benchmark's own
// CPU column only counts the process that waits for it).
void BM_QuoteBatch100kEndToEnd(benchmark::State& state) {
    const auto input = BatchInput();
    const std::string command =
        std::string("'") + VAROKIN_QUOTE_EXE + "' --batch < '" + input.string() + "' > /dev/null";
    const double cpuBefore = ChildCpuSeconds();
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0) {
            state.SkipWithError("varokin-quote --batch failed");
            break;
        }
    }
    state.counters["jobs/s"] = benchmark::Counter(
        100000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_s"] =
        benchmark::Counter(ChildCpuSeconds() - cpuBefore, benchmark::Counter::kAvgIterations);
    std::filesystem::remove(input);
}
BENCHMARK(BM_QuoteBatch100kEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The lines of the batch benchmark: a paperback and a single sheet (about 400 bytes each).
std::vector<std::string> BatchLines() {
    return {varokin::quotecli::JobToJson(Paperback(3000)),
            varokin::quotecli::JobToJson(SingleSheet(20000))};
}

// One job line as --batch reads it: simdjson, with the full reader behind it for bad lines.
void BM_BatchLineFast(benchmark::State& state) {
    const std::vector<std::string> lines = BatchLines();
    varokin::quotecli::BatchLineReader reader;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto read = reader.Read(lines[i++ % lines.size()]);
        if (!read.Ok()) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_BatchLineFast);

// The same line read by the full reader (nlohmann-json), as a job file is read.
void BM_BatchLineFull(benchmark::State& state) {
    const std::vector<std::string> lines = BatchLines();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto read = varokin::quotecli::JobFromJsonText(lines[i++ % lines.size()]);
        if (!read.Ok()) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_BatchLineFull);

// A job file with n unknown keys (about 11 bytes each), read as varokin-quote reads a job file:
// the reader stops at the first unknown key, yet the whole text is still checked, duplicate
// keys included. Doubling n must not more than double (x 2.5) the time.
void BM_JobFileUnknownKeys(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    std::string text = "{\"form\":0";
    for (int i = 0; i < keys; ++i)
        text += ",\"k" + std::to_string(i) + "\":1";
    text += "}";
    for (auto _ : state) {
        const auto read = varokin::quotecli::ReadJobWithSheet(text);
        if (read.read.Ok()) {
            state.SkipWithError("an unknown key was accepted");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetComplexityN(keys);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JobFileUnknownKeys)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
