// The string's tag helpers and searches over arbitrary text. Input layout: one byte n, then n
// bytes holding a tag and a pattern separated by "|", then the text.
#include "common/zdc_string.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Bounds every search loop, so input that keeps yielding matches still finishes.
constexpr int kMaxSteps = 256;

// Assign runs only for n > 0, since a count of 0 would mean "up to the 0"; empty input leaves a
// fresh string.
ZdcString FromBytes(const uint8_t* data, size_t n) {
    ZdcString s;
    if (n > 0)
        s.Assign(data, static_cast<int>(n));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The header cannot run past the input. A first byte of 200 with 50 bytes following gives a
    // 49-byte header and empty text.
    const size_t headBytes = std::min<size_t>(data[0], size - 1);
    const std::string head(reinterpret_cast<const char*>(data + 1), headBytes);
    const size_t bar = head.find('|');
    // Tags and patterns are 0-terminated texts: cut at an embedded 0.
    const std::string tag = std::string(head.substr(0, bar).c_str());
    // Without "|", the whole header is the tag and the pattern is "x".
    const std::string pattern =
        bar == std::string::npos ? std::string("x") : std::string(head.substr(bar + 1).c_str());
    const ZdcString text = FromBytes(data + 1 + headBytes, size - 1 - headBytes);

    {
        ZdcString s(text);
        long n = 0;
        s.Get(tag.c_str(), n);
        // Keeps calling Next while the last search reported a position.
        for (int i = 0; i < kMaxSteps && s.FoundPosition() >= 0; ++i)
            s.Next(tag.c_str(), n);
        // One byte more than the limit of 16 passed, for the terminator.
        char out[17];
        s.Get(tag.c_str(), out, 16);
        s.Next(tag.c_str(), out, 16);
        ZdcString value;
        s.Next(tag.c_str(), value);
    }
    {
        ZdcString s(text);
        ZdcString out;
        int steps = 0;
        // A null tag continues the previous search instead of starting a new one.
        for (char* v = s.Get(out, tag.c_str()); v != nullptr && steps < kMaxSteps;
             v = s.Get(out, nullptr))
            ++steps;
        s.GetIncluded(tag.c_str(), pattern.c_str(), out);
    }
    {
        ZdcString s(text);
        ZdcString name;
        ZdcString value;
        // Repeats while GetItem returns 0; the loop runs only for its calls.
        for (int i = 0; i < kMaxSteps && s.GetItem(name, value) == 0; ++i) {
        }
    }
    {
        ZdcString s(text);
        ZdcString out;
        s.Extract(tag.c_str(), out);
        s.Update(tag.c_str(), pattern.c_str());
        s.RemoveLable(tag.c_str(), 1);
        // Each edit works on a fresh copy, so every one starts from the unedited text.
        ZdcString t(text);
        t.RemoveIncluded(tag.c_str(), pattern.c_str(), 1, 8);
    }
    {
        ZdcString s(text);
        s.Remove(tag.c_str(), pattern.c_str(), 8, 1);
        ZdcString r(text);
        r.Replace(tag.c_str(), pattern.c_str(), "#", 8);
        ZdcString q(text);
        q.Substitute(tag.c_str(), pattern.c_str(), 8);
        ZdcString p(text);
        p.Replace(ZdcString(tag.c_str()), ZdcString(pattern.c_str()));
    }
    {
        ZdcString s(text);
        ZdcString token;
        int steps = 0;
        for (int r = s.FindFirst(pattern.c_str(), token); r >= 0 && steps < kMaxSteps;
             r = s.FindNext(token))
            ++steps;
        steps = 0;
        for (int r = s.FindLast(ZdcString(pattern.c_str()), token); r >= 0 && steps < kMaxSteps;
             r = s.FindPrev(token))
            ++steps;
        ZdcString before;
        s.SubstringBefore(tag.c_str(), before);
        s.SubstringAfter(tag.c_str(), before);
        s.FindFirst(tag.c_str(), static_cast<unsigned>(text.Length()));
        s.FindNext();
        // The start and length come from the header sizes and need not lie inside the text.
        s.SubString(static_cast<unsigned>(headBytes), static_cast<unsigned>(pattern.size()));
        s.Mid(static_cast<int>(headBytes), static_cast<int>(tag.size()));
        s.Trim();
        s.AllTrim();
        s.OutTCHAR();
    }
    return 0;
}
