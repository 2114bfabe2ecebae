// Peak heap of each card reader while it reads a sample file, against the file's size: the
// counter peak_x is the peak of live operator new bytes during the read divided by the file's
// bytes, book_x the bytes the finished book holds (the part no reader can avoid).
#include "cards/card_csv.h"
#include "cards/card_xml_reader.h"
#include "cards/testing/sample_card_files.h"
#include "cards/vcard.h"
#include "platform/atomic_file.h"
#include "platform/testing/heap_peak.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace varokin::cards;
using testing::SampleFormat;

// One sample file per format and size, written once per run into the temp folder.
std::filesystem::path SampleFile(SampleFormat format, std::size_t megabytes) {
    // The cache is keyed by format and size in megabytes, so both arguments and repeated runs of a
    // benchmark write each sample only once per process.
    static std::map<std::pair<SampleFormat, std::size_t>, std::filesystem::path> files;
    auto& path = files[{format, megabytes}];
    if (path.empty()) {
        const std::string extension = format == SampleFormat::CsvGbk      ? ".csv"
                                      : format == SampleFormat::VCardUtf8 ? ".vcf"
                                                                          : ".xml";
        // Names look like cardmem-<format name>-16.xml. The value 16 << 20 asks for a sample of at
        // least 16 MiB (16,777,216 bytes).
        path = std::filesystem::temp_directory_path() /
               ("cardmem-" + std::string(testing::SampleFormatName(format)) + "-" +
                std::to_string(megabytes) + extension);
        varokin::WriteFileAtomically(path, testing::MakeSampleCardFile(format, megabytes << 20));
    }
    return path;
}

// CSV and vCard go through the import functions into the book's default group. Every other format,
// meaning the card XML variants, goes through ReadCardFile.
CardFileStatus Read(SampleFormat format, CardBook& book, const std::filesystem::path& path) {
    switch (format) {
    case SampleFormat::CsvGbk:
        return ImportCsvFile(book, path, book.DefaultGroupName()).status;
    case SampleFormat::VCardUtf8:
        return ImportVCardFile(book, path, book.DefaultGroupName()).status;
    default:
        return ReadCardFile(book, path);
    }
}

void BM_ReadPeak(benchmark::State& state, SampleFormat format) {
    const auto path = SampleFile(format, static_cast<std::size_t>(state.range(0)));
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double peak = 0;
    double book = 0;
    for (auto _ : state) {
        // Peak and live counts are taken relative to the heap in use before the read, so memory
        // already held by the framework or the cached paths is not counted.
        const std::size_t base = varokin::testing_support::HeapLiveBytes();
        varokin::testing_support::ResetHeapPeak();
        {
            CardBook cards;
            if (Read(format, cards, path) != CardFileStatus::Ok)
                state.SkipWithError("the sample file did not read");
            // Both values are taken inside the scope while the book still lives, so book is what
            // the finished CardBook keeps. Leaving the scope frees it before the next iteration.
            peak = static_cast<double>(varokin::testing_support::HeapPeakBytes() - base);
            book = static_cast<double>(varokin::testing_support::HeapLiveBytes() - base);
            benchmark::DoNotOptimize(cards.TotalCards());
        }
    }
    // With a 16 MiB file and a 48 MiB peak, this gives file_MB = 16 and peak_x = 3.
    state.counters["file_MB"] = fileBytes / (1 << 20);
    state.counters["peak_x"] = peak / fileBytes;
    state.counters["book_x"] = book / fileBytes;
    state.SetBytesProcessed(static_cast<int64_t>(fileBytes) * state.iterations());
}

// Each format runs at 16 and at 64 MiB with one iteration each. Peak and book only keep the last
// iteration's values in any case.
#define CARD_READ_BENCHMARK(name, format)                                                          \
    BENCHMARK_CAPTURE(BM_ReadPeak, name, format)                                                   \
        ->Arg(16)                                                                                  \
        ->Arg(64)                                                                                  \
        ->Iterations(1)                                                                            \
        ->Unit(benchmark::kMillisecond)

CARD_READ_BENCHMARK(xml2_gb18030, SampleFormat::XmlV2Gb18030);
CARD_READ_BENCHMARK(xml1_gb18030, SampleFormat::XmlV1Gb18030);
CARD_READ_BENCHMARK(xml2_utf16, SampleFormat::XmlV2Utf16);
CARD_READ_BENCHMARK(csv_gbk, SampleFormat::CsvGbk);
CARD_READ_BENCHMARK(vcard_utf8, SampleFormat::VCardUtf8);

} // namespace

BENCHMARK_MAIN();
