// The pricing engine's speed: one Calculate per job (target 200 ns), and the command-line
// tool's --batch mode over 100,000 jobs from file to output (target 3 s).
#include "cli/quote/job_json.h"
#include "pricing/calculate.h"
#include "pricing/tests/worked_jobs.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

void BM_QuoteBatch100kEndToEnd(benchmark::State& state) {
    const auto input = BatchInput();
    const std::string command =
        std::string("'") + VAROKIN_QUOTE_EXE + "' --batch < '" + input.string() + "' > /dev/null";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0) {
            state.SkipWithError("varokin-quote --batch failed");
            break;
        }
    }
    state.counters["jobs/s"] = benchmark::Counter(
        100000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(input);
}
BENCHMARK(BM_QuoteBatch100kEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
