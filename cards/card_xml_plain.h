// The card reader's walk for texts with plain markup, in one pass and without a node list.
//
// A text is plain when every "<" starts a tag that is closed by ">": an optional declaration
// "<?...>" before everything else, start tags "<Name>", empty tags "<Name/>" and end tags
// "</Name>" that close the element opened last; no attributes, comments or other markup; and
// the elements form the card file's tree: one root "CardGroups" holding version 2.0 groups
// ("CardGroup" with "GroupName" and "GroupMember" of "CardInfo" cards) or version 1.0 cards
// ("Card"), every card holding only elements without child elements. Files written by the card
// writer are plain. On such a text the walk finds exactly what the XML record's search finds;
// any other text is left to the XML record.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace varokin::cards {

// The child elements of one card as (tag name, raw value) in document order.
using CardLeaves = std::vector<std::pair<std::string_view, std::string_view>>;

// What the walk hands over, in document order.
struct PlainCardVisitor {
    // Version 2.0: a group starts; then its cards, then GroupEnd.
    std::function<void()> GroupStart;
    // The raw value of the group's first "GroupName" (called at most once per group).
    std::function<void(std::string_view)> GroupName;
    // A card of the current group's first "GroupMember" (version 2.0) or of the root (1.0).
    std::function<void(const CardLeaves&)> Card;
    // Version 2.0: the group is complete.
    std::function<void()> GroupEnd;
};

// True when text is plain for its version (version1: "Card" elements under the root, else
// groups); nothing is visited then. False as soon as the text is not plain.
bool IsPlainCardText(std::string_view text, bool version1);

// Walks a text for which IsPlainCardText holds and calls the visitor.
void WalkPlainCardText(std::string_view text, bool version1, const PlainCardVisitor& visitor);

} // namespace varokin::cards
