// make_card_samples FOLDER MEGABYTES: writes one sample card file per format the readers take
// (card XML 2.0 and 1.0 in GB18030, card XML 2.0 in UTF-16, CSV in GBK, vCard), each at least
// MEGABYTES large, for measuring varokin-cards under /usr/bin/time -v.
#include "cards/testing/sample_card_files.h"
#include "platform/atomic_file.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using varokin::cards::testing::SampleFormat;
    if (argc != 3) {
        std::cerr << "usage: make_card_samples FOLDER MEGABYTES\n";
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t megabytes = std::strtoul(argv[2], nullptr, 10);
    std::filesystem::create_directories(folder);
    for (SampleFormat format :
         {SampleFormat::XmlV2Gb18030, SampleFormat::XmlV1Gb18030, SampleFormat::XmlV2Utf16,
          SampleFormat::CsvGbk, SampleFormat::VCardUtf8}) {
        const std::string name(varokin::cards::testing::SampleFormatName(format));
        const std::string extension = format == SampleFormat::CsvGbk      ? ".csv"
                                      : format == SampleFormat::VCardUtf8 ? ".vcf"
                                                                          : ".xml";
        const auto path = folder / (name + extension);
        const std::string bytes =
            varokin::cards::testing::MakeSampleCardFile(format, megabytes << 20);
        if (varokin::WriteFileAtomically(path, bytes) != varokin::WriteStatus::Ok) {
            std::cerr << "cannot write " << path << "\n";
            return 2;
        }
        std::cout << path.string() << " " << bytes.size() << " bytes\n";
    }
    return 0;
}
