// ZdcString: the library's 8-bit string. It holds bytes, not characters of a known code page
// (text from wide strings is stored as UTF-8, text from files as the file's bytes) and doubles as
// a byte buffer for small binary records.
//
// Beside editing it keeps a search state (cursor = position of the last match, the remembered
// pattern, token end = end of the last token handed out) for walking a text match by match and
// token by token; tag helpers that read and edit small elements "<tag>value</tag>"; and
// whole-file read and write.
//
// Conventions: positions and lengths are byte counts from 0. Where an argument n is a byte count,
// n = 0 means "up to the terminating 0 of the argument". A string either has no buffer (never
// held anything, or released) or a buffer whose byte after the content is 0; the two empty
// states differ only in comparisons with text (see operator==). Accessors that hand out the
// content as text return "" (never null) when there is no buffer. No operation reads or writes
// outside its buffers for any argument.
//
// Single-threaded by design: SubString / Left / Right return one shared static result, and the
// element extractor Get (out, tag) keeps one shared static position. The remembered pattern is a
// copy of the caller's, so a walk may go on after the caller's pattern text is gone (and FindLast
// needs no static of its own for its reversed pattern).
#pragma once

#include "common/tavicore_export.h"

#include <cstdarg>
#include <iosfwd>
#include <string>

class TAVICORE_EXPORT ZdcString {
public:
    // ---- construction, assignment, content access ----

    // Empty, no buffer; cursor and token end -1.
    ZdcString();
    // Copy of the text; null or "" gives an empty string without buffer.
    ZdcString(const char* text);
    // Copy of n bytes (n <= 0: up to the 0); null gives an empty string.
    ZdcString(const char* bytes, int n);
    // Copy of all bytes (binary safe); the search state is not copied.
    ZdcString(const ZdcString& other);
    // Takes over the other's content; the other is left empty without buffer.
    ZdcString(ZdcString&& other) noexcept;
    // One-byte string; c = 0 gives an empty string.
    ZdcString(char c);
    // The wide (UTF-16) text as UTF-8; null or "" gives an empty string.
    ZdcString(const unsigned short* wide);
    // Frees the buffer and the wide cache.
    ~ZdcString();

    // Replaces the content with the text (null or "": no buffer); cursor -1.
    ZdcString& operator=(const char* text);
    // Replaces the content with a copy of the other's bytes (self-assignment is safe); cursor -1.
    ZdcString& operator=(const ZdcString& other);
    // Takes over the other's content; cursor -1.
    ZdcString& operator=(ZdcString&& other) noexcept;
    // Replaces the content with the UTF-8 form of the wide text; null or "" empties; cursor -1.
    ZdcString& operator=(const unsigned short* wide);
    // Replaces the content with the 4 raw bytes of the low 32 bits of v, little-endian; cursor -1.
    ZdcString& operator=(long v);
    // Same as operator=(long) for an int.
    ZdcString& operator=(int v);
    // Replaces the content with the 2 raw bytes of v, little-endian; cursor -1.
    ZdcString& operator=(short v);
    // Cursor inside the content: the byte at the cursor becomes c (so s[i] = c writes byte i);
    // otherwise the content becomes the single byte c and the cursor -1.
    ZdcString& operator=(char c);
    // Replaces the content with n bytes (n <= 0: up to the 0; null empties); cursor -1.
    void Assign(const void* bytes, int n);
    // Adopts bytes (allocated with std::malloc; n <= 0: up to its 0) as the content without
    // copying its bytes; the old buffer is freed and the string frees the new one. Null empties.
    void Points(char* bytes, int n);
    // n = 0: releases the buffer. n > 0: when length > n nothing changes, otherwise the content
    // becomes n zero bytes. Always resets the cursor to -1.
    void Free(unsigned n = 0);
    // Content = n copies of c (n < 0 counts as 0); always leaves a buffer; cursor -1.
    void FillCharacters(char c, int n);
    // FillCharacters (' ', n).
    void Space(int n);
    // FillCharacters (0, n): length n; Empty (0) leaves an empty string with a buffer.
    void Empty(int n = 0);

    // The buffer, or "" when there is none. Valid until the next change of the content.
    operator char*() const;
    // Same as operator char*.
    char* operator()() const;
    // The content (up to its first 0 byte) decoded from UTF-8 to UTF-16 into the wide cache;
    // a static empty wide string when empty. Valid until the next OutTCHAR or destruction.
    unsigned short* OutTCHAR();
    // Number of content bytes.
    int Length() const { return m_length; }
    // Same as Length.
    int BufLength() const { return m_length; }
    // Same as Length.
    operator int() const { return m_length; }
    // True when the length is 0.
    bool IsEmpty() const { return m_length == 0; }
    // Same as IsEmpty.
    bool operator!() const { return m_length == 0; }
    // Bytes before the first 0 byte (0 without buffer).
    int TextLength() const;
    // True when the string has a buffer (possibly of length 0).
    bool HasBuffer() const { return m_buffer != nullptr; }
    // Byte i; 0 outside 0..length-1.
    char GetAt(int i) const;
    // Writes byte i; nothing outside 0..length-1.
    void SetAt(int i, char c);

    // ---- appending, inserting, deleting ----

    // Appends the text (null: nothing).
    ZdcString& operator+=(const char* text);
    // Appends the text to this string and returns it (no new string is made).
    ZdcString& operator+(const char* text);
    // Appends all bytes of other (self-append is safe).
    ZdcString& operator+=(const ZdcString& other);
    // Appends one byte (also 0).
    ZdcString& operator+=(char c);
    // Appends the UTF-8 form of the wide text (null: nothing).
    ZdcString& operator+=(const unsigned short* wide);
    // Appends n bytes (n <= 0: up to the 0; null: nothing). Growth is geometric.
    void Append(const char* bytes, int n = 0);
    // Appends the 4 raw bytes of the low 32 bits of v, little-endian.
    void Append(long v);
    // Same as Append(long) for an int.
    void Append(int v);
    // Appends the 2 raw bytes of v, little-endian.
    void Append(short v);
    // Inserts n bytes (n <= 0: up to the 0) before pos; pos past the end appends.
    void Insert(unsigned pos, const char* bytes, int n = 0);
    // Inserts all bytes of other before pos.
    void Insert(unsigned pos, const ZdcString& other);
    // Inserts one byte before pos.
    void Insert(unsigned pos, char c);
    // Inserts the 4 raw bytes of the low 32 bits of v before pos.
    void Insert(unsigned pos, long v);
    // Same as Insert(pos, long) for an int.
    void Insert(unsigned pos, int v);
    // Removes min(n, length - pos) bytes at pos; nothing when n = 0, empty, or pos >= length.
    void Delete(unsigned pos, unsigned n);
    // Removes the first occurrence of text; 1, or 0 when it does not occur (or text is "").
    int Delete(const char* text);

    // The shared static result (see the file comment): the first min(n, length) bytes; "" for 0.
    ZdcString& Left(unsigned n) const;
    // The shared static result: the last n bytes; "" when n = 0 or n > length.
    ZdcString& Right(unsigned n) const;
    // The shared static result: n bytes at start; "" when n = 0, n > length or start + n > length.
    // Copy it before the next SubString / Left / Right call.
    ZdcString& SubString(unsigned start, unsigned n) const;
    // A new string: the bytes from start (negative: 0) to the end; "" when none remain.
    ZdcString Mid(int start) const;
    // A new string: SubString (start, n); "" when n <= 0 or start < 0.
    ZdcString Mid(int start, int n) const;

    // Removes trailing blanks, tabs, CR, LF and 0 bytes; releases the buffer when nothing remains.
    void Trim();
    // Same as Trim.
    void TrimRight() { Trim(); }
    // Removes leading blanks, tabs, CR and LF (the buffer is kept).
    void LTrim();
    // Same as LTrim.
    void TrimLeft() { LTrim(); }
    // Trim then LTrim; nothing without buffer.
    void AllTrim();
    // A-Z to a-z in place (other bytes unchanged).
    void Lower();
    // a-z to A-Z in place.
    void Upper();
    // Lower, then the buffer ("" without one).
    char* ToLowerChar();
    // Upper, then the buffer ("" without one).
    char* ToUpperChar();
    // Every byte a before the first 0 byte becomes b.
    void Replace(char a, char b);
    // Reverses the bytes before the first 0 byte.
    void MakeReverse();
    // True when empty, or an optional leading "+" / "-" followed only by 0-9 (a lone sign counts).
    bool IsDigit() const;

    // ---- comparison ----

    // -1, 0, 1: no buffer sorts first (two without are equal); else unsigned bytes over the
    // shorter length, then the shorter first.
    int Compare(const ZdcString& other) const;
    // Compare against a string made from text.
    int Compare(const char* text) const;
    // 1 when both have buffers, equal lengths and bytes, or neither has a buffer; else 0.
    int operator==(const ZdcString& other) const;
    // -1 when either side has no buffer; otherwise Compare (non-zero = different).
    int operator!=(const ZdcString& other) const;
    // Text equality up to the first 0 byte; 0 when this string has no buffer or text is null
    // (so a string emptied by assigning "" is not equal to "").
    int operator==(const char* text) const;
    // Negation of operator==(text); -1 when this string has no buffer or text is null.
    int operator!=(const char* text) const;
    // 1 when the length is 4 and the bytes, read as a little-endian 32-bit integer, equal v.
    int operator==(long v) const;
    // Same as operator==(long) for an int.
    int operator==(int v) const { return *this == static_cast<long>(v); }
    // Negation of operator==(long).
    int operator!=(long v) const { return !(*this == v); }
    // Negation of operator==(int).
    int operator!=(int v) const { return !(*this == static_cast<long>(v)); }

    // ---- searching (cursor, remembered pattern, token end) ----

    // First occurrence of pat at or after from, or -1. Empty pattern: 0, nothing changes. No
    // buffer or from > length: -1, nothing changes. Found: cursor = position, remembered pattern
    // = pat. Not found: cursor -1, no remembered pattern.
    int FindFirst(const ZdcString& pat, unsigned from = 0);
    // Same for a text pattern, except that from >= length already gives -1 unchanged.
    int FindFirst(const char* pat, unsigned from = 0);
    // Same for the one-byte pattern c from 0; c = 0 returns 0.
    int FindFirst(char c);
    // Next occurrence of the remembered pattern from cursor + 1; -1 (cursor -1) when none;
    // -1 when there is no buffer or no remembered pattern.
    int FindNext();
    // Starts a tokenizing walk: the first occurrence of pat as FindFirst; before = the bytes
    // before it; token end = position + pattern length. Not found: before = "", token end -1.
    int FindFirst(const ZdcString& pat, ZdcString& before);
    // Same for a text pattern.
    int FindFirst(const char* pat, ZdcString& before);
    // Same for a one-byte pattern.
    int FindFirst(char c, ZdcString& before);
    // The next token: bytes from token end to the next occurrence of the remembered pattern (its
    // position is returned) or to the end of the text (-1 returned). Token end then moves past
    // the token and the pattern. Token end -1 or past the end: -1 and token = "".
    int FindNext(ZdcString& token);
    // Backward walk: like FindFirst (pat, before) on the reversed text; after = the bytes after
    // the last occurrence; returns the position in reversed coordinates (length - end of the
    // last occurrence). -1 when empty or not found. The search state is in reversed coordinates.
    int FindLast(const ZdcString& pat, ZdcString& after);
    // The backward counterpart of FindNext (token) after FindLast: the preceding token.
    int FindPrev(ZdcString& token);
    // The cursor.
    int FoundPosition() const { return m_cursor; }
    // The token end.
    int FoundPos() const { return m_tokenEnd; }
    // Sets the cursor to i and returns the string (s[i] = c writes byte i through operator=(char)).
    ZdcString& operator[](int i);
    // Cursor = 0.
    void First();
    // The byte at the cursor, advancing the cursor; 0 without advancing outside the content.
    char operator++();
    // Same as the prefix form.
    char operator++(int);
    // True when cursor == length.
    bool Eof() const { return m_cursor == m_length; }
    // The last byte; 0 when empty.
    char End() const;
    // out = the bytes before the first occurrence of pat ("" when none); returns its position or
    // -1. The search state is not touched.
    int SubstringBefore(const char* pat, ZdcString& out) const;
    // Same with a string pattern.
    int SubstringBefore(const ZdcString& pat, ZdcString& out) const;
    // out = the bytes after the first occurrence of pat ("" when none); returns its position or -1.
    int SubstringAfter(const char* pat, ZdcString& out) const;
    // Same with a string pattern.
    int SubstringAfter(const ZdcString& pat, ZdcString& out) const;

    // ---- replacing and removing ----

    // Replaces every occurrence of oldText, left to right, resuming after each inserted text;
    // the number of replacements; 0 when oldText is empty; -1 when it does not occur.
    int Replace(const ZdcString& oldText, const ZdcString& newText);
    // Replaces successive occurrences, at most count - 1 of them (count = 0: no limit, count < 0:
    // none); the number made; -1 when there is no buffer or oldText is "" or null.
    int Substitute(const char* oldText, const char* newText, int count = 0);
    // Replaces the span from an occurrence of start through the next occurrence of end (both
    // included) by newText; count times (at least once), each search onward from the inserted
    // text; 1 when the last span was found complete, else 0 (also for null or "" start / end).
    int Replace(const char* start, const char* end, const char* newText, int count);
    // Deletes from an occurrence of start up to the next occurrence of end (end included when
    // withEnd != 0; only the start text when end is null); count times (count <= 1: once), always
    // searching from the beginning; stops when start or end is missing; keeps the cursor; 0.
    int Remove(const char* start, const char* end, int count = 1, int withEnd = 1);

    // ---- tag helpers: elements "<tag>value</tag>", no entity handling ----

    // Appends "<tag>n</tag>" (nothing for a null tag).
    void Add(const char* tag, int n);
    // Appends "<tag>text</tag>" (null text counts as "").
    void Add(const char* tag, const char* text);
    // n = the decimal number right after the first "<tag>" (read after "<tag" + 1 byte);
    // 0 when not found; returns n. Cursor = the match (-1 when none).
    long Get(const char* tag, long& n);
    // Same for a short (the number is cut to 16 bits).
    short Get(const char* tag, short& n);
    // Same as Get for the next "<tag" after the cursor.
    long Next(const char* tag, long& n);
    // Same for a short.
    short Next(const char* tag, short& n);
    // out = the bytes after the first "<tag>" up to the following "</tag>", at most max bytes,
    // always terminated (out must hold max + 1 bytes); "" when either is missing. Returns out.
    char* Get(const char* tag, char* out, int max);
    // Same, searching onward from the cursor.
    char* Next(const char* tag, char* out, int max);
    // out = the value of the next element after the cursor: from the ">" that closes the next
    // "<tag" to the following "</tag>"; returns out's text ("" when not found).
    char* Next(const char* tag, ZdcString& out);
    // The element extractor: out = the value of the first element named tag, balancing nested
    // elements of the same name; with tag = null, the next element of the name whose end tag the
    // cursor stands on, searched after the shared static position (see the file comment).
    // Returns out's text; null (nothing changed) when tag is null and no name can be read there.
    // When no element is found the cursor becomes -1, so a walk of continuations ends with null.
    char* Get(ZdcString& out, const char* tag);
    // Get (out, useTag ? tag : null).
    char* Get(const char* tag, ZdcString& out, int useTag);
    // Get (out, tag).
    char* GetNext(const char* tag, ZdcString& out);
    // out = the value of the first element named tag whose value contains pat; its length, 0
    // when none.
    int GetIncluded(const char* tag, const char* pat, ZdcString& out);
    // out = the value between the first "<tag>" and the following "</tag>"; that element is then
    // deleted. Token end = its former position (-1 when not found). Returns out's text.
    char* Extract(const char* tag, ZdcString& out);
    // Replaces the value between the first "<tag>" and the following "</tag>"; 1, or 0 when
    // either is missing.
    int Update(const char* tag, const char* value);
    // Reads the element at or after the cursor (from 0 when the cursor is -1) into name and value
    // and moves the cursor past its end tag; 0, or -1 (both "") at the end. A start tag
    // "name LEN...=L" gives a value of at least L bytes, which may contain its own end tag.
    int GetItem(ZdcString& name, ZdcString& value);
    // Deletes every start tag of tag, keeping the contents ("<tag ...>", "<tag>", "<tag\n...>");
    // mode 1 also deletes one "</tag>" per start tag. Returns the number of start tags deleted.
    int RemoveLable(const char* tag, int mode = 0);
    // For the 1st to the to-th occurrence of pat, finds the enclosing element named tag and
    // deletes it for the occurrences from `from` on; returns the position of the last enclosing
    // start tag's ">", -1 when none was found.
    int RemoveIncluded(const char* tag, const char* pat, int from, int to);

    // ---- formatting and files ----

    // Content = printf-style formatting of fmt (never truncated; null fmt: nothing happens).
    // Returns the new length, -1 for a null fmt or a formatting error (content unchanged).
    int Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The va_list form of Format.
    int FormatV(const char* fmt, va_list args);
    // Reads the file (binary) into the string; max > 0 limits the bytes read. The new length, or
    // -1 (content unchanged) for a null or "" path or a file that cannot be read.
    int GetFromFile(const char* path, int max = 0);
    // Replaces the file with all bytes (atomically: the old file stays whole on failure); the
    // number of bytes written, -1 for a null or "" path, a missing folder (none is created) or a
    // failed write.
    int PutToFile(const char* path) const;
    // Empties the string; reads up to 10239 bytes up to (not including) delim with the stream's
    // get, which leaves delim in the stream for the caller to skip. -1 (string empty) when the
    // stream is at its end before or during the read; otherwise the length (0 for an empty line).
    int GetLine(std::istream& in, char delim = '\n');

private:
    // The XML record builds texts and node values with the raw byte operations below.
    friend class L_CXmlRec;
    void Reserve(long long needed);
    void ReplaceBytes(const char* bytes, long long n, bool keepBuffer);
    void InsertBytes(long long pos, const char* bytes, long long n);
    void EraseBytes(long long pos, long long n);
    void ReleaseBuffer();
    bool IsOwnBytes(const char* p) const;
    int FindBytes(const char* pat, int m, long long from) const;
    int FindFirstBytes(const char* pat, int m, long long from);
    int StartWalk(const char* pat, int m, ZdcString& before);
    int FindBytesBackward(const char* pat, int m, long long maxStart) const;
    void SetContent(const char* bytes, long long n);
    void ReverseAll();
    long ReadNumberAt(long long pos) const;
    int SearchTagFrom(const std::string& open, long long from);
    char* ValueAfterTag(const char* tag, long long from, char* out, int max);

    unsigned short* m_wide = nullptr; // OutTCHAR's cache
    int m_length = 0;                 // content bytes
    int m_capacity = 0;               // content bytes the buffer holds (plus the 0 byte)
    char* m_buffer = nullptr;         // content + 0, or null
    std::string m_pattern;            // remembered pattern (a copy); "" = none
    int m_cursor = -1;                // last match, operator[] index
    int m_tokenEnd = -1;              // end of the last token of a tokenizing walk
};

// -1 when s is shorter than 4 bytes; otherwise out = its first 4 bytes read as a big-endian
// 32-bit integer (sign-extended), which is returned. out may be null.
TAVICORE_EXPORT long Getnumber(const ZdcString& s, long* out);
// The same from the 4 bytes at p (-1 for null p).
TAVICORE_EXPORT long GetnumberChar(const char* p, long* out);
// Writes the low 32 bits of v big-endian over the first 4 bytes (a shorter s first becomes 4
// blanks); 0.
TAVICORE_EXPORT int Putnumber(ZdcString& s, long v);
// Writes the low 32 bits of v big-endian into the 4 bytes at p; 0 (-1 for null p).
TAVICORE_EXPORT int PutnumberChar(char* p, long v);
