// CFormatString: one printf-style format kept for both directions — Out produces text with it,
// Scan and Check take text apart with a small scanf dialect of its own:
//   literal characters must match the input; after a run of literals the format must go on with
//     "%" (or a "[set]" right after a conversion), otherwise scanning stops;
//   "%d" / "%<w>d" skip leading white space (each using one of w, default 12) and read up to the
//     remaining w digits into the next int* (no sign); a conversion without digits stops;
//   "%<w>s" copies up to w characters into the next char* (always terminated);
//   "%s" at the end of the format or before another "%" takes the rest of the input;
//   "%s" before "[set]" copies until a character of the set, which the next char* receives as a
//     one-character string (two values);
//   "%s" before literal text copies until the input continues with that text and skips it;
//   "[set]" elsewhere: the next input character must be one of the set and is skipped;
//   a null pointer argument reads the value and drops it.
// So "%s=%s" over "len=12" stores "len" and "12" and returns 2.
// Out formats with the C library, so "%f", "%e" and "%g" follow the process's LC_NUMERIC: under
// a decimal-comma locale 2.5 comes out as "2,500000". Varokin's programs keep LC_NUMERIC at "C"
// (also after Qt's application object has taken the user's locale), so they always write a
// decimal point; Scan reads no fractions at all.
#pragma once

#include "common/tavicore_export.h"
#include "common/zdc_string.h"

#include <cstdarg>
#include <cstddef>

class TAVICORE_EXPORT CFormatString {
public:
    // Most bytes Out (ZdcString&, ...) produces; longer output is cut to this length.
    static constexpr int kMaxOutput = 1024000;

    // No stored format.
    CFormatString();
    // Stores a copy of format (null: none).
    explicit CFormatString(const char* format);
    // Copies the other's format.
    CFormatString(const CFormatString& other);
    // Frees the stored format.
    ~CFormatString();

    // Replaces the stored format with a copy (null: none).
    void Format(const char* format);
    // Same as Format.
    CFormatString& operator=(const char* format);
    // Replaces the stored format with a copy of the other's.
    CFormatString& operator=(const CFormatString& other);
    // The stored format, or null.
    const char* GetFormat() const { return m_format; }

    // out = the arguments formatted with format ("" means the stored one) plus a terminating 0
    // byte, so out's length is the text length + 1. Returns the text length; 0 (out emptied)
    // when no format is stored or format is null. The arguments must match the format used.
    int Out(ZdcString& out, const char* format, ...);
    // Formats the arguments with the stored format into dst with vsprintf and returns its result;
    // 0 when no format is stored. dst is unbounded: callers that do not control the format and
    // arguments use OutN.
    int Out(char* dst, ...);
    // Same into dst of capacity bytes (always terminated, cut to fit); returns the full length.
    int OutN(char* dst, size_t capacity, ...);
    // Takes input apart with the stored format, storing into the pointers that follow (int* for
    // "%d", char* for "%s"); the number of values stored; 0 when no format is stored or input is
    // null. "%s" without a width writes as many bytes as it takes, unbounded: only for callers
    // that control their input. No code of this program passes outside data through it.
    int Scan(const char* input, ...);
    // Walks input against the stored format like Scan without storing: 1 when the whole format
    // was used or exactly length input bytes were consumed; otherwise the number of values
    // matched; 0 for a null input or no stored format.
    int Check(const char* input, int length);

private:
    int Walk(const char* input, va_list* args, int* consumed, bool* formatDone) const;

    char* m_format = nullptr;
};
