// The order in which names are listed: Chinese names by their pinyin, as a Chinese reader
// expects (阿强, 李四, 王小明, 张三), not by code point.
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

// True when name a sorts before name b: ICU's Chinese (pinyin) collation, and for names the
// collation holds equal, their UTF-8 bytes, so that the order is total and the same every run.
bool NameLess(std::string_view a, std::string_view b);

// A byte string whose plain comparison gives the order of NameLess (ties included), for sorting
// many names with one collation pass each instead of one per comparison.
std::string NameSortKey(std::string_view name);

} // namespace varokin::cards
