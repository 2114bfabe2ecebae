// Large card files for memory and speed measurements: every format the readers take, filled
// with cards whose fields look like a shop's (Chinese names, companies and addresses, phone
// numbers, mail addresses), so that the bytes per card are those of a real book.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varokin::cards::testing {

enum class SampleFormat {
    XmlV2Gb18030, // card XML 2.0 as the card writer lays it out, GB18030, ten groups
    XmlV1Gb18030, // card XML 1.0 ("Card" elements, sex as 男 / 女), GB18030
    XmlV2Utf16,   // card XML 2.0 in UTF-16LE after an FF FE mark
    XmlV2Utf8,    // card XML 2.0 in UTF-8 without a mark, declared encoding="UTF-8"
    CsvGbk,       // the CSV of the card list, header row, GB18030 without a mark
    VCardUtf8,    // vCard 3.0 as the vCard writer composes it
};

// A short name for tables and file names ("xml2-gb18030", "csv-gbk", ...).
std::string_view SampleFormatName(SampleFormat format);

// The bytes of a file in format holding as many whole cards as it takes to reach at least
// minBytes (a complete, well-formed file).
std::string MakeSampleCardFile(SampleFormat format, std::size_t minBytes);

} // namespace varokin::cards::testing
