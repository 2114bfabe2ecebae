/*
 * Builds the search keys of a name and matches pinyin queries against them. MakeNameKeys decodes
 * the name once. It turns each run of ASCII letters and digits into one lower-cased syllable and
 * each Han character with readings into one syllable, while building the simplified text.
 * firstLetters collects the first letter of every reading, and PinyinMatches uses it as a quick
 * reject before walking the syllables with a bitset of reached query lengths. NameKeyCache keeps
 * the keys per name text.
 */
#include "cards/name_keys.h"

#include "cards/han_chars.h"
#include "platform/utf8.h"

#include <bitset>

namespace varokin::cards {
namespace {

bool IsAsciiAlnum(char32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Longest query the matcher follows: a name of 64 letters of pinyin is far beyond any name.
constexpr std::size_t kMaxQuery = 128;

} // namespace

NameKeys MakeNameKeys(std::string_view name) {
    NameKeys keys;
    keys.simplified.reserve(name.size());
    std::string latin;
    // Clears after the move, because a moved-from string is valid but its contents are
    // unspecified.
    const auto endLatin = [&] {
        if (!latin.empty())
            keys.syllables.push_back({{std::move(latin)}});
        latin.clear();
    };
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        char32_t cp = 0;
        // Undecodable bytes are copied unchanged into simplified and end any Latin run.
        if (!utf8::Decode(name, i, cp)) {
            endLatin();
            keys.simplified.append(name.substr(start, i - start));
            continue;
        }
        if (IsAsciiAlnum(cp)) {
            latin += Lower(static_cast<char>(cp));
            // simplified keeps the original case; only the syllable is lower-cased.
            keys.simplified += static_cast<char>(cp);
            continue;
        }
        endLatin();
        if (!IsHanChar(cp)) {
            keys.simplified.append(name.substr(start, i - start));
            continue;
        }
        const HanChar& han = LookUpHanChar(cp);
        keys.simplified += han.simplified;
        // A Han character without readings adds no syllable, so its neighbours count as
        // consecutive.
        if (!han.readings.empty())
            keys.syllables.push_back({han.readings});
    }
    endLatin();
    for (const auto& syllable : keys.syllables) {
        for (const auto& reading : syllable.readings) {
            // Readings that start with a digit set no bit.
            if (reading[0] >= 'a' && reading[0] <= 'z')
                keys.firstLetters |= 1u << (reading[0] - 'a');
        }
    }
    return keys;
}

std::optional<std::string> PinyinQuery(std::string_view text) {
    std::string query;
    for (char c : text) {
        if (c == ' ' || c == '\'')
            continue;
        const char lower = Lower(c);
        if (lower < 'a' || lower > 'z')
            return std::nullopt;
        query += lower;
    }
    if (query.empty() || query.size() > kMaxQuery)
        return std::nullopt;
    return query;
}

bool PinyinMatches(const NameKeys& keys, std::string_view query) {
    if (query.empty() || query.size() > kMaxQuery)
        return false;
    // Requires a query of lower-case a..z, as PinyinQuery gives; any other first byte would shift
    // out of range.
    if (!(keys.firstLetters & (1u << (query[0] - 'a'))))
        return false;
    // reached[k]: the first k letters of the query are typed along the syllables before this one.
    // A match may start at any syllable, so 0 is always reached.
    std::bitset<kMaxQuery + 1> reached;
    for (const auto& syllable : keys.syllables) {
        reached.set(0);
        std::bitset<kMaxQuery + 1> next;
        for (std::size_t k = 0; k < query.size(); ++k) {
            if (!reached.test(k))
                continue;
            for (const auto& reading : syllable.readings) {
                // Extends the prefix of this reading while it matches the query and stops at the
                // first mismatch. Trace for 张三 {zhang},{san} with "zs": syllable one reaches 1; in
                // syllable two, k=1 matches 's' and 2 is the query's full length.
                for (std::size_t len = 1; len <= reading.size() && k + len <= query.size(); ++len) {
                    if (query[k + len - 1] != reading[len - 1])
                        break;
                    if (k + len == query.size())
                        return true;
                    next.set(k + len);
                }
            }
        }
        // Only lengths reached in this syllable carry over, so a match must run through
        // consecutive syllables.
        reached = next;
    }
    return false;
}

const NameKeys& NameKeyCache::For(const std::string& name) {
    auto it = m_keys.find(name);
    if (it == m_keys.end())
        it = m_keys.emplace(name, MakeNameKeys(name)).first;
    return it->second;
}

void NameKeyCache::Adopt(std::unordered_map<std::string, NameKeys>&& keys) {
    if (m_keys.empty()) {
        // When the cache is empty, a swap takes everything in constant time.
        m_keys.swap(keys);
        return;
    }
    // merge keeps the existing entry on a duplicate name and leaves that node in keys.
    m_keys.merge(keys);
}

void NameKeyCache::Trim(std::size_t limit) {
    if (m_keys.size() > limit)
        m_keys.clear();
}

} // namespace varokin::cards
