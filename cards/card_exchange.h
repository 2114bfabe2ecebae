// Helpers shared by the vCard and CSV exchange: decoding foreign text files and putting
// imported cards into the book.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

// Decodes a foreign text file to UTF-8: a UTF-8, UTF-16LE or UTF-16BE byte-order mark decides
// (and is dropped); without one, valid UTF-8 (also when it is valid only once vCard line folds
// are taken out) stays UTF-8 and anything else is read as GB18030 (which covers GBK and GB2312).
std::string DecodeForeignText(std::string_view bytes);

// Card files (store, XML, vCard, CSV) larger than this are not read: a shop's whole book is a
// few megabytes, and a device such as /dev/zero would otherwise be read until memory runs out.
inline constexpr std::size_t kCardFileLimit = std::size_t{256} << 20;

// The bytes of a regular file; nullopt when it is missing, unreadable, a folder or larger than
// kCardFileLimit.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// At most maxBytes bytes from the start of a regular file; nullopt when it is missing,
// unreadable or a folder.
std::optional<std::string> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes);

// Every card of the book in book order (groups in order, cards in group order).
std::vector<const CardRecord*> AllCards(const CardBook& book);

// Appends cards to the first group named groupName, or to a new group of that name appended to
// the book when there is none. Nothing is created for an empty list. Returns the group index,
// or GroupCount() when cards was empty.
std::size_t ImportCards(CardBook& book, std::vector<CardRecord> cards, std::string_view groupName);

// Gives a card read without a name (blank or empty) its company as the name: phones export a
// company's contact with ORG only, and a nameless card is a blank row in the card tree. A card
// with neither keeps its empty name.
void NameAfterCompany(CardRecord& card);

// Cards read from a file, each in its own allocation as the book keeps them.
using CardList = std::vector<std::unique_ptr<CardRecord>>;

// ImportCards for cards read straight into their own allocations (no copy of a card is made).
std::size_t ImportCards(CardBook& book, CardList cards, std::string_view groupName);

// The outcome of a vCard or CSV import.
struct ImportOutcome {
    CardFileStatus status = CardFileStatus::Ok;
    std::size_t cards = 0; // cards added to the book
};

} // namespace varokin::cards
