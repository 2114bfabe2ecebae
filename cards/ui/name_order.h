// The order of names in the card tree: Chinese names by pinyin (阿强, 李四, 王小明, 张三).
#pragma once

#include <string>
#include <string_view>

namespace varokin::cardui {

// True when name a sorts before name b in the tree.
bool CardNameLess(std::string_view a, std::string_view b);
// A key whose plain byte comparison gives the order of CardNameLess, for sorting many names.
std::string CardNameKey(std::string_view name);

} // namespace varokin::cardui
