// The order of names in the card tree.
#pragma once

#include <string_view>

namespace varokin::cardui {

// True when name a sorts before name b in the tree.
bool CardNameLess(std::string_view a, std::string_view b);

} // namespace varokin::cardui
