// ZdcString: formatting, whole-file read and write, line reading, big-endian numbers.
#include "common/zdc_string.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>

int ZdcString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int length = FormatV(fmt, args);
    va_end(args);
    return length;
}

int ZdcString::FormatV(const char* fmt, va_list args) {
    if (fmt == nullptr)
        return -1;
    // Measured first, so that nothing is ever cut; the arguments may point into this string.
    char small[1024];
    va_list measure;
    va_copy(measure, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // vsnprintf returns the full length the text needs, without the 0 byte, even when small is too
    // short. For example, 1500 bytes of output give 1500 here, so the second pass is needed.
    const int length = std::vsnprintf(small, sizeof small, fmt, measure);
    va_end(measure);
    if (length < 0)
        return -1;
    // Up to 1023 bytes fit with their 0 byte in small, so one formatting pass is enough.
    if (static_cast<size_t>(length) < sizeof small) {
        SetContent(small, length);
        return length;
    }
    // One extra byte holds the terminating 0 that vsnprintf always writes.
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), fmt, args);
#pragma GCC diagnostic pop
    SetContent(large.data(), length);
    return length;
}

int ZdcString::GetFromFile(const char* path, int max) {
    if (path == nullptr || *path == 0)
        return -1;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return -1;
    // The bytes are collected in a local string, so a failed read leaves the content unchanged.
    std::string bytes;
    char block[4096];
    while (true) {
        size_t want = sizeof block;
        // With max = 5000, the reads ask for 4096, then 904, then 0 bytes, and the loop stops at
        // the 0.
        if (max > 0)
            want = std::min(want, static_cast<size_t>(max) - bytes.size());
        if (want == 0)
            break;
        const size_t got = std::fread(block, 1, want, file);
        bytes.append(block, got);
        // A short read means end of file or an error; ferror tells the two apart below.
        if (got < want)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return -1;
    SetContent(bytes.data(), static_cast<long long>(bytes.size()));
    return m_length;
}

int ZdcString::PutToFile(const char* path) const {
    if (path == nullptr || *path == 0)
        return -1;
    // The view is built with m_length, so bytes after an embedded 0 are written too.
    const std::string_view bytes(m_buffer != nullptr ? m_buffer : "",
                                 static_cast<size_t>(m_length));
    // A missing folder is the caller's to make: the library only writes the file.
    if (varokin::WriteFileAtomically(std::filesystem::path(path), bytes,
                                     varokin::FolderPolicy::MustExist) != varokin::WriteStatus::Ok)
        return -1;
    return m_length;
}

int ZdcString::GetLine(std::istream& in, char delim) {
    // Emptied before any check, so every -1 return leaves an empty string.
    SetContent(nullptr, 0);
    if (!in.good() || in.peek() == std::char_traits<char>::eof())
        return -1;
    char line[10240];
    in.get(line, sizeof line, delim);
    const std::streamsize got = in.gcount();
    // A line that reaches end of file without delim counts as end, even when bytes were read.
    if (in.eof())
        return -1;
    if (in.fail()) {
        // An empty line: get took nothing and left the delimiter for the caller to skip.
        in.clear();
    }
    SetContent(line, got);
    return m_length;
}

namespace {

long ReadBigEndian(const unsigned char* p) {
    const std::uint32_t u =
        (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
        (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
    // The signed cast sign-extends: the bytes FF FF FF FE give -2.
    return static_cast<std::int32_t>(u);
}

void WriteBigEndian(char* p, long v) {
    // Only the low 32 bits are kept: 0x01020304 is written as 01 02 03 04.
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = static_cast<char>(u >> 24);
    p[1] = static_cast<char>((u >> 16) & 0xFF);
    p[2] = static_cast<char>((u >> 8) & 0xFF);
    p[3] = static_cast<char>(u & 0xFF);
}

} // namespace

long Getnumber(const ZdcString& s, long* out) {
    // GetnumberChar reads 4 bytes without checking the length, so the check happens here.
    if (s.Length() < 4)
        return -1;
    return GetnumberChar(static_cast<char*>(s), out);
}

long GetnumberChar(const char* p, long* out) {
    if (p == nullptr)
        return -1;
    const long value = ReadBigEndian(reinterpret_cast<const unsigned char*>(p));
    if (out != nullptr)
        *out = value;
    return value;
}

int Putnumber(ZdcString& s, long v) {
    // A string of 4 or more bytes keeps everything after its first 4 bytes.
    if (s.Length() < 4)
        s = "    ";
    return PutnumberChar(static_cast<char*>(s), v);
}

int PutnumberChar(char* p, long v) {
    if (p == nullptr)
        return -1;
    WriteBigEndian(p, v);
    return 0;
}
