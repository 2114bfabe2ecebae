// What a save costs now that every atomic replace flushes the file and its folder, and what
// reading price files and 8-bit text costs.
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "pricing/price_table.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("varokin-files-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// One settings-dialog save: the profile's whole price file (about 3 KB), replaced atomically.
void BM_SavePriceFile(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    const auto table = varokin::pricing::PriceTable::Defaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(table.SaveTo(folder / "shop.ini"));
    fs::remove_all(folder);
}
BENCHMARK(BM_SavePriceFile)->Unit(benchmark::kMillisecond);

// A card store of 2 MB (some 5,000 cards) replaced atomically.
void BM_ReplaceCardStoreSized(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    const std::string bytes(2u << 20, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(varokin::WriteFileAtomically(folder / "usertj.nc", bytes));
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplaceCardStoreSized)->Unit(benchmark::kMillisecond);

void BM_LoadPriceFile(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    const auto defaults = varokin::pricing::PriceTable::Defaults();
    (void)defaults.SaveTo(folder / "shop.ini");
    varokin::pricing::PriceTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.LoadFrom(folder / "shop.ini"));
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadPriceFile)->Unit(benchmark::kMicrosecond);

// 1 MB of code page 936 text with a "€" (0x80) every 40 bytes.
void BM_DecodeLegacyWithEuro(benchmark::State& state) {
    std::string text;
    while (text.size() < (1u << 20))
        text += "\xB1\xA8\xBC\xDB\xB5\xA5 12.50\x80 \xB1\xA8\xBC\xDB\xB5\xA5 abcdefghij\x80\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(varokin::codepage::LegacyToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeLegacyWithEuro)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
