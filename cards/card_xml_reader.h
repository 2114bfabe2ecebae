// The card reader: card XML version 2.0 and 1.0, merged into a book.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varokin::cards {

enum class CardXmlVersion { Unknown, V1, V2 };

// The file's bytes as one UTF-8 text: UTF-16LE after an FF FE mark, UTF-8 after an EF BB BF
// mark or when the bytes are valid UTF-8, GB18030 otherwise; lines are joined with their line ends
// (CR LF, LF, or a final CR) removed and nothing inserted, so line breaks inside values do not
// survive.
std::string JoinCardFileLines(std::string_view bytes);

// V2 when the text contains `xml version="2.0"` anywhere, else V1 for `xml version="1.0"`.
CardXmlVersion DetectCardXmlVersion(std::string_view text);

// Reads joined text into book. Version 2.0: the file's groups are appended in order, except a
// group named like the book's default group, whose cards are appended to that group (or which
// becomes the default group when the book has none); other groups are appended even when their
// name exists already. Version 1.0: every card goes to the default group. Malformed markup
// yields whatever could be found. A text cut short (elements or a tag left open at its end) is
// read up to its last complete card or group and reported as Damaged. UnknownVersion (book
// unchanged) without a version marker; CannotOpen for a text beyond 2 GiB, which the XML record
// cannot address.
CardFileStatus ReadCardText(CardBook& book, std::string_view joinedText);

// ReadCardText(book, JoinCardFileLines(bytes)); a UTF-16 file with an odd number of bytes after
// its mark lost its last byte and is Damaged as well.
CardFileStatus ReadCardBytes(CardBook& book, std::string_view bytes);

// Reads the file at path; CannotOpen ("导入失败!", book unchanged) when it cannot be read.
CardFileStatus ReadCardFile(CardBook& book, const std::filesystem::path& path);

} // namespace varokin::cards
