#include "cards/card_text_decoder.h"

#include "platform/codepage.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstddef>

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

// UTF-16LE units to UTF-8: a high surrogate followed by a low one is one character, any other
// surrogate is U+FFFD; a last odd byte is not a unit.
void DecodeUtf16(std::string_view bytes, JoinedText& sink) {
    const auto unit = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    const std::size_t units = bytes.size() / 2;
    std::string piece;
    piece.reserve(kLegacyPiece + 8);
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
            sink.Put(piece);
            piece.clear();
        }
    }
    sink.Put(piece);
}

// UTF-8 after its mark: valid runs pass unchanged, each byte that starts no valid sequence
// becomes U+FFFD.
void DecodeMarkedUtf8(std::string_view bytes, JoinedText& sink) {
    std::size_t i = 0;
    std::size_t validFrom = 0;
    while (i < bytes.size()) {
        const std::size_t at = i;
        char32_t cp = 0;
        if (utf8::Decode(bytes, i, cp))
            continue;
        sink.Put(bytes.substr(validFrom, at - validFrom));
        sink.Put("\xEF\xBF\xBD");
        validFrom = i;
    }
    sink.Put(bytes.substr(validFrom));
}

// GB18030 in pieces. A piece ends just after a byte below 0x30: no GB18030 sequence has such a
// byte anywhere but in first place, so the decoder reaches it as a character of its own and
// decoding the pieces one by one gives the same text as decoding the whole.
void DecodeLegacy(std::string_view bytes, JoinedText& sink) {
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
        sink.Put(codepage::LegacyToUtf8(bytes.substr(start, end - start)));
        start = end;
    }
}

void Decode(std::string_view bytes, JoinedText& sink) {
    if (bytes.starts_with("\xFF\xFE"))
        DecodeUtf16(bytes.substr(2), sink);
    else if (bytes.starts_with("\xEF\xBB\xBF"))
        DecodeMarkedUtf8(bytes.substr(3), sink);
    else
        DecodeLegacy(bytes, sink);
}

} // namespace

std::string DecodeJoinedCardText(std::string_view bytes) {
    JoinedText counter(nullptr);
    Decode(bytes, counter);
    std::string text;
    text.reserve(counter.Finish());
    JoinedText joined(&text);
    Decode(bytes, joined);
    return text;
}

} // namespace varokin::cards
