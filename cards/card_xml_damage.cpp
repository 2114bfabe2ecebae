/*
 * Scans card XML tag by tag, with a stack of open element names, to tell whether it ends cut
 * short: an element still open, or a tag, comment or declaration without its terminator. It
 * remembers the offset after the last end tag of a card, card info, group or group name, and the
 * stack at that point. The repair keeps the text up to that offset and closes those elements.
 */
#include "cards/card_xml_damage.h"

#include "cards/xml_escape.h"

#include <vector>

namespace varokin::cards {
namespace {

// The elements after whose end tag a cut file can be closed again without losing a half card.
bool IsRepairPoint(std::string_view name) {
    return name == "CardInfo" || name == "Card" || name == "CardGroup" || name == "GroupName";
}

// The stack's back is the innermost element, so walking it backwards closes that one first:
// {CardGroups, CardGroup} gives "</CardGroup></CardGroups>".
std::string Closers(const std::vector<std::string_view>& open) {
    std::string out;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        out.append("</").append(*it).append(">");
    return out;
}

} // namespace

std::optional<CardTextCut> FindCardTextCut(std::string_view text) {
    std::vector<std::string_view> open;
    size_t repairAt = 0;
    std::vector<std::string_view> openAtRepair;
    bool cut = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos)
            break;
        const std::string_view rest = text.substr(lt);
        std::string_view terminator;
        if (rest.starts_with("<!--"))
            terminator = "-->";
        else if (rest.starts_with("<?"))
            terminator = "?>";
        else if (rest.starts_with("<!"))
            terminator = ">";
        if (!terminator.empty()) {
            const size_t end = text.find(terminator, lt + 2);
            if (end == std::string_view::npos) {
                cut = true;
                break;
            }
            i = end + terminator.size();
            continue;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const size_t nameStart = lt + (closing ? 2 : 1);
        if (nameStart >= text.size()) {
            cut = true; // the text ends in "<" or "</"
            break;
        }
        size_t nameEnd = nameStart;
        while (nameEnd < text.size() && IsXmlNameByte(text[nameEnd]))
            ++nameEnd;
        if (nameEnd == nameStart) { // "<" followed by no name: text, not markup
            i = lt + 1;
            continue;
        }
        const size_t gt = text.find('>', nameEnd);
        if (gt == std::string_view::npos) {
            cut = true;
            break;
        }
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        if (closing) {
            // A stray end tag is tolerated; one that closes an outer element closes the inner
            // ones with it, as the XML record's own search does.
            for (size_t depth = open.size(); depth > 0; --depth) {
                if (open[depth - 1] == name) {
                    open.resize(depth - 1);
                    break;
                }
            }
            // The point is taken after any end tag with one of these names, whether or not the
            // stack held it. The stack copied here is what the closers must end.
            if (IsRepairPoint(name)) {
                repairAt = gt + 1;
                openAtRepair = open;
            }
        } else if (text[gt - 1] != '/') {
            open.push_back(name);
        }
        i = gt + 1;
    }
    if (!cut && open.empty())
        return std::nullopt;
    // The damage comes before any repair point, so keep is 0 with no closers, and the repair is an
    // empty text.
    if (repairAt == 0)
        return CardTextCut{};
    // For "<CardGroups><CardGroup><GroupName>A</GroupName><Card><Na", the last "<Na" has no '>'.
    // The cut falls after "</GroupName>", and the repair is that front followed by
    // "</CardGroup></CardGroups>".
    return CardTextCut{repairAt, Closers(openAtRepair)};
}

std::optional<std::string> RepairCutCardText(std::string_view text) {
    const std::optional<CardTextCut> cut = FindCardTextCut(text);
    if (!cut)
        return std::nullopt;
    return std::string(text.substr(0, cut->keep)) + cut->closers;
}

} // namespace varokin::cards
