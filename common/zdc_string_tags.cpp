// ZdcString: the tag helpers that read and edit elements "<tag>value</tag>" inside the text.
#include "common/zdc_string.h"
#include "platform/numbers.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "<tag" has no closing '>', so it also matches start tags that carry attributes.
std::string OpenPattern(const char* tag) {
    return std::string("<") + tag;
}
std::string StartTag(const char* tag) {
    return std::string("<") + tag + ">";
}
std::string EndTag(const char* tag) {
    return std::string("</") + tag + ">";
}

int Size(const std::string& s) {
    return static_cast<int>(s.size());
}

// The element extractor's position: the content start of the previous extraction (-1 after a
// failed one), shared by every string. A call of Get (out, null) continues after it. The library
// is single-threaded by design.
long long g_extractorPosition = -1;

} // namespace

// Parses from pos to the end of the text. A missing buffer or a position outside the text gives 0.
long ZdcString::ReadNumberAt(long long pos) const {
    if (m_buffer == nullptr || pos < 0 || pos >= m_length)
        return 0;
    return varokin::ParseInt(std::string_view(m_buffer + pos, static_cast<size_t>(m_length - pos)));
}

// A start past the end clears the cursor. Otherwise FindFirstBytes moves the cursor to the hit or
// sets it to -1, and that is the cursor the Next calls continue from.
int ZdcString::SearchTagFrom(const std::string& open, long long from) {
    if (m_buffer == nullptr || from >= m_length) {
        m_cursor = -1;
        return -1;
    }
    return FindFirstBytes(open.data(), Size(open), from);
}

// Appends "<tag>n</tag>" at the end; for example, Add("id", 7) appends "<id>7</id>". A null tag
// does nothing.
void ZdcString::Add(const char* tag, int n) {
    if (tag == nullptr)
        return;
    const std::string element = StartTag(tag) + std::to_string(n) + EndTag(tag);
    InsertBytes(m_length, element.data(), Size(element));
}

void ZdcString::Add(const char* tag, const char* text) {
    if (tag == nullptr)
        return;
    const std::string element = StartTag(tag) + (text != nullptr ? text : "") + EndTag(tag);
    InsertBytes(m_length, element.data(), Size(element));
}

// Reads the number just past "<tag>", at pos + strlen(tag) + 2, which assumes a start tag without
// attributes. For example, "<id>42</id>" reads from offset 4. A missing tag gives 0. The cursor is
// left on the found tag, so Next moves on to the following one.
long ZdcString::Get(const char* tag, long& n) {
    n = 0;
    if (tag == nullptr)
        return n;
    const int pos = SearchTagFrom(OpenPattern(tag), 0);
    if (pos >= 0)
        n = ReadNumberAt(pos + static_cast<long long>(std::strlen(tag)) + 2);
    return n;
}

// The long value is truncated to short by the cast.
short ZdcString::Get(const char* tag, short& n) {
    long value = 0;
    Get(tag, value);
    n = static_cast<short>(value);
    return n;
}

// Searches from one past the cursor, so repeated calls visit each "<tag" in order. A miss sets the
// cursor to -1, so the call after that starts again from offset 0.
long ZdcString::Next(const char* tag, long& n) {
    n = 0;
    if (tag == nullptr)
        return n;
    const int pos = SearchTagFrom(OpenPattern(tag), std::max(m_cursor + 1LL, 0LL));
    if (pos >= 0)
        n = ReadNumberAt(pos + static_cast<long long>(std::strlen(tag)) + 2);
    return n;
}

short ZdcString::Next(const char* tag, short& n) {
    long value = 0;
    Next(tag, value);
    n = static_cast<short>(value);
    return n;
}

// Copies the bytes between "<tag>" and the next "</tag>" into out, at most max of them, then adds
// a terminator. out must therefore hold max + 1 bytes. out is emptied first, so every failure
// returns an empty string.
char* ZdcString::ValueAfterTag(const char* tag, long long from, char* out, int max) {
    if (out == nullptr)
        return nullptr;
    out[0] = 0;
    if (tag == nullptr)
        return out;
    const int pos = SearchTagFrom(OpenPattern(tag), from);
    if (pos < 0 || max <= 0)
        return out;
    const long long valueStart = pos + static_cast<long long>(std::strlen(tag)) + 2;
    const std::string close = EndTag(tag);
    const int end = FindBytes(close.data(), Size(close), valueStart);
    if (end < 0)
        return out;
    const long long n = std::min<long long>(end - valueStart, max);
    std::memcpy(out, m_buffer + valueStart, static_cast<size_t>(n));
    out[n] = 0;
    return out;
}

char* ZdcString::Get(const char* tag, char* out, int max) {
    return ValueAfterTag(tag, 0, out, max);
}

char* ZdcString::Next(const char* tag, char* out, int max) {
    return ValueAfterTag(tag, std::max(m_cursor + 1LL, 0LL), out, max);
}

// Unlike the char* form, this skips to the first '>' after "<tag", so "<a x=1>v</a>" gives "v".
// The cursor is read after the search so it stays on the found start tag. It is restored after
// SetContent unless out is this string, whose content was just replaced.
char* ZdcString::Next(const char* tag, ZdcString& out) {
    long long valueStart = -1;
    int end = -1;
    if (tag != nullptr) {
        const int pos = SearchTagFrom(OpenPattern(tag), std::max(m_cursor + 1LL, 0LL));
        const void* gt =
            pos < 0 ? nullptr
                    : std::memchr(m_buffer + pos, '>', static_cast<size_t>(m_length - pos));
        if (gt != nullptr) {
            valueStart = static_cast<const char*>(gt) - m_buffer + 1;
            const std::string close = EndTag(tag);
            end = FindBytes(close.data(), Size(close), valueStart);
        }
    }
    const int cursor = m_cursor;
    if (end < 0)
        out.SetContent(nullptr, 0);
    else
        out.SetContent(m_buffer + valueStart, end - valueStart);
    if (&out != this)
        m_cursor = cursor;
    return out;
}

// Extracts the content of the element named tag, balancing nested elements of the same name, and
// leaves the cursor on its end tag. For example, in "<a>1</a><a>2</a>", Get(out, "a") gives "1"
// with cursor 4 and content start 3. Get(out, nullptr) then reads the name "a" from cursor + 2,
// searches from 4, and gives "2".
char* ZdcString::Get(ZdcString& out, const char* tag) {
    long long& s_position = g_extractorPosition;
    std::string name;
    long long from = 0;
    if (tag != nullptr) {
        name = tag;
    } else {
        // The cursor stands on the end tag "</name>" of the previous extraction.
        if (m_buffer == nullptr || m_cursor < 1 || m_cursor + 2LL > m_length)
            return nullptr;
        const void* gt =
            std::memchr(m_buffer + m_cursor + 2, '>', static_cast<size_t>(m_length - m_cursor - 2));
        if (gt == nullptr)
            return nullptr;
        name.assign(static_cast<const char*>(m_buffer) + m_cursor + 2,
                    static_cast<const char*>(gt));
        // Continuing from one past the previous content start also reaches elements nested inside
        // that content.
        from = s_position + 1;
    }
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";

    const int pos = FindBytes(open.data(), Size(open), from);
    const void* gt = pos < 0 ? nullptr
                             : std::memchr(m_buffer + pos + open.size(), '>',
                                           static_cast<size_t>(m_length - pos - Size(open)));
    if (gt == nullptr) {
        s_position = -1;
        // Without this the next continuation would start again from the top of the text.
        m_cursor = -1;
        out.SetContent(nullptr, 0);
        return out;
    }
    const long long contentStart = static_cast<const char*>(gt) - m_buffer + 1;
    s_position = contentStart;

    // The end tag that balances the start tag: every further start tag of the same name inside
    // the span pushes the end one end tag further. The next start tag found beyond the current
    // end tag is kept for the next round instead of being searched for again, so deep nesting
    // of one name costs one pass over the text, not one pass per level.
    long long scan = contentStart;
    // For "<a><a>x</a></a>", need rises to 2 at the inner start tag. The first end tag drops it to
    // 1 and the second to 0, so the content is "<a>x</a>".
    long long need = 1;
    int end = -1;
    int nextOpen = FindBytes(open.data(), Size(open), scan);
    while (true) {
        end = FindBytes(close.data(), Size(close), scan);
        if (end < 0)
            break;
        if (nextOpen >= 0 && nextOpen < scan) // it overlapped the previous end tag: not counted
            nextOpen = FindBytes(open.data(), Size(open), scan);
        // Counts every start tag that ends before the current end tag, then leaves nextOpen on the
        // first one beyond it.
        for (; nextOpen >= 0 && nextOpen + Size(open) <= end;
             nextOpen = FindBytes(open.data(), Size(open), nextOpen + 1LL))
            ++need;
        if (--need <= 0)
            break;
        scan = end + static_cast<long long>(close.size());
    }
    if (end < 0) {
        out.SetContent(nullptr, 0);
        return out;
    }
    const long long length = end - contentStart;
    out.SetContent(m_buffer + contentStart, length);
    m_cursor = end;
    return out;
}

// With useTag 0 the tag is ignored and the previous extraction is continued.
char* ZdcString::Get(const char* tag, ZdcString& out, int useTag) {
    return Get(out, useTag != 0 ? tag : nullptr);
}

// Same as Get(out, tag): a non-null tag always starts from the top of the text.
char* ZdcString::GetNext(const char* tag, ZdcString& out) {
    return Get(out, tag);
}

// Walks the elements named tag and stops at the first whose content contains pat; an empty pat
// accepts the first. Returns out's length, so a match with empty content also returns 0, the same
// as no match.
int ZdcString::GetIncluded(const char* tag, const char* pat, ZdcString& out) {
    const std::string pattern(pat != nullptr ? pat : "");
    ZdcString value;
    // Each extraction starts after the previous one's content start, so the walk ends.
    for (char* found = Get(value, tag); found != nullptr && g_extractorPosition >= 0;
         found = Get(value, nullptr)) {
        if (pattern.empty() || value.FindBytes(pattern.data(), Size(pattern), 0) >= 0) {
            out = value;
            return out.Length();
        }
    }
    out.SetContent(nullptr, 0);
    return 0;
}

// Removes the first exact "<tag>" through the first "</tag>" after it, without nesting, and hands
// back the content. The content is copied to a std::string before EraseBytes shifts the text. For
// example, "a<k>v</k>b" gives out "v", leaves "ab", and sets m_tokenEnd to 1. On failure
// m_tokenEnd is -1.
char* ZdcString::Extract(const char* tag, ZdcString& out) {
    std::string value;
    int start = -1;
    if (tag != nullptr) {
        const std::string open = StartTag(tag);
        const std::string close = EndTag(tag);
        start = FindBytes(open.data(), Size(open), 0);
        const int end =
            start < 0 ? -1 : FindBytes(close.data(), Size(close), start + 0LL + Size(open));
        if (end < 0) {
            start = -1;
        } else {
            value.assign(m_buffer + start + open.size(), m_buffer + end);
            EraseBytes(start, end + static_cast<long long>(close.size()) - start);
        }
    }
    out.SetContent(value.data(), static_cast<long long>(value.size()));
    m_tokenEnd = start;
    return out;
}

// Replaces the content of the first "<tag>...</tag>". For example, "<n>1</n>" updated with "22"
// becomes "<n>22</n>". Returns 1, or 0 when either tag is missing.
int ZdcString::Update(const char* tag, const char* value) {
    if (tag == nullptr)
        return 0;
    const std::string open = StartTag(tag);
    const std::string close = EndTag(tag);
    const int start = FindBytes(open.data(), Size(open), 0);
    const long long valueStart = start + static_cast<long long>(open.size());
    const int end = start < 0 ? -1 : FindBytes(close.data(), Size(close), valueStart);
    if (end < 0)
        return 0;
    const std::string replacement(value != nullptr ? value : "");
    EraseBytes(valueStart, end - valueStart);
    InsertBytes(valueStart, replacement.data(), static_cast<long long>(replacement.size()));
    return 1;
}

int ZdcString::GetItem(ZdcString& name, ZdcString& value) {
    // -1 and any other negative cursor both start the search at 0.
    const long long from = m_cursor == -1 ? 0 : std::max(m_cursor, 0);
    const int lt = FindBytes("<", 1, from);
    const int gt = lt < 0 ? -1 : FindBytes(">", 1, lt + 1LL);
    if (gt < 0) {
        name.SetContent(nullptr, 0);
        value.SetContent(nullptr, 0);
        return -1;
    }
    // The tag text is "name" or "name key=value"; a key starting with LEN gives the value's length,
    // so that such a value may contain its own end tag text.
    const std::string_view tagText(m_buffer + lt + 1, static_cast<size_t>(gt - lt - 1));
    std::string itemName(tagText);
    long long declaredLength = 0;
    const size_t blank = tagText.find(' ');
    if (blank != std::string_view::npos) {
        itemName.assign(tagText.substr(0, blank));
        std::string_view rest = tagText.substr(blank + 1);
        while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == ','))
            rest.remove_prefix(1);
        const size_t equals = rest.find('=');
        const std::string_view key = rest.substr(0, equals);
        const std::string_view keyValue =
            equals == std::string_view::npos ? std::string_view() : rest.substr(equals + 1);
        // Only the first key after the name is examined, and only its leading digits count, capped
        // at INT_MAX. For example, "<b LEN=4>a</b></b>" gives name "b", value start 9, and an
        // end-tag search from 13, so the value is "a</b" and the cursor lands at 17.
        if (key.substr(0, 3) == "LEN" || key.substr(0, 3) == "len") {
            for (size_t i = 0; i < keyValue.size() && keyValue[i] >= '0' && keyValue[i] <= '9'; ++i)
                declaredLength =
                    std::min<long long>(declaredLength * 10 + (keyValue[i] - '0'), INT_MAX);
        }
    }
    const long long valueStart = gt + 1LL;
    const std::string close = "</" + itemName + ">";
    const int end = FindBytes(close.data(), Size(close), valueStart + declaredLength);
    if (end < 0) {
        name.SetContent(nullptr, 0);
        value.SetContent(nullptr, 0);
        return -1;
    }
    // name and value may be this string, so the value is copied and the cursor computed before
    // either SetContent.
    const std::string itemValue(m_buffer + valueStart,
                                static_cast<size_t>(std::max<long long>(end - valueStart, 0)));
    const int cursor = end + Size(close);
    name.SetContent(itemName.data(), Size(itemName));
    value.SetContent(itemValue.data(), Size(itemValue));
    m_cursor = cursor;
    return 0;
}

// Removes start tags in three forms: "<tag " and "<tag\n" up to the next '>', and the exact
// "<tag>". Mode 1 also deletes the first "</tag>" in the text for each start tag removed. For
// example, "<p class=x>hi</p>" in mode 1 becomes "hi" and returns 1. Returns the number of start
// tags removed.
int ZdcString::RemoveLable(const char* tag, int mode) {
    if (tag == nullptr)
        return 0;
    const std::string close = EndTag(tag);
    const std::string forms[3] = {OpenPattern(tag) + " ", StartTag(tag), OpenPattern(tag) + "\n"};
    int removed = 0;
    for (int form = 0; form < 3; ++form) {
        const std::string& open = forms[form];
        // Every round deletes at least the start tag, so each loop ends.
        while (true) {
            const int start = FindBytes(open.data(), Size(open), 0);
            if (start < 0)
                break;
            long long stop = start + static_cast<long long>(open.size());
            if (form != 1) {
                // The search for '>' starts at the pattern's last byte, the blank or the newline.
                const int gt = FindBytes(">", 1, start + 0LL + Size(open) - 1);
                if (gt < 0)
                    break;
                stop = gt + 1LL;
            }
            EraseBytes(start, stop - start);
            ++removed;
            if (mode == 1) {
                const int end = FindBytes(close.data(), Size(close), 0);
                if (end >= 0)
                    EraseBytes(end, Size(close));
            }
        }
    }
    return removed;
}

// For each of the first `to` occurrences of pat, finds the enclosing element: the nearest "<tag"
// at or before the hit that is followed by ' ' or '>', then the first "</tag>" after the hit.
// Occurrences from `from` on are erased with their element. Every occurrence uses up one round,
// even one with no element. Returns the position of the last found element's start-tag '>' as it
// was before any erasing, or -1.
int ZdcString::RemoveIncluded(const char* tag, const char* pat, int from, int to) {
    if (tag == nullptr || pat == nullptr || *pat == 0)
        return -1;
    const std::string open = OpenPattern(tag);
    const std::string close = EndTag(tag);
    const int patLength = static_cast<int>(std::min<size_t>(std::strlen(pat), INT_MAX));
    int result = -1;
    long long searchFrom = 0;
    for (int k = 1; k <= to; ++k) {
        const int hit = FindBytes(pat, patLength, searchFrom);
        if (hit < 0)
            break;
        // The enclosing element: back to a "<tag" followed by a blank or ">", then on to "</tag>".
        int start = FindBytesBackward(open.data(), Size(open), hit);
        while (start >= 0) {
            const char next = GetAt(start + Size(open));
            if (next == ' ' || next == '>')
                break;
            start = FindBytesBackward(open.data(), Size(open), start - 1LL);
        }
        const int gt = start < 0 ? -1 : FindBytes(">", 1, start);
        const int end = gt < 0 ? -1 : FindBytes(close.data(), Size(close), hit);
        if (end < 0) {
            searchFrom = hit + static_cast<long long>(patLength);
            continue;
        }
        result = gt;
        if (k >= from) {
            EraseBytes(start, end + static_cast<long long>(close.size()) - start);
            // The erased element's old start now holds the following text, so the search resumes
            // there. For example, "<i>x</i><i>x</i>" with from 2 and to 2 erases only the second
            // element and returns 10.
            searchFrom = start;
        } else {
            searchFrom = hit + static_cast<long long>(patLength);
        }
    }
    return result;
}
