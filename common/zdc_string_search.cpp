// ZdcString: searching, the tokenizing walks, replacing and removing.
#include "common/zdc_string.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

int PatternLength(const char* pat) {
    return pat == nullptr ? 0 : static_cast<int>(std::min<size_t>(std::strlen(pat), INT_MAX));
}

} // namespace

// Returns the first offset at or after from where the m bytes of pat occur, or -1. A negative from
// is treated as 0. A window shorter than m fails before any search. One byte goes through memchr
// and longer patterns through memmem. For example, buffer "abcabc" with pat "bc" and from 2
// searches "cabc" and returns 4.
int ZdcString::FindBytes(const char* pat, int m, long long from) const {
    if (m_buffer == nullptr || pat == nullptr || m <= 0)
        return -1;
    from = std::max(from, 0LL);
    // Requiring at least m bytes after from also keeps m_length - from positive for the size_t
    // casts below.
    if (from + m > m_length)
        return -1;
    const void* hit =
        m == 1 ? std::memchr(m_buffer + from, pat[0], static_cast<size_t>(m_length - from))
               : memmem(m_buffer + from, static_cast<size_t>(m_length - from), pat,
                        static_cast<size_t>(m));
    return hit == nullptr ? -1 : static_cast<int>(static_cast<const char*>(hit) - m_buffer);
}

// Walks start positions downward from the lower of maxStart and the last start that still fits m
// bytes, checking the first byte before memcmp. A negative maxStart returns -1 at once. For
// example, "xaxa" with pat "xa" and maxStart 3 starts at min(3, 2) = 2 and matches there.
int ZdcString::FindBytesBackward(const char* pat, int m, long long maxStart) const {
    if (m_buffer == nullptr || pat == nullptr || m <= 0)
        return -1;
    for (long long p = std::min<long long>(maxStart, m_length - m); p >= 0; --p)
        if (m_buffer[p] == pat[0] && std::memcmp(m_buffer + p, pat, static_cast<size_t>(m)) == 0)
            return static_cast<int>(p);
    return -1;
}

// A hit records the pattern and its position as the walk state that FindNext continues from. A
// miss clears both, so FindNext then returns -1.
int ZdcString::FindFirstBytes(const char* pat, int m, long long from) {
    const int pos = FindBytes(pat, m, from);
    if (pos >= 0) {
        m_pattern.assign(pat, static_cast<size_t>(m));
        m_cursor = pos;
    } else {
        m_pattern.clear();
        m_cursor = -1;
    }
    return pos;
}

// An empty pattern returns 0 and leaves the walk state as it was. The unsigned from is compared
// with the length cast to unsigned.
int ZdcString::FindFirst(const ZdcString& pat, unsigned from) {
    if (pat.m_length == 0)
        return 0;
    if (m_buffer == nullptr || from > static_cast<unsigned>(m_length))
        return -1;
    return FindFirstBytes(pat.m_buffer, pat.m_length, from);
}

int ZdcString::FindFirst(const char* pat, unsigned from) {
    const int m = PatternLength(pat);
    if (m == 0)
        return 0;
    // With from equal to the length this overload returns -1 without calling FindFirstBytes, so
    // the saved pattern and cursor stay as they were.
    if (m_buffer == nullptr || from >= static_cast<unsigned>(m_length))
        return -1;
    return FindFirstBytes(pat, m, from);
}

// The character becomes a one-byte C string, and NUL counts as the empty pattern, which returns 0.
int ZdcString::FindFirst(char c) {
    if (c == 0)
        return 0;
    const char pat[2] = {c, 0};
    return FindFirst(pat, 0u);
}

// Resumes one byte past the last match, so overlapping matches are found: "aaa" with "aa" gives 0,
// then 1, then -1. After a miss the cursor is -1 but the pattern stays saved, so a further call
// searches again from offset 0.
int ZdcString::FindNext() {
    if (m_buffer == nullptr || m_pattern.empty())
        return -1;
    const long long from = std::max(m_cursor + 1LL, 0LL);
    m_cursor = FindBytes(m_pattern.data(), static_cast<int>(m_pattern.size()), from);
    return m_cursor;
}

// Begins a tokenizing walk. The first occurrence of pat is found, m_tokenEnd is set just past it,
// and the text before it goes to before. For example, "a,b,c" with "," returns 1, sets before to
// "a" and m_tokenEnd to 2. An empty pattern empties before and returns 0 without touching the walk
// state.
int ZdcString::StartWalk(const char* pat, int m, ZdcString& before) {
    if (m == 0) {
        before.SetContent(nullptr, 0);
        return 0;
    }
    const int pos = m_buffer == nullptr ? -1 : FindFirstBytes(pat, m, 0);
    if (pos < 0) {
        m_tokenEnd = -1;
        before.SetContent(nullptr, 0);
        return -1;
    }
    m_tokenEnd = pos + m;
    const int cursor = m_cursor;
    const int tokenEnd = m_tokenEnd;
    before.SetContent(m_buffer, pos);
    // before may be this string itself; the walk state describes the text searched.
    m_cursor = cursor;
    m_tokenEnd = tokenEnd;
    return pos;
}

int ZdcString::FindFirst(const ZdcString& pat, ZdcString& before) {
    // The pattern is copied first so it stays valid even when pat is the same object as before,
    // whose content StartWalk replaces.
    const std::string pattern(pat.m_buffer != nullptr ? pat.m_buffer : "",
                              static_cast<size_t>(pat.m_length));
    return StartWalk(pattern.data(), static_cast<int>(pattern.size()), before);
}

int ZdcString::FindFirst(const char* pat, ZdcString& before) {
    const std::string pattern(pat != nullptr ? pat : "");
    return StartWalk(pattern.data(), static_cast<int>(pattern.size()), before);
}

int ZdcString::FindFirst(char c, ZdcString& before) {
    const char pat[1] = {c};
    return StartWalk(pat, c == 0 ? 0 : 1, before);
}

// Hands out the text between the end of the last delimiter and the next delimiter, or the rest of
// the text when none is left, and returns the delimiter's position or -1. For "a,b,c" after
// StartWalk (cursor 1, tokenEnd 2): q = 3 gives "b" and tokenEnd 4, then q = -1 gives "c" and
// tokenEnd 4 + 1 + 1 = 6. Since 6 > 5, the next call returns -1 with an empty token.
int ZdcString::FindNext(ZdcString& token) {
    if (m_buffer == nullptr || m_tokenEnd < 0 || m_tokenEnd > m_length) {
        token.SetContent(nullptr, 0);
        return -1;
    }
    const int m = static_cast<int>(m_pattern.size());
    const int q = m > 0 ? FindBytes(m_pattern.data(), m, std::max(m_cursor + 1LL, 0LL)) : -1;
    const long long tokenStart = m_tokenEnd;
    long long tokenLength;
    int cursor;
    long long tokenEnd;
    if (q >= 0) {
        // An overlapping delimiter can start before tokenStart. For "aaa" with "aa" (tokenEnd 2),
        // the search from 1 finds q = 1, which gives an empty token instead of a negative length.
        tokenLength = std::max<long long>(q - tokenStart, 0);
        cursor = q;
        tokenEnd = tokenStart + tokenLength + m;
    } else {
        tokenLength = m_length - tokenStart;
        cursor = -1;
        tokenEnd = tokenStart + tokenLength + m;
    }
    token.SetContent(m_buffer + tokenStart, tokenLength);
    m_cursor = cursor;
    // m_tokenEnd is an int, so the end is capped at INT_MAX.
    m_tokenEnd = static_cast<int>(std::min<long long>(tokenEnd, INT_MAX));
    return q;
}

// Reverses the text and the pattern, runs a forward StartWalk, and reverses both back, so after
// receives the text following the last occurrence. The returned value is an offset in the reversed
// text, which equals the length of after; the match starts at m_length - pos - m. The walk state
// is left describing the reversed text, which FindPrev relies on.
int ZdcString::FindLast(const ZdcString& pat, ZdcString& after) {
    if (m_buffer == nullptr || m_length == 0) {
        after.SetContent(nullptr, 0);
        return -1;
    }
    std::string reversedPattern(pat.m_buffer != nullptr ? pat.m_buffer : "",
                                static_cast<size_t>(pat.m_length));
    std::reverse(reversedPattern.begin(), reversedPattern.end());
    ZdcString before;
    ReverseAll();
    const int pos =
        StartWalk(reversedPattern.data(), static_cast<int>(reversedPattern.size()), before);
    ReverseAll();
    before.ReverseAll();
    after = before;
    return pos;
}

// Continues the walk FindLast began, again on the reversed text, so tokens come from the end
// toward the start. For example, "a,b,c" after FindLast(",") yields "b", then "a". Positions are
// reversed-text offsets, and the text must not change between these calls.
int ZdcString::FindPrev(ZdcString& token) {
    ZdcString piece;
    ReverseAll();
    const int pos = FindNext(piece);
    ReverseAll();
    piece.ReverseAll();
    token = piece;
    return pos;
}

// Only sets the cursor, so s[i]++ reads byte i and moves on; the range check happens in
// operator++.
ZdcString& ZdcString::operator[](int i) {
    m_cursor = i;
    return *this;
}

void ZdcString::First() {
    m_cursor = 0;
}

// Returns the byte under the cursor and advances it. When the cursor is negative or past the end,
// it returns 0 and the cursor does not move.
char ZdcString::operator++() {
    if (m_cursor < 0 || m_cursor >= m_length)
        return 0;
    return m_buffer[m_cursor++];
}

// Postfix behaves exactly like prefix: it returns the byte before advancing.
char ZdcString::operator++(int) {
    return ++*this;
}

// Returns the last byte, or 0 for an empty text.
char ZdcString::End() const {
    return m_length > 0 ? m_buffer[m_length - 1] : 0;
}

// out receives the text before the first occurrence. An empty pattern gives 0 and an empty out
// when there is a buffer, and -1 when there is none. Const, so the walk state is untouched.
int ZdcString::SubstringBefore(const char* pat, ZdcString& out) const {
    const int m = PatternLength(pat);
    const int pos = m == 0 ? (m_buffer != nullptr ? 0 : -1) : FindBytes(pat, m, 0);
    if (pos < 0)
        out.SetContent(nullptr, 0);
    else
        out.SetContent(m_buffer, pos);
    return pos;
}

// Goes through c_str, so a pattern holding a NUL byte is cut at that byte by PatternLength.
int ZdcString::SubstringBefore(const ZdcString& pat, ZdcString& out) const {
    const std::string pattern(pat.m_buffer != nullptr ? pat.m_buffer : "",
                              static_cast<size_t>(pat.m_length));
    return SubstringBefore(pattern.c_str(), out);
}

// out receives the text after the first occurrence. For example, "key=value" with "=" returns 3
// and sets out to the 9 - 3 - 1 = 5 bytes "value". An empty pattern gives the whole text.
int ZdcString::SubstringAfter(const char* pat, ZdcString& out) const {
    const int m = PatternLength(pat);
    const int pos = m == 0 ? (m_buffer != nullptr ? 0 : -1) : FindBytes(pat, m, 0);
    if (pos < 0)
        out.SetContent(nullptr, 0);
    else
        out.SetContent(m_buffer + pos + m, m_length - pos - m);
    return pos;
}

int ZdcString::SubstringAfter(const ZdcString& pat, ZdcString& out) const {
    const std::string pattern(pat.m_buffer != nullptr ? pat.m_buffer : "",
                              static_cast<size_t>(pat.m_length));
    return SubstringAfter(pattern.c_str(), out);
}

// ---- replacing and removing ----

namespace {

// Replaces up to limit occurrences of oldText in text, left to right, each search resuming right
// after the inserted text; returns the number made. One pass: O(length of the result).
int ReplaceAll(const char* text, int length, const std::string& oldText, const std::string& newText,
               long long limit, std::string& result) {
    int made = 0;
    long long pos = 0;
    const std::string_view haystack(text, static_cast<size_t>(length));
    // Callers reject an empty oldText first, because each round moves pos forward by oldText's
    // length. For example, "a-b-c" with "-" to "+" and limit 1 makes one change and gives "a+b-c".
    while (made < limit) {
        const size_t hit = haystack.find(oldText, static_cast<size_t>(pos));
        if (hit == std::string_view::npos)
            break;
        result.append(text + pos, hit - static_cast<size_t>(pos));
        result.append(newText);
        pos = static_cast<long long>(hit + oldText.size());
        ++made;
    }
    // The tail after the last replacement, or the whole text when nothing matched, is always
    // appended.
    result.append(text + pos, static_cast<size_t>(length - pos));
    return made;
}

} // namespace

// Replaces every occurrence. An empty oldText returns 0, and a missing buffer or no match returns
// -1. Otherwise it returns the count, and the text is rewritten only when something changed.
int ZdcString::Replace(const ZdcString& oldText, const ZdcString& newText) {
    if (oldText.m_length == 0)
        return 0;
    if (m_buffer == nullptr)
        return -1;
    const std::string from(oldText.m_buffer, static_cast<size_t>(oldText.m_length));
    const std::string to(newText.m_buffer != nullptr ? newText.m_buffer : "",
                         static_cast<size_t>(newText.m_length));
    std::string result;
    const int made = ReplaceAll(m_buffer, m_length, from, to, LLONG_MAX, result);
    if (made == 0)
        return -1;
    ReplaceBytes(result.data(), static_cast<long long>(result.size()), true);
    return made;
}

int ZdcString::Substitute(const char* oldText, const char* newText, int count) {
    if (m_buffer == nullptr || PatternLength(oldText) == 0)
        return -1;
    // count 0 means no limit. Any other count allows count - 1 replacements: count 1 allows none,
    // count 3 allows two, and negative counts allow none. Unlike Replace, no match returns 0.
    const long long limit = count == 0 ? LLONG_MAX : std::max(count - 1LL, 0LL);
    std::string result;
    const int made =
        ReplaceAll(m_buffer, m_length, oldText, newText != nullptr ? newText : "", limit, result);
    if (made > 0)
        ReplaceBytes(result.data(), static_cast<long long>(result.size()), true);
    return made;
}

// Replaces whole spans from a start marker through the next end marker after it, max(count, 1)
// times, each search resuming after the inserted text. For example, "x[a]y[b]" with "[", "]", "-"
// and count 2 becomes "x-y-" and returns 1. With count 3 the third round finds no marker and
// returns 0, though the text is already "x-y-".
int ZdcString::Replace(const char* start, const char* end, const char* newText, int count) {
    const int startLength = PatternLength(start);
    const int endLength = PatternLength(end);
    if (startLength == 0 || endLength == 0)
        return 0;
    const std::string replacement(newText != nullptr ? newText : "");
    const int times = std::max(count, 1);
    long long pos = 0;
    int complete = 0;
    for (int k = 0; k < times; ++k) {
        const int s = FindBytes(start, startLength, pos);
        const int e =
            s < 0 ? -1 : FindBytes(end, endLength, s + static_cast<long long>(startLength));
        if (e < 0) {
            complete = 0;
            break;
        }
        EraseBytes(s, e + static_cast<long long>(endLength) - s);
        InsertBytes(s, replacement.data(), static_cast<long long>(replacement.size()));
        pos = s + static_cast<long long>(replacement.size());
        complete = 1;
    }
    return complete;
}

// Each round deletes the first start marker in the text, since the search always starts at 0,
// through the next end marker. withEnd decides whether that marker is removed too; with no end
// marker only the start marker goes. For example, "a<!x>b<!y>c" with "<!", ">", count 2 and
// withEnd 1 gives "abc". With withEnd 0 the first round gives "a>b<!y>c". Always returns 0, and
// the cursor is put back afterwards.
int ZdcString::Remove(const char* start, const char* end, int count, int withEnd) {
    const int startLength = PatternLength(start);
    if (startLength == 0)
        return 0;
    const int endLength = PatternLength(end);
    const int cursor = m_cursor;
    const int times = std::max(count, 1);
    // Every round deletes at least the start text, so the loop ends with the text.
    for (int k = 0; k < times; ++k) {
        const int s = FindBytes(start, startLength, 0);
        if (s < 0)
            break;
        long long stop = s + static_cast<long long>(startLength);
        if (end != nullptr && endLength > 0) {
            const int e = FindBytes(end, endLength, stop);
            if (e < 0)
                break;
            stop = withEnd != 0 ? e + static_cast<long long>(endLength) : e;
        }
        EraseBytes(s, stop - s);
    }
    m_cursor = cursor;
    return 0;
}
