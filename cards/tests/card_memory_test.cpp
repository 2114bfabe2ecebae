// The readers' peak heap against the size of the file they read: a shop's book read from card
// XML, CSV or vCard must never take more than five times the file (the book itself included).
#include "cards/card_csv.h"
#include "cards/card_xml_reader.h"
#include "cards/testing/sample_card_files.h"
#include "cards/vcard.h"
#include "platform/atomic_file.h"
#include "platform/testing/heap_peak.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC signals AddressSanitizer with __SANITIZE_ADDRESS__; Clang signals it through __has_feature.
#define VAROKIN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAROKIN_UNDER_ASAN 1
#endif
#endif

namespace varokin::cards {
namespace {

using testing::SampleFormat;

// 8 << 20 is 8,388,608 bytes, an 8 MiB sample file.
constexpr std::size_t kSampleBytes = std::size_t{8} << 20;
// With the 8 MiB sample, the peak may reach at most 40 MiB.
constexpr double kMostTimesTheFile = 5.0;

// The sample format, and the file name it is written under in the temporary folder.
struct PeakCase {
    SampleFormat format;
    const char* file;
};

class ReaderPeak : public ::testing::TestWithParam<PeakCase> {};

TEST_P(ReaderPeak, StaysWithinFiveTimesTheFile) {
#ifdef VAROKIN_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks in quarantine";
#endif
    const PeakCase& c = GetParam();
    varokin::testing_support::TempFolder folder;
    const auto path = folder / c.file;
    // The sample is built and written before the baseline is taken, so its own string and the
    // write do not count toward the peak.
    const std::string bytes = testing::MakeSampleCardFile(c.format, kSampleBytes);
    ASSERT_EQ(WriteFileAtomically(path, bytes), WriteStatus::Ok);
    const auto fileBytes = static_cast<double>(bytes.size());

    CardBook book;
    // The peak is measured from the live bytes at this point, so it covers only what the reader
    // allocates, including the book it fills.
    const std::size_t before = testing_support::HeapLiveBytes();
    testing_support::ResetHeapPeak();
    CardFileStatus status = CardFileStatus::Ok;
    // CSV and vCard samples go through their importers; every XML format goes through
    // ReadCardFile.
    if (c.format == SampleFormat::CsvGbk)
        status = ImportCsvFile(book, path, "客户").status;
    else if (c.format == SampleFormat::VCardUtf8)
        status = ImportVCardFile(book, path, "客户").status;
    else
        status = ReadCardFile(book, path);
    const auto peak = static_cast<double>(testing_support::HeapPeakBytes() - before);
    ASSERT_EQ(status, CardFileStatus::Ok);
    // More than 10000 cards shows that the sample really filled the book, so a small peak cannot
    // come from an empty read.
    EXPECT_GT(book.TotalCards(), 10000u);
    EXPECT_LE(peak / fileBytes, kMostTimesTheFile)
        << "peak " << peak / (1 << 20) << " MiB for a " << fileBytes / (1 << 20) << " MiB file";
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, ReaderPeak,
                         ::testing::Values(PeakCase{SampleFormat::XmlV2Gb18030, "v2.xml"},
                                           PeakCase{SampleFormat::XmlV1Gb18030, "v1.xml"},
                                           PeakCase{SampleFormat::XmlV2Utf16, "utf16.xml"},
                                           PeakCase{SampleFormat::XmlV2Utf8, "utf8.xml"},
                                           PeakCase{SampleFormat::CsvGbk, "cards.csv"},
                                           PeakCase{SampleFormat::VCardUtf8, "phone.vcf"}),
                         [](const ::testing::TestParamInfo<PeakCase>& info) {
                             // Parameter names in test names may hold only letters, digits and
                             // underscores, so each '-' becomes '_'.
                             std::string name(testing::SampleFormatName(info.param.format));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The counter itself: a test that could not see a large block would pass for any reader.
TEST(HeapPeak, SeesABlockThatCameAndWent) {
    // A 4 MiB block (4,194,304 bytes) is created and freed inside the braces. The peak must show
    // it, and the live count must return to the baseline.
    const std::size_t before = testing_support::HeapLiveBytes();
    testing_support::ResetHeapPeak();
    { std::string block(std::size_t{4} << 20, 'x'); }
    EXPECT_GE(testing_support::HeapPeakBytes() - before, std::size_t{4} << 20);
    EXPECT_EQ(testing_support::HeapLiveBytes(), before);
}

} // namespace
} // namespace varokin::cards
