// ZdcString: memory, construction, access, editing, substrings, trimming and comparison.
#include "common/zdc_string.h"

#include "common/memory_hint.h"
#include "common/text_conversions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Lengths stay in int, as the interface counts them; a longer text is a caller bug that no
// caller can handle, so it ends the process rather than overflow a buffer.
constexpr long long kMaxLength = INT_MAX - 64;
// Bytes added to the first allocation of a buffer, so that short appends need no new buffer.
constexpr long long kSpareBytes = 16;

// Aborts the process; it never returns, so every size check made before a write can rely on it.
[[noreturn]] void OutOfMemory() {
    std::fputs("tavicore: string too long or out of memory\n", stderr);
    std::abort();
}

// One static zero byte, handed out for any string without a buffer. Callers must not write into
// it.
char* EmptyText() {
    static char empty[1] = {0};
    return empty;
}

// Writes the low 32 bits of v, least significant byte first: 0x01020304 becomes 04 03 02 01.
void PutLittleEndian32(char* out, long v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// n > 0 is taken as the byte count; n <= 0 means zero-terminated, so strlen is used. Null bytes
// count as 0.
long long CountOf(const char* bytes, int n) {
    if (bytes == nullptr)
        return 0;
    return n > 0 ? n : static_cast<long long>(std::strlen(bytes));
}

} // namespace

// ---- memory ----

bool ZdcString::IsOwnBytes(const char* p) const {
    if (m_buffer == nullptr || p == nullptr)
        return false;
    // std::less_equal gives a total order even between unrelated pointers. The range also includes
    // the terminator slot at m_buffer + m_capacity.
    const std::less_equal<const char*> le;
    return le(m_buffer, p) && le(p, m_buffer + m_capacity);
}

// Returns to the bufferless state; the cursor is not touched.
void ZdcString::ReleaseBuffer() {
    std::free(m_buffer);
    m_buffer = nullptr;
    m_length = 0;
    m_capacity = 0;
}

// needed excludes the terminator, so the allocation is capacity + 1. A fresh buffer needing 10
// bytes gets capacity 26; capacity 40 needing 50 grows to 80.
void ZdcString::Reserve(long long needed) {
    if (needed > kMaxLength || needed < 0)
        OutOfMemory();
    if (m_buffer != nullptr && needed <= m_capacity)
        return;
    // Geometric growth: a text built from n appends costs O(n) copies in all.
    long long capacity =
        m_buffer == nullptr ? needed + kSpareBytes : std::max(needed, 2LL * m_capacity);
    capacity = std::min(capacity, kMaxLength);
    char* grown = static_cast<char*>(std::realloc(m_buffer, static_cast<size_t>(capacity) + 1));
    if (grown == nullptr)
        OutOfMemory();
    // realloc of null gives uninitialised bytes; zeroing the first one makes the buffer a valid
    // empty text.
    if (m_buffer == nullptr)
        grown[0] = 0;
    tavicore::AdviseHugePages(grown, static_cast<size_t>(capacity) + 1);
    m_buffer = grown;
    m_capacity = static_cast<int>(capacity);
}

void ZdcString::ReplaceBytes(const char* bytes, long long n, bool keepBuffer) {
    // keepBuffer decides whether empty input leaves an allocated "" or no buffer at all. Compare
    // and operator== treat those two states differently.
    if (n <= 0 || bytes == nullptr) {
        if (keepBuffer) {
            Reserve(0);
            m_length = 0;
            m_buffer[0] = 0;
        } else {
            ReleaseBuffer();
        }
        return;
    }
    // The source lies inside this string's buffer, which may be freed below, so it is copied out
    // first.
    if (IsOwnBytes(bytes)) {
        const std::string copy(bytes, static_cast<size_t>(n));
        ReplaceBytes(copy.data(), n, keepBuffer);
        return;
    }
    // When the content fits, the existing buffer is reused without being shrunk.
    if (m_buffer == nullptr || n > m_capacity) {
        // A fresh buffer of the exact size: replaced contents rarely grow afterwards.
        std::free(m_buffer);
        m_buffer = nullptr;
        m_capacity = 0;
        m_length = 0;
    }
    Reserve(n);
    std::memcpy(m_buffer, bytes, static_cast<size_t>(n));
    m_length = static_cast<int>(n);
    m_buffer[m_length] = 0;
}

void ZdcString::SetContent(const char* bytes, long long n) {
    ReplaceBytes(bytes, n, false);
    // A cursor of -1 marks "no position" for operator=(char).
    m_cursor = -1;
}

void ZdcString::InsertBytes(long long pos, const char* bytes, long long n) {
    if (n <= 0 || bytes == nullptr)
        return;
    // A source inside the buffer would move if Reserve calls realloc, so it is copied first; this
    // is what lets s += s work.
    if (IsOwnBytes(bytes)) {
        const std::string copy(bytes, static_cast<size_t>(n));
        InsertBytes(pos, copy.data(), n);
        return;
    }
    // Example: "abcd" with "XY" inserted at 1. The tail "bcd" moves to offset 3, giving "aXYbcd"
    // with length 6.
    pos = std::clamp<long long>(pos, 0, m_length);
    Reserve(m_length + n);
    std::memmove(m_buffer + pos + n, m_buffer + pos, static_cast<size_t>(m_length - pos));
    std::memcpy(m_buffer + pos, bytes, static_cast<size_t>(n));
    m_length += static_cast<int>(n);
    m_buffer[m_length] = 0;
}

void ZdcString::EraseBytes(long long pos, long long n) {
    if (m_buffer == nullptr || pos < 0 || pos >= m_length || n <= 0)
        return;
    // n is clamped to the tail: "abcdef" with pos 4 and n 10 erases 2 bytes, leaving "abcd".
    n = std::min<long long>(n, m_length - pos);
    std::memmove(m_buffer + pos, m_buffer + pos + n, static_cast<size_t>(m_length - pos - n));
    m_length -= static_cast<int>(n);
    m_buffer[m_length] = 0;
}

// ---- construction and assignment ----

ZdcString::ZdcString() = default;

ZdcString::ZdcString(const char* text) {
    SetContent(text, CountOf(text, 0));
}

ZdcString::ZdcString(const char* bytes, int n) {
    SetContent(bytes, CountOf(bytes, n));
}

ZdcString::ZdcString(const ZdcString& other) {
    // Passing keepBuffer from the source keeps the distinction between a bufferless string and a
    // "" with a buffer.
    ReplaceBytes(other.m_buffer, other.m_length, other.m_buffer != nullptr);
}

// Only the byte buffer changes hands; each object keeps its own wide-text buffer.
ZdcString::ZdcString(ZdcString&& other) noexcept
    : m_length(other.m_length), m_capacity(other.m_capacity), m_buffer(other.m_buffer) {
    other.m_buffer = nullptr;
    other.m_length = 0;
    other.m_capacity = 0;
}

ZdcString::ZdcString(char c) {
    // A 0 character yields a bufferless string.
    if (c != 0)
        SetContent(&c, 1);
}

ZdcString::ZdcString(const unsigned short* wide) {
    *this = wide;
}

ZdcString::~ZdcString() {
    // The byte buffer comes from realloc, so it is released with free; the wide buffer comes from
    // new[] in OutTCHAR.
    std::free(m_buffer);
    delete[] m_wide;
}

ZdcString& ZdcString::operator=(const char* text) {
    SetContent(text, CountOf(text, 0));
    return *this;
}

ZdcString& ZdcString::operator=(const ZdcString& other) {
    // Self-assignment skips the copy but still resets the cursor.
    if (this != &other)
        ReplaceBytes(other.m_buffer, other.m_length, other.m_buffer != nullptr);
    m_cursor = -1;
    return *this;
}

ZdcString& ZdcString::operator=(ZdcString&& other) noexcept {
    if (this != &other) {
        // The string's own buffer is released before it takes over the other's.
        std::free(m_buffer);
        m_buffer = other.m_buffer;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_buffer = nullptr;
        other.m_length = 0;
        other.m_capacity = 0;
    }
    m_cursor = -1;
    return *this;
}

ZdcString& ZdcString::operator=(const unsigned short* wide) {
    const std::string utf8 = varokin::text::WideToUtf8(varokin::text::WideView(wide));
    SetContent(utf8.data(), static_cast<long long>(utf8.size()));
    return *this;
}

// Stores 4 raw bytes, not decimal text: 258 becomes 02 01 00 00. operator==(long) reads them back.
ZdcString& ZdcString::operator=(long v) {
    char bytes[4];
    PutLittleEndian32(bytes, v);
    SetContent(bytes, 4);
    return *this;
}

ZdcString& ZdcString::operator=(int v) {
    return *this = static_cast<long>(v);
}

ZdcString& ZdcString::operator=(short v) {
    const auto u = static_cast<std::uint16_t>(v);
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    SetContent(bytes, 2);
    return *this;
}

ZdcString& ZdcString::operator=(char c) {
    // With the cursor inside the text, only that one byte is overwritten. Otherwise the whole
    // content becomes c, and c = 0 gives a 1-byte content holding a 0 byte.
    if (m_cursor >= 0 && m_cursor < m_length) {
        m_buffer[m_cursor] = c;
        return *this;
    }
    SetContent(&c, 1);
    return *this;
}

void ZdcString::Assign(const void* bytes, int n) {
    const char* p = static_cast<const char*>(bytes);
    SetContent(p, CountOf(p, n));
}

// Takes over bytes, which must come from the malloc family because they are passed to realloc and
// later to free. Capacity equals length afterwards, so the next append reallocates.
void ZdcString::Points(char* bytes, int n) {
    m_cursor = -1;
    if (bytes == nullptr) {
        ReleaseBuffer();
        return;
    }
    const long long length = CountOf(bytes, n);
    if (length > kMaxLength)
        OutOfMemory();
    // Room for the terminating 0 that every buffer carries; usually grows in place.
    char* adopted = static_cast<char*>(std::realloc(bytes, static_cast<size_t>(length) + 1));
    if (adopted == nullptr)
        OutOfMemory();
    std::free(m_buffer);
    m_buffer = adopted;
    m_length = static_cast<int>(length);
    m_capacity = m_length;
    m_buffer[m_length] = 0;
}

// n = 0 releases the buffer. A text longer than n is left as it is. Otherwise the content is
// replaced by n zero bytes: length 3 with Free(8) gives length 8, all zero.
void ZdcString::Free(unsigned n) {
    m_cursor = -1;
    if (n == 0) {
        ReleaseBuffer();
        return;
    }
    if (static_cast<unsigned>(m_length) > n)
        return;
    ReleaseBuffer();
    Reserve(n);
    std::memset(m_buffer, 0, static_cast<size_t>(n) + 1);
    m_length = static_cast<int>(n);
}

void ZdcString::FillCharacters(char c, int n) {
    n = std::max(n, 0);
    // Leaves an allocated "" first, so n = 0 ends as an empty text with a buffer rather than a
    // bufferless string.
    ReplaceBytes(nullptr, 0, true);
    Reserve(n);
    std::memset(m_buffer, c, static_cast<size_t>(n));
    m_length = n;
    m_buffer[n] = 0;
    m_cursor = -1;
}

void ZdcString::Space(int n) {
    FillCharacters(' ', n);
}

void ZdcString::Empty(int n) {
    FillCharacters(0, n);
}

// ---- access ----

ZdcString::operator char*() const {
    // Never returns null.
    return m_buffer != nullptr ? m_buffer : EmptyText();
}

char* ZdcString::operator()() const {
    return static_cast<char*>(*this);
}

// The conversion stops at the first zero byte, since the string_view is built from the bare
// pointer. The returned array belongs to the string and is replaced by the next call.
unsigned short* ZdcString::OutTCHAR() {
    static unsigned short emptyWide[1] = {0};
    if (m_buffer == nullptr || m_length == 0)
        return emptyWide;
    const std::u16string wide = varokin::text::Utf8ToWide(std::string_view(m_buffer));
    delete[] m_wide;
    m_wide = new unsigned short[wide.size() + 1];
    varokin::text::CopyWide(wide, m_wide);
    return m_wide;
}

// Length up to the first embedded 0 byte, bounded by m_length; after Empty(5) it returns 0.
int ZdcString::TextLength() const {
    if (m_buffer == nullptr)
        return 0;
    const void* zero = std::memchr(m_buffer, 0, static_cast<size_t>(m_length));
    return zero == nullptr ? m_length : static_cast<int>(static_cast<const char*>(zero) - m_buffer);
}

char ZdcString::GetAt(int i) const {
    return i >= 0 && i < m_length ? m_buffer[i] : 0;
}

void ZdcString::SetAt(int i, char c) {
    if (i >= 0 && i < m_length)
        m_buffer[i] = c;
}

// ---- appending, inserting, deleting ----

ZdcString& ZdcString::operator+=(const char* text) {
    Append(text, 0);
    return *this;
}

// Appends to this string itself and returns it; no new string is made.
ZdcString& ZdcString::operator+(const char* text) {
    return *this += text;
}

ZdcString& ZdcString::operator+=(const ZdcString& other) {
    InsertBytes(m_length, other.m_buffer, other.m_length);
    return *this;
}

ZdcString& ZdcString::operator+=(char c) {
    InsertBytes(m_length, &c, 1);
    return *this;
}

ZdcString& ZdcString::operator+=(const unsigned short* wide) {
    const std::string utf8 = varokin::text::WideToUtf8(varokin::text::WideView(wide));
    InsertBytes(m_length, utf8.data(), static_cast<long long>(utf8.size()));
    return *this;
}

void ZdcString::Append(const char* bytes, int n) {
    InsertBytes(m_length, bytes, CountOf(bytes, n));
}

void ZdcString::Append(long v) {
    char bytes[4];
    PutLittleEndian32(bytes, v);
    InsertBytes(m_length, bytes, 4);
}

void ZdcString::Append(int v) {
    Append(static_cast<long>(v));
}

void ZdcString::Append(short v) {
    const auto u = static_cast<std::uint16_t>(v);
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    InsertBytes(m_length, bytes, 2);
}

void ZdcString::Insert(unsigned pos, const char* bytes, int n) {
    // A pos past the end appends the bytes.
    InsertBytes(std::min<long long>(pos, m_length), bytes, CountOf(bytes, n));
}

void ZdcString::Insert(unsigned pos, const ZdcString& other) {
    InsertBytes(std::min<long long>(pos, m_length), other.m_buffer, other.m_length);
}

void ZdcString::Insert(unsigned pos, char c) {
    InsertBytes(std::min<long long>(pos, m_length), &c, 1);
}

void ZdcString::Insert(unsigned pos, long v) {
    char bytes[4];
    PutLittleEndian32(bytes, v);
    InsertBytes(std::min<long long>(pos, m_length), bytes, 4);
}

void ZdcString::Insert(unsigned pos, int v) {
    Insert(pos, static_cast<long>(v));
}

void ZdcString::Delete(unsigned pos, unsigned n) {
    if (n == 0 || m_length == 0 || pos >= static_cast<unsigned>(m_length))
        return;
    // EraseBytes clamps n, so Delete(2, 100) on "abcdef" leaves "ab".
    EraseBytes(pos, n);
}

int ZdcString::Delete(const char* text) {
    if (text == nullptr || *text == 0)
        return 0;
    const int m = static_cast<int>(std::min<size_t>(std::strlen(text), INT_MAX));
    // Removes the match that FindBytes reports from offset 0, and returns 1 only when one was
    // removed.
    const int pos = FindBytes(text, m, 0);
    if (pos < 0)
        return 0;
    EraseBytes(pos, m);
    return 1;
}

// ---- substrings ----

ZdcString& ZdcString::SubString(unsigned start, unsigned n) const {
    // One result shared by SubString, Left and Right (and by every string): callers copy it
    // before the next call. Safe because the library runs on one thread.
    static ZdcString result;
    const long long length = m_length;
    if (n == 0 || n > length || static_cast<long long>(start) + n > length)
        result.SetContent(nullptr, 0);
    else
        result.SetContent(m_buffer + start, n);
    return result;
}

ZdcString& ZdcString::Left(unsigned n) const {
    // n is clamped to the length, so Left(10) on "abc" gives "abc".
    return SubString(0, std::min<unsigned>(n, static_cast<unsigned>(m_length)));
}

ZdcString& ZdcString::Right(unsigned n) const {
    // Unlike Left, n above the length gives an empty result. "abcde".Right(2) starts at 3 and
    // gives "de".
    if (n > static_cast<unsigned>(m_length))
        return SubString(0, 0);
    return SubString(static_cast<unsigned>(m_length) - n, n);
}

ZdcString ZdcString::Mid(int start) const {
    // A negative start counts as 0; the copy runs to the end of the text.
    start = std::max(start, 0);
    if (start >= m_length)
        return ZdcString();
    return ZdcString(m_buffer + start, m_length - start);
}

ZdcString ZdcString::Mid(int start, int n) const {
    if (n <= 0 || start < 0)
        return ZdcString();
    // An out-of-range n gives an empty result, since SubString does not clamp. The shared result
    // is copied into a new string.
    return ZdcString(SubString(static_cast<unsigned>(start), static_cast<unsigned>(n)));
}

// ---- trimming and case ----

namespace {
// 0 is included, so Trim also strips trailing zero padding such as that left by Empty.
bool IsTrimmedAtEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0;
}
bool IsTrimmedAtStart(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

void ZdcString::Trim() {
    if (m_buffer == nullptr)
        return;
    int n = m_length;
    while (n > 0 && IsTrimmedAtEnd(m_buffer[n - 1]))
        --n;
    // An all-blank string becomes bufferless, not an empty buffer.
    if (n == 0) {
        ReleaseBuffer();
        return;
    }
    m_length = n;
    m_buffer[n] = 0;
}

void ZdcString::LTrim() {
    if (m_buffer == nullptr)
        return;
    int k = 0;
    while (k < m_length && IsTrimmedAtStart(m_buffer[k]))
        ++k;
    // k = 0 makes this a no-op. An all-blank text stays with its buffer at length 0.
    EraseBytes(0, k);
}

void ZdcString::AllTrim() {
    if (m_buffer == nullptr)
        return;
    // Trim runs first, so an all-blank string is already bufferless before LTrim sees it.
    Trim();
    LTrim();
}

// ASCII letters only; bytes after embedded zeros are converted too.
void ZdcString::Lower() {
    for (int i = 0; i < m_length; ++i)
        if (m_buffer[i] >= 'A' && m_buffer[i] <= 'Z')
            m_buffer[i] = static_cast<char>(m_buffer[i] - 'A' + 'a');
}

void ZdcString::Upper() {
    for (int i = 0; i < m_length; ++i)
        if (m_buffer[i] >= 'a' && m_buffer[i] <= 'z')
            m_buffer[i] = static_cast<char>(m_buffer[i] - 'a' + 'A');
}

char* ZdcString::ToLowerChar() {
    Lower();
    return *this;
}

char* ZdcString::ToUpperChar() {
    Upper();
    return *this;
}

void ZdcString::Replace(char a, char b) {
    // Only bytes before the first zero byte are replaced, unlike Lower and Upper, which cover the
    // whole length.
    const int n = TextLength();
    for (int i = 0; i < n; ++i)
        if (m_buffer[i] == a)
            m_buffer[i] = b;
}

// Reverses only the text before the first zero byte; ReverseAll reverses every byte.
void ZdcString::MakeReverse() {
    if (m_buffer != nullptr)
        std::reverse(m_buffer, m_buffer + TextLength());
}

void ZdcString::ReverseAll() {
    if (m_buffer != nullptr)
        std::reverse(m_buffer, m_buffer + m_length);
}

// An empty string and a lone sign both return true; "-12" is true, "1a" is false.
bool ZdcString::IsDigit() const {
    int i = 0;
    if (m_length > 0 && (m_buffer[0] == '+' || m_buffer[0] == '-'))
        i = 1;
    for (; i < m_length; ++i)
        if (m_buffer[i] < '0' || m_buffer[i] > '9')
            return false;
    return true;
}

// ---- comparison ----

int ZdcString::Compare(const ZdcString& other) const {
    // A bufferless string sorts before any buffered one, including "".
    if (m_buffer == nullptr || other.m_buffer == nullptr) {
        if (m_buffer == other.m_buffer)
            return 0;
        return m_buffer == nullptr ? -1 : 1;
    }
    const int common = std::min(m_length, other.m_length);
    const int c = std::memcmp(m_buffer, other.m_buffer, static_cast<size_t>(common));
    if (c != 0)
        return c < 0 ? -1 : 1;
    if (m_length == other.m_length)
        return 0;
    // When the common prefix is equal, the shorter string comes first: "ab" < "abc".
    return m_length < other.m_length ? -1 : 1;
}

int ZdcString::Compare(const char* text) const {
    // A null text becomes a bufferless temporary.
    return Compare(ZdcString(text));
}

int ZdcString::operator==(const ZdcString& other) const {
    // A bufferless string equals only another bufferless string, not a "" that has a buffer.
    if (m_buffer == nullptr || other.m_buffer == nullptr)
        return m_buffer == nullptr && other.m_buffer == nullptr ? 1 : 0;
    return m_length == other.m_length &&
                   std::memcmp(m_buffer, other.m_buffer, static_cast<size_t>(m_length)) == 0
               ? 1
               : 0;
}

int ZdcString::operator!=(const ZdcString& other) const {
    // -1 when either side has no buffer, otherwise Compare's value, so 0 means equal.
    if (m_buffer == nullptr || other.m_buffer == nullptr)
        return -1;
    return Compare(other);
}

int ZdcString::operator==(const char* text) const {
    if (m_buffer == nullptr || text == nullptr)
        return 0;
    // strcmp compares only up to the first zero byte on either side.
    return std::strcmp(m_buffer, text) == 0 ? 1 : 0;
}

int ZdcString::operator!=(const char* text) const {
    if (m_buffer == nullptr || text == nullptr)
        return -1;
    return std::strcmp(m_buffer, text) != 0 ? 1 : 0;
}

int ZdcString::operator==(long v) const {
    // Only a 4-byte content, as written by operator=(long), can match. It is read as a signed
    // 32-bit value, so FF FF FF FF equals -1.
    if (m_length != 4)
        return 0;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_buffer[i])) << (8 * i);
    return static_cast<long>(static_cast<std::int32_t>(u)) == v ? 1 : 0;
}
