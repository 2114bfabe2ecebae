// How a card's name is found when it is typed in pinyin or in the other script: the name's
// syllables with their readings, and its simplified form. 张三 is found by "zhangsan", "zhang",
// "zs", "zhangs", "san" and by 張三; a Latin name like "Tom Li" by "tl" or "tom" in any case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varokin::cards {

// One syllable of a name: the readings of a Han character, or one run of Latin letters and
// digits (lower-cased). Characters that are neither (spaces, punctuation, emoji) separate
// syllables and are not typed.
struct NameSyllable {
    std::vector<std::string> readings;
};

// Everything a search needs about one name, computed once per distinct name.
struct NameKeys {
    std::string simplified;              // the name with every character in simplified script
    std::vector<NameSyllable> syllables; // in name order
    std::uint32_t firstLetters = 0;      // bit c - 'a' set when a reading starts with c
};

// The keys of a name.
NameKeys MakeNameKeys(std::string_view name);

// The search text as pinyin: lower-cased ASCII letters with spaces and apostrophes dropped
// ("Zhang San" -> "zhangsan", "xi'an" -> "xian"). nullopt when the text holds anything else or
// no letter at all — such a text is not pinyin.
std::optional<std::string> PinyinQuery(std::string_view text);

// True when query (from PinyinQuery) can be typed along consecutive syllables of the name,
// starting at any syllable: each syllable is given by a non-empty prefix of one of its readings,
// and the last one may stop early. So "zs", "zhangs", "zhsan" and "san" all find 张三, "ans" does
// not.
bool PinyinMatches(const NameKeys& keys, std::string_view query);

// Keys of the names a book holds, kept between searches so that a keystroke costs a lookup per
// card. Keyed by the name text, so a renamed card simply gets the keys of its new name.
class NameKeyCache {
public:
    // The keys of name, computed on first request.
    const NameKeys& For(const std::string& name);
    // True when the keys of name are held.
    bool Has(const std::string& name) const { return m_keys.contains(name); }
    // Takes keys worked out elsewhere (see NameSearchWarmup); entries already held stay.
    void Adopt(std::unordered_map<std::string, NameKeys>&& keys);
    // Drops every entry when the cache holds more than limit names (names that left the book).
    void Trim(std::size_t limit);
    // Number of names held.
    std::size_t Size() const { return m_keys.size(); }

private:
    std::unordered_map<std::string, NameKeys> m_keys;
};

} // namespace varokin::cards
