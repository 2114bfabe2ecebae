#include "cards/ui/name_order.h"

namespace varokin::cardui {

bool CardNameLess(std::string_view a, std::string_view b) {
    return a < b;
}

} // namespace varokin::cardui
