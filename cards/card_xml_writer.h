// The card writer: the whole book as a version 2.0 card file.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <filesystem>
#include <string>

namespace varokin::cards {

// What a card file is for. An exported file keeps a value's line breaks as line breaks, as
// other programs expect (reading it back drops them); the store and backups write them as
// "&#13;" / "&#10;" so that the book comes back exactly as it was.
enum class CardXmlUse { Exchange, Store };

// The version 2.0 text of the book in UTF-8: declaration (encoding="gb2312"), CRLF line ends,
// one line per card, no line break after "</CardGroups>". Values are written as held except
// that "<", ">" and "&" are escaped (and CR, LF for the store); Sex is "0" for 0 and "1" for
// anything else.
std::string ComposeCardXml(const CardBook& book, CardXmlUse use = CardXmlUse::Exchange);

// ComposeCardXml encoded in GB18030 (no byte-order mark): the bytes of a card file.
std::string EncodeCardFile(const CardBook& book, CardXmlUse use = CardXmlUse::Exchange);

// Replaces path atomically with EncodeCardFile(book, use): a failed write leaves the previous
// file untouched. Ok or CannotWrite ("导出失败!").
CardFileStatus WriteCardFile(const CardBook& book, const std::filesystem::path& path,
                             CardXmlUse use = CardXmlUse::Exchange);

} // namespace varokin::cards
