#include "cards/card_text_decoder.h"

#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varokin::cards {
namespace {

// GB18030 is decoded in pieces of about this size (the converter returns a string per piece).
constexpr std::size_t kLegacyPiece = std::size_t{1} << 20;

// Receives decoded UTF-8 pieces and drops the line ends, or only counts the bytes that remain
// (out == nullptr), so that the same walk first sizes the text and then fills it.
class JoinedText {
public:
    explicit JoinedText(std::string* out) : m_out(out) {}

    void Put(std::string_view piece) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c != '\r' && c != '\n')
                continue;
            Emit(piece.substr(start, i - start));
            start = i + 1;
            if (c == '\r') {
                FlushCarriageReturn();
                m_pendingCr = true;
            } else {
                m_pendingCr = false; // CR LF: both go
            }
        }
        Emit(piece.substr(start));
    }

    // A CR at the very end is dropped as well.
    std::size_t Finish() { return m_size; }

private:
    void Emit(std::string_view run) {
        if (run.empty())
            return;
        FlushCarriageReturn();
        m_size += run.size();
        if (m_out)
            m_out->append(run);
    }
    // A CR followed by anything but LF stays in the text.
    void FlushCarriageReturn() {
        if (!m_pendingCr)
            return;
        m_pendingCr = false;
        ++m_size;
        if (m_out)
            m_out->push_back('\r');
    }

    std::string* m_out;
    std::size_t m_size = 0;
    bool m_pendingCr = false;
};

// UTF-16 units to UTF-8: a high surrogate followed by a low one is one character, any other
// surrogate is U+FFFD; a last odd byte is not a unit.
void DecodeUtf16(std::string_view bytes, bool bigEndian, const PieceSink& sink) {
    const auto unit = [&](std::size_t k) {
        const auto first = static_cast<unsigned char>(bytes[2 * k]);
        const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : first | (second << 8));
    };
    const std::size_t units = bytes.size() / 2;
    std::string piece;
    // A unit gives at most 3 bytes; a small file must not pay for a whole piece.
    piece.reserve(std::min(kLegacyPiece, 3 * units) + 8);
    for (std::size_t k = 0; k < units; ++k) {
        char32_t cp = unit(k);
        if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
            unit(k + 1) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
            ++k;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        utf8::Append(piece, cp);
        if (piece.size() >= kLegacyPiece) {
            sink(piece);
            piece.clear();
        }
    }
    sink(piece);
}

// UTF-8 after its mark: valid runs pass unchanged, each byte that starts no valid sequence
// becomes U+FFFD.
void DecodeMarkedUtf8(std::string_view bytes, const PieceSink& sink) {
    std::size_t i = 0;
    std::size_t validFrom = 0;
    while (i < bytes.size()) {
        const std::size_t at = i;
        char32_t cp = 0;
        if (utf8::Decode(bytes, i, cp))
            continue;
        sink(bytes.substr(validFrom, at - validFrom));
        sink("\xEF\xBF\xBD");
        validFrom = i;
    }
    sink(bytes.substr(validFrom));
}

// GB18030 in pieces. A piece ends just after a byte below 0x30: no GB18030 sequence has such a
// byte anywhere but in first place, so the decoder reaches it as a character of its own and
// decoding the pieces one by one gives the same text as decoding the whole.
void DecodeLegacy(std::string_view bytes, const PieceSink& sink) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = std::min(bytes.size(), start + kLegacyPiece);
        if (end < bytes.size()) {
            std::size_t cut = end;
            while (cut > start && static_cast<unsigned char>(bytes[cut - 1]) >= 0x30)
                --cut;
            if (cut == start) { // a piece without a single low byte: run on to the next one
                cut = end;
                while (cut < bytes.size() && static_cast<unsigned char>(bytes[cut - 1]) >= 0x30)
                    ++cut;
            }
            end = cut;
        }
        sink(codepage::LegacyToUtf8(bytes.substr(start, end - start)));
        start = end;
    }
}

// How a card file's bytes are decoded, judged once before the two walks over them.
enum class CardEncoding { Utf16Le, MarkedUtf8, Utf8, Legacy };

// A card file without a mark is UTF-8 when its bytes are valid UTF-8: other programs (and
// hand edits) save card XML so, whatever its declaration says. GB18030 Chinese text is
// practically never valid UTF-8, and every store this program writes holds the default group's
// name, whose GB18030 bytes are not; text of plain ASCII reads the same either way.
CardEncoding CardEncodingOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return CardEncoding::Utf16Le;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return CardEncoding::MarkedUtf8;
    return codepage::IsValidUtf8(bytes) ? CardEncoding::Utf8 : CardEncoding::Legacy;
}

void Decode(std::string_view bytes, CardEncoding encoding, JoinedText& joined) {
    const PieceSink sink = [&joined](std::string_view piece) { joined.Put(piece); };
    switch (encoding) {
    case CardEncoding::Utf16Le:
        DecodeUtf16(bytes.substr(2), false, sink);
        break;
    case CardEncoding::MarkedUtf8:
        DecodeMarkedUtf8(bytes.substr(3), sink);
        break;
    case CardEncoding::Utf8:
        sink(bytes);
        break;
    case CardEncoding::Legacy:
        DecodeLegacy(bytes, sink);
        break;
    }
}

// UTF-8 validity judged a piece at a time with line folds (CR LF or LF followed by one space
// or tab) taken out: a vCard writer may fold between any two octets, even inside a character,
// and the vCard reader puts the character together again when it unfolds the line.
class UnfoldedUtf8Check {
public:
    void Feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size() && m_valid; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (m_need == 0)
                Lead(b);
            else
                Inside(b);
        }
    }
    // Whether everything fed was valid and no character was left open.
    bool Valid() const { return m_valid && m_need == 0; }

private:
    enum class Fold { None, AfterCr, AfterLf };

    void Lead(unsigned char b) {
        if (b < 0x80)
            return;
        if ((b & 0xE0) == 0xC0)
            Start(1, b & 0x1F, 0x80);
        else if ((b & 0xF0) == 0xE0)
            Start(2, b & 0x0F, 0x800);
        else if ((b & 0xF8) == 0xF0)
            Start(3, b & 0x07, 0x10000);
        else
            m_valid = false;
    }
    void Start(int need, char32_t bits, char32_t least) {
        m_need = need;
        m_cp = bits;
        m_least = least;
    }
    void Inside(unsigned char b) {
        if (m_fold == Fold::AfterCr) {
            m_valid = b == '\n';
            m_fold = Fold::AfterLf;
        } else if (m_fold == Fold::AfterLf) {
            m_valid = b == ' ' || b == '\t';
            m_fold = Fold::None;
        } else if (b == '\r' || b == '\n') {
            m_fold = b == '\r' ? Fold::AfterCr : Fold::AfterLf;
        } else if ((b & 0xC0) != 0x80) {
            m_valid = false;
        } else {
            m_cp = (m_cp << 6) | (b & 0x3F);
            if (--m_need == 0) // overlong forms, surrogates and code points past U+10FFFF
                m_valid = m_cp >= m_least && m_cp <= 0x10FFFF && (m_cp < 0xD800 || m_cp > 0xDFFF);
        }
    }

    bool m_valid = true;
    int m_need = 0; // continuation bytes the open character still lacks
    char32_t m_cp = 0;
    char32_t m_least = 0; // the smallest code point its length may carry
    Fold m_fold = Fold::None;
};

// How the bytes of a foreign file are turned into UTF-8, and where a piece of them may end so
// that decoding the pieces one by one gives the text of the whole.
enum class ForeignEncoding { Utf8, MarkedInvalidUtf8, Utf16Le, Utf16Be, Legacy };

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the front of bytes that may be decoded now (the rest waits for more bytes).
std::size_t SafeEnd(std::string_view bytes, ForeignEncoding encoding) {
    switch (encoding) {
    case ForeignEncoding::Utf8:
        return bytes.size();
    case ForeignEncoding::MarkedInvalidUtf8: {
        // Before the last byte that starts a sequence: a sequence cut there fails just as one
        // followed by a byte that cannot continue it.
        std::size_t end = bytes.size();
        while (end > 0 && IsContinuation(bytes[end - 1]))
            --end;
        return end > 0 ? end - 1 : 0;
    }
    case ForeignEncoding::Utf16Le:
    case ForeignEncoding::Utf16Be: {
        std::size_t end = bytes.size() & ~std::size_t{1};
        if (end >= 2) { // a high surrogate waits for its partner
            const auto high = static_cast<unsigned char>(
                bytes[encoding == ForeignEncoding::Utf16Le ? end - 1 : end - 2]);
            if (high >= 0xD8 && high <= 0xDB)
                end -= 2;
        }
        return end;
    }
    case ForeignEncoding::Legacy: {
        std::size_t end = bytes.size();
        while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) >= 0x30)
            --end;
        return end;
    }
    }
    return bytes.size();
}

void DecodePiece(std::string_view bytes, ForeignEncoding encoding, const PieceSink& sink) {
    switch (encoding) {
    case ForeignEncoding::Utf8:
        sink(bytes);
        break;
    case ForeignEncoding::MarkedInvalidUtf8:
        DecodeMarkedUtf8(bytes, sink);
        break;
    case ForeignEncoding::Utf16Le:
        DecodeUtf16(bytes, false, sink);
        break;
    case ForeignEncoding::Utf16Be:
        DecodeUtf16(bytes, true, sink);
        break;
    case ForeignEncoding::Legacy:
        DecodeLegacy(bytes, sink);
        break;
    }
}

constexpr std::size_t kFilePiece = std::size_t{1} << 20;

// A regular file read a piece at a time from an offset.
class PieceFile {
public:
    PieceFile(int fd, std::size_t maxBytes) : m_fd(fd), m_maxBytes(maxBytes) {}

    // Calls take(bytes, atEnd) with the bytes from offset on, a piece at a time; bytes a piece
    // leaves (what take returns it did not use) are handed over again with the next piece.
    // False on a read error.
    template <typename Take> bool Walk(off_t offset, Take take) {
        std::string buffer;
        std::size_t kept = 0;
        for (;;) {
            buffer.resize(kept + kFilePiece);
            ssize_t n;
            do
                n = ::pread(m_fd, buffer.data() + kept, kFilePiece, offset);
            while (n < 0 && errno == EINTR);
            if (n < 0)
                return false;
            offset += n;
            if (static_cast<std::uintmax_t>(offset) > m_maxBytes)
                return false; // still growing
            buffer.resize(kept + static_cast<std::size_t>(n));
            const bool atEnd = n == 0;
            const std::size_t used = take(std::string_view(buffer), atEnd);
            if (atEnd)
                return true;
            kept = buffer.size() - used;
            buffer.erase(0, used);
        }
    }

private:
    int m_fd;
    std::size_t m_maxBytes;
};

// The bytes of a file's front (its mark, if any).
std::string Front(int fd) {
    char bytes[3] = {};
    ssize_t n;
    do
        n = ::pread(fd, bytes, sizeof bytes, 0);
    while (n < 0 && errno == EINTR);
    return std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Whether the file from offset on is valid UTF-8 once its folds are taken out, checked a piece
// at a time; nullopt on a read error.
std::optional<bool> IsUtf8File(PieceFile& file, off_t offset) {
    UnfoldedUtf8Check check;
    const bool read = file.Walk(offset, [&check](std::string_view bytes, bool) {
        check.Feed(bytes);
        return bytes.size();
    });
    if (!read)
        return std::nullopt;
    return check.Valid();
}

bool DecodeOpenFile(int fd, std::size_t maxBytes, const PieceSink& sink) {
    PieceFile file(fd, maxBytes);
    const std::string front = Front(fd);
    const std::string_view mark(front);
    ForeignEncoding encoding = ForeignEncoding::Legacy;
    off_t offset = 0;
    if (mark.starts_with("\xEF\xBB\xBF")) {
        offset = 3;
        const auto valid = IsUtf8File(file, offset);
        if (!valid)
            return false;
        encoding = *valid ? ForeignEncoding::Utf8 : ForeignEncoding::MarkedInvalidUtf8;
    } else if (mark.starts_with("\xFF\xFE") || mark.starts_with("\xFE\xFF")) {
        offset = 2;
        encoding = mark[0] == '\xFF' ? ForeignEncoding::Utf16Le : ForeignEncoding::Utf16Be;
    } else {
        const auto valid = IsUtf8File(file, offset);
        if (!valid)
            return false;
        encoding = *valid ? ForeignEncoding::Utf8 : ForeignEncoding::Legacy;
    }
    return file.Walk(offset, [&](std::string_view bytes, bool atEnd) {
        const std::size_t end = atEnd ? bytes.size() : SafeEnd(bytes, encoding);
        if (end > 0)
            DecodePiece(bytes.substr(0, end), encoding, sink);
        return end;
    });
}

} // namespace

bool DecodeForeignFileInPieces(const std::filesystem::path& path, std::size_t maxBytes,
                               const PieceSink& sink) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0;
    if (!ok || S_ISDIR(info.st_mode) ||
        (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes)) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) { // a pipe or a device can be read only once
        ::close(fd);
        const std::optional<std::string> bytes = ReadWholeFile(path, maxBytes);
        if (!bytes)
            return false;
        DecodeForeignTextInPieces(*bytes, sink);
        return true;
    }
    const bool read = DecodeOpenFile(fd, maxBytes, sink);
    ::close(fd);
    return read;
}

void DecodeForeignTextInPieces(std::string_view bytes, const PieceSink& sink) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string_view rest = bytes.substr(3);
        if (IsUtf8OnceUnfolded(rest))
            sink(rest);
        else
            DecodeMarkedUtf8(rest, sink);
    } else if (bytes.starts_with("\xFF\xFE")) {
        DecodeUtf16(bytes.substr(2), false, sink);
    } else if (bytes.starts_with("\xFE\xFF")) {
        DecodeUtf16(bytes.substr(2), true, sink);
    } else if (IsUtf8OnceUnfolded(bytes)) {
        sink(bytes);
    } else {
        DecodeLegacy(bytes, sink);
    }
}

bool IsUtf8OnceUnfolded(std::string_view bytes) {
    UnfoldedUtf8Check check;
    check.Feed(bytes);
    return check.Valid();
}

std::string DecodeJoinedCardText(std::string_view bytes) {
    const CardEncoding encoding = CardEncodingOf(bytes);
    JoinedText counter(nullptr);
    Decode(bytes, encoding, counter);
    std::string text;
    text.reserve(counter.Finish());
    JoinedText joined(&text);
    Decode(bytes, encoding, joined);
    return text;
}

} // namespace varokin::cards
