/*
 * Forwards the tree's name order and its byte-comparable key to cards::NameLess and
 * cards::NameSortKey.
 */
#include "cards/ui/name_order.h"

#include "cards/card_order.h"

namespace varokin::cardui {

bool CardNameLess(std::string_view a, std::string_view b) {
    return cards::NameLess(a, b);
}

std::string CardNameKey(std::string_view name) {
    return cards::NameSortKey(name);
}

} // namespace varokin::cardui
