// Byte-level helpers shared by the XML record's sources (not part of the library interface).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace tavicore::xml {

// Trailing blanks, tabs, CR, LF and 0 bytes, then leading blanks, tabs, CR and LF, removed (the
// string's AllTrim).
inline std::string_view TrimBoth(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                          s.back() == '\n' || s.back() == 0))
        s.remove_suffix(1);
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    return s;
}

// Position of the last occurrence of pat lying wholly inside [from, limit) of text, or -1.
inline long long LastOccurrence(const char* text, long long from, long long limit,
                                std::string_view pat) {
    const long long m = static_cast<long long>(pat.size());
    if (m == 0 || from < 0 || limit - from < m)
        return -1;
    long long end = limit - m + 1; // candidates start below end
    while (end > from) {
        const void* hit = memrchr(text + from, pat[0], static_cast<size_t>(end - from));
        if (hit == nullptr)
            return -1;
        const long long p = static_cast<const char*>(hit) - text;
        if (std::memcmp(text + p, pat.data(), static_cast<size_t>(m)) == 0)
            return p;
        end = p;
    }
    return -1;
}

// One attribute item "name=value" (quoted or bare) in the internal form "<name>value</name>".
inline std::string ItemToInternal(std::string_view item) {
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos)
        return "<" + std::string(item) + "></" + std::string(item) + ">";
    const std::string_view name = item.substr(0, eq);
    std::string_view value = item.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::string out;
    out.reserve(name.size() * 2 + value.size() + 5);
    out.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return out;
}

// Splits a start tag's attribute text into the internal form; the number stored, or -1 at an
// unterminated quote (what came before it is kept).
inline int AttributesToInternal(std::string_view rest, std::string& out) {
    const std::string work = std::string(TrimBoth(rest)) + " ";
    std::string_view s(work);
    int count = 0;
    while (true) {
        const size_t eq = s.find('=');
        if (eq == std::string_view::npos || eq < 1)
            return count;
        size_t end;
        if (eq + 1 < s.size() && (s[eq + 1] == '"' || s[eq + 1] == '\'')) {
            const size_t close = s.find(s[eq + 1], eq + 2);
            if (close == std::string_view::npos)
                return -1;
            end = close + 1;
        } else {
            end = s.find(' ', eq + 1);
            if (end == std::string_view::npos)
                end = s.size();
        }
        const std::string_view item = TrimBoth(s.substr(0, end));
        if (!item.empty()) {
            out += ItemToInternal(item);
            ++count;
        }
        s = TrimBoth(s.substr(end));
    }
}

// The tag text split into the name (offset and length inside tag) and the attributes.
struct SplitTag {
    size_t nameOffset = 0;
    size_t nameLength = 0;
    int attributeCount = 0; // -1: unterminated quote
    std::string attributes; // internal form
};

inline SplitTag Split(std::string_view tag) {
    SplitTag result;
    const std::string_view trimmed = TrimBoth(tag);
    result.nameOffset = trimmed.empty() ? 0 : static_cast<size_t>(trimmed.data() - tag.data());
    const size_t blank = trimmed.size() > 1 ? trimmed.find(' ', 1) : std::string_view::npos;
    if (blank == std::string_view::npos) {
        result.nameLength = trimmed.size();
        return result;
    }
    result.nameLength = blank;
    result.attributeCount = AttributesToInternal(trimmed.substr(blank + 1), result.attributes);
    return result;
}

} // namespace tavicore::xml
