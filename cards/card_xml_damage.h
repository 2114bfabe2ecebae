// Recognising a card file that was cut short (a disk full, a copy broken off, a UTF-16 file
// missing its last bytes) and keeping what stands before the cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varokin::cards {

// Where a cut text is to be cut again and what closes it.
struct CardTextCut {
    std::size_t keep = 0; // bytes of the text that stay
    std::string closers;  // the end tags of the elements still open there, innermost first
};

// nullopt when every element of the text is closed and no tag, comment or declaration is left
// open at its end; otherwise the cut that RepairCutCardText makes (for repairing a text in
// place: keep its first keep bytes, then append closers).
std::optional<CardTextCut> FindCardTextCut(std::string_view text);

// nullopt when every element of the text is closed and no tag, comment or declaration is left
// open at its end. Otherwise the text cut after the last complete card, group name or group,
// with the elements still open there closed again, so that the reader finds every complete
// group and card before the damage (an empty text when nothing complete stands before it).
std::optional<std::string> RepairCutCardText(std::string_view text);

} // namespace varokin::cards
