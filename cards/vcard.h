// vCard exchange. Reads versions 2.1, 3.0 and 4.0 (folded lines, quoted-printable, CHARSET,
// backslash escapes, grouped properties); writes version 3.0 in UTF-8.
//
// Field mapping (read and write): FN (else N, else the ORG company on reading) <-> Name; ORG
// company;unit <-> Company, Dept; TITLE (else ROLE) <-> Job; TEL: FAX <-> Fax, CELL <-> Mobile,
// HOME <-> Famtel, any other
// <-> Tel; EMAIL <-> Email; ADR street etc. <-> Adress and its postal code <-> Post; URL <-> Net;
// BDAY <-> Birthday (as "1975年3月8日"); NOTE <-> Describe; X-QQ <-> QQ; X-MSN (also IMPP msn:,
// X-MS-IM) <-> MSN; GENDER / X-GENDER <-> Sex; X-VAROKIN-NATIVE <-> Native. A birthday that is
// not a date travels as X-VAROKIN-BIRTHDAY. Several values for one field are joined with ", ".
#pragma once

#include "cards/card_exchange.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

// The cards of a vCard text (already decoded to UTF-8). A card without END:VCARD at the end of
// the text is kept; a card with no field at all is dropped; nested cards (AGENT) are skipped.
std::vector<CardRecord> ParseVCards(std::string_view text);

// vCard 3.0 text (UTF-8, CRLF, lines folded at 75 bytes) of the given cards; empty fields are
// left out except N and FN.
std::string ComposeVCards(const std::vector<const CardRecord*>& cards);

// True when the text holds "BEGIN:VCARD" (any case) at the start of a line.
bool LooksLikeVCard(std::string_view text);

// How much of a file FileLooksLikeVCard reads: a phone's export starts its first card at once.
inline constexpr std::size_t kVCardSniffBytes = std::size_t{1} << 20;

// LooksLikeVCard on the file's first kVCardSniffBytes bytes (decoded as ImportVCardFile decodes
// them); false when the file cannot be read.
bool FileLooksLikeVCard(const std::filesystem::path& path);

// Reads a vCard file (any byte-order mark, else UTF-8 when valid, else GB18030) into the group
// named groupName (see ImportCards). CannotOpen when unreadable, NotRecognised when it holds no
// card.
ImportOutcome ImportVCardFile(CardBook& book, const std::filesystem::path& path,
                              std::string_view groupName);

// Writes every card of the book as vCard 3.0, atomically; Ok or CannotWrite.
CardFileStatus ExportVCardFile(const CardBook& book, const std::filesystem::path& path);

} // namespace varokin::cards
