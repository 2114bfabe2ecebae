// The card writer: the whole book as a version 2.0 card file.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <filesystem>
#include <string>

namespace varokin::cards {

// The version 2.0 text of the book in UTF-8: declaration (encoding="gb2312"), CRLF line ends,
// one line per card, no line break after "</CardGroups>". Values are written as held except
// that "<", ">" and "&" are escaped; Sex is "0" for 0 and "1" for anything else.
std::string ComposeCardXml(const CardBook& book);

// ComposeCardXml encoded in GB18030 (no byte-order mark): the bytes of a card file.
std::string EncodeCardFile(const CardBook& book);

// Replaces path atomically with EncodeCardFile(book): a failed write leaves the previous file
// untouched. Ok or CannotWrite ("导出失败!").
CardFileStatus WriteCardFile(const CardBook& book, const std::filesystem::path& path);

} // namespace varokin::cards
