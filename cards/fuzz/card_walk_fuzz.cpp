// The card reader's one-pass walk against the XML record: on every text the walk accepts as
// plain, both must read the same groups and cards. A comment after the root keeps the text's
// meaning for the XML record but makes it not plain, so the second read takes the record's path.
#include "cards/card_xml_plain.h"
#include "cards/card_xml_reader.h"
#include "cards/tests/book_contents.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varokin::cards;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CardXmlVersion version = DetectCardXmlVersion(text);
    if (version == CardXmlVersion::Unknown)
        return 0;
    if (!IsPlainCardText(text, version == CardXmlVersion::V1))
        return 0;
    CardBook plain;
    CardBook record;
    const CardFileStatus plainStatus = ReadCardText(plain, text);
    const CardFileStatus recordStatus = ReadCardText(record, text + "<!-- -->");
    if (plainStatus != recordStatus)
        std::abort();
    if (testing::ContentsOf(plain) != testing::ContentsOf(record))
        std::abort();
    return 0;
}
