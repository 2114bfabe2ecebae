/*
 * Converts bytes to base64 text and back, keeping input and result in two owned buffers: the
 * decode buffer holds raw bytes and the encode buffer holds text. Encode copies the bytes into the
 * decode buffer and writes four characters per group of up to three bytes into the encode buffer.
 * Decode copies the text, minus whitespace, into the encode buffer, maps it through a decode table
 * that all instances share and that is built on the first Decode, then writes bytes into the
 * decode buffer. Both buffers are zero-filled on each use and always larger than their data, so
 * the accessors can return them as C strings.
 */
#include "common/base64_coder.h"

#include <algorithm>
#include <cstring>

namespace {
// Index i of the alphabet is the character for six-bit value i; buffers grow in whole kBlock-byte
// steps.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned long kBlock = 4096;
} // namespace

// Shared by every coder and filled by BuildDecodeTable; m_Init records that it has been filled.
unsigned char CBase64Coder::m_DecodeTable[256];
bool CBase64Coder::m_Init = false;

CBase64Coder::CBase64Coder() = default;

CBase64Coder::CBase64Coder(const CBase64Coder& other) {
    *this = other;
}

// Self-assignment must return early because the Alloc calls free and zero the very buffers that
// would be copied from.
CBase64Coder& CBase64Coder::operator=(const CBase64Coder& other) {
    if (this == &other)
        return *this;
    // Asking for the other's whole capacity makes each new buffer strictly larger than it, so
    // copying that capacity fits; data lengths are set last because the Alloc calls reset them to
    // 0.
    AllocDecode(other.m_nDBufLen);
    AllocEncode(other.m_nEBufLen);
    if (other.m_pDBuffer != nullptr)
        std::memcpy(m_pDBuffer, other.m_pDBuffer, other.m_nDBufLen);
    if (other.m_pEBuffer != nullptr)
        std::memcpy(m_pEBuffer, other.m_pEBuffer, other.m_nEBufLen);
    m_nDDataLen = other.m_nDDataLen;
    m_nEDataLen = other.m_nEDataLen;
    return *this;
}

CBase64Coder::~CBase64Coder() {
    delete[] m_pDBuffer;
    delete[] m_pEBuffer;
}

// A buffer is replaced only when missing or not strictly larger than n, by the next whole number
// of blocks above n: n = 10 gives 4096, n = 4096 gives 8192. Old contents are dropped and every
// byte is zeroed even when the buffer is kept, so data is always followed by a zero byte.
void CBase64Coder::Reserve(unsigned char*& buffer, unsigned long& capacity, unsigned long n) {
    if (buffer == nullptr || capacity <= n) {
        const unsigned long size = (n / kBlock + 1) * kBlock;
        delete[] buffer;
        buffer = new unsigned char[size];
        capacity = size;
    }
    std::memset(buffer, 0, capacity);
}

void CBase64Coder::AllocEncode(unsigned long n) {
    Reserve(m_pEBuffer, m_nEBufLen, n);
    m_nEDataLen = 0;
}

void CBase64Coder::AllocDecode(unsigned long n) {
    Reserve(m_pDBuffer, m_nDBufLen, n);
    m_nDDataLen = 0;
}

// With null data the buffer stays zeroed, yet size is still recorded as the data length.
void CBase64Coder::SetEncodeBuffer(const unsigned char* data, unsigned long size) {
    AllocEncode(size);
    if (data != nullptr && size > 0)
        std::memcpy(m_pEBuffer, data, size);
    m_nEDataLen = static_cast<long>(size);
}

void CBase64Coder::SetDecodeBuffer(const unsigned char* data, unsigned long size) {
    AllocDecode(size);
    if (data != nullptr && size > 0)
        std::memcpy(m_pDBuffer, data, size);
    m_nDDataLen = static_cast<long>(size);
}

// Every byte starts at 254, outside the alphabet, and '=' maps to 255; each alphabet character,
// and the same byte with its high bit set, maps to its six-bit value.
void CBase64Coder::BuildDecodeTable() {
    std::memset(m_DecodeTable, 254, sizeof m_DecodeTable);
    for (int i = 0; i < 64; ++i) {
        const auto c = static_cast<unsigned char>(kAlphabet[i]);
        m_DecodeTable[c] = static_cast<unsigned char>(i);
        m_DecodeTable[c + 128] = static_cast<unsigned char>(i);
    }
    m_DecodeTable[static_cast<unsigned char>('=')] = 255;
    m_DecodeTable[static_cast<unsigned char>('=') + 128] = 255;
    m_Init = true;
}

// Splits up to three bytes into four six-bit values, with missing bytes zero because callers clear
// the bucket; nSize becomes the count of characters that carry data. Example: the single byte 0x4D
// gives values 19 and 16, nSize 2, written as TQ==.
void CBase64Coder::_EncodeRaw(TempBucket& encoded, const TempBucket& decoded) {
    encoded.Clear();
    encoded.nData[0] = static_cast<unsigned char>(decoded.nData[0] >> 2);
    encoded.nData[1] =
        static_cast<unsigned char>(((decoded.nData[0] & 0x03) << 4) | (decoded.nData[1] >> 4));
    encoded.nData[2] =
        static_cast<unsigned char>(((decoded.nData[1] & 0x0F) << 2) | (decoded.nData[2] >> 6));
    encoded.nData[3] = static_cast<unsigned char>(decoded.nData[2] & 0x3F);
    encoded.nSize = static_cast<unsigned char>(decoded.nSize + 1);
}

void CBase64Coder::_DecodeRaw(TempBucket& decoded, const TempBucket& encoded) {
    // Values outside 0..63 (outside the alphabet, or "=") count as 0.
    unsigned char v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = encoded.nData[i] > 63 ? 0 : encoded.nData[i];
    decoded.Clear();
    // nSize is one less than the character count, so two characters give one byte and four give
    // three.
    decoded.nData[0] = static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4));
    decoded.nData[1] = static_cast<unsigned char>(((v[1] & 0x0F) << 4) | (v[2] >> 2));
    decoded.nData[2] = static_cast<unsigned char>(((v[2] & 0x03) << 6) | v[3]);
    decoded.nSize = encoded.nSize == 0 ? 0 : static_cast<unsigned char>(encoded.nSize - 1);
}

// Always writes four characters, filling the ones past nSize with '=', and returns 4.
unsigned long CBase64Coder::_EncodeToBuffer(const TempBucket& decoded, unsigned char* out) {
    TempBucket encoded;
    _EncodeRaw(encoded, decoded);
    for (int i = 0; i < 4; ++i)
        out[i] = i < encoded.nSize ? static_cast<unsigned char>(kAlphabet[encoded.nData[i]]) : '=';
    return 4;
}

// Writes only the nSize bytes the characters carry and returns that count.
unsigned long CBase64Coder::_DecodeToBuffer(const TempBucket& encoded, unsigned char* out) {
    TempBucket decoded;
    _DecodeRaw(decoded, encoded);
    for (int i = 0; i < decoded.nSize; ++i)
        out[i] = decoded.nData[i];
    return decoded.nSize;
}

// Bytes 7 through 13, which include tab, line feed and carriage return, and the space are dropped
// by Decode, so line-wrapped text decodes.
bool CBase64Coder::_IsBadMimeChar(unsigned char c) const {
    return (c >= 7 && c <= 13) || c == ' ';
}

// A null text leaves the coder unchanged; otherwise the text runs up to its first zero byte.
void CBase64Coder::Encode(const char* text) {
    if (text != nullptr)
        Encode(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

void CBase64Coder::Encode(const unsigned char* data, unsigned long size) {
    if (data == nullptr)
        size = 0;
    // The input stays in the decode buffer, so after Encode DecodedMessage returns the original
    // bytes; null data counts as empty.
    SetDecodeBuffer(data, size);
    // 4 characters per started group of 3 bytes, and never less than 2 x size, the room the coder has always made.
    AllocEncode(std::max(2 * size, (size + 2) / 3 * 4));
    TempBucket bucket;
    unsigned long written = 0;
    // Each step takes three bytes, or the one or two left at the end: 10 bytes give groups of 3,
    // 3, 3 and 1, which is 16 characters.
    for (unsigned long i = 0; i < size; i += 3) {
        bucket.Clear();
        bucket.nSize = static_cast<unsigned char>(std::min<unsigned long>(3, size - i));
        std::memcpy(bucket.nData, m_pDBuffer + i, bucket.nSize);
        written += _EncodeToBuffer(bucket, m_pEBuffer + written);
    }
    m_nEDataLen = static_cast<long>(written);
}

void CBase64Coder::Decode(const char* text) {
    if (text != nullptr)
        Decode(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

void CBase64Coder::Decode(const unsigned char* text, unsigned long size) {
    // The table is static, so once any coder has built it no other coder rebuilds it.
    if (!m_Init)
        BuildDecodeTable();
    if (text == nullptr)
        size = 0;
    // The filtered text goes into the encode buffer, so afterwards EncodedMessage returns the
    // input without its whitespace.
    AllocEncode(size);
    unsigned long kept = 0;
    for (unsigned long i = 0; i < size; ++i)
        if (!_IsBadMimeChar(text[i]))
            m_pEBuffer[kept++] = text[i];
    m_nEDataLen = static_cast<long>(kept);

    // At most 3 bytes per started group of 4 characters (a final group adds its character count).
    AllocDecode((kept + 3) / 4 * 3);
    TempBucket bucket;
    unsigned long size_out = 0;
    for (unsigned long i = 0; i < kept; i += 4) {
        bucket.Clear();
        // Bytes outside the alphabet and '=' map to values above 63, which _DecodeRaw reads as 0.
        const unsigned long n = std::min<unsigned long>(4, kept - i);
        for (unsigned long k = 0; k < n; ++k)
            bucket.nData[k] = m_DecodeTable[m_pEBuffer[i + k]];
        // A full group adds 3 to the reported size even when it ends in '='; a shorter final group
        // of n characters writes n − 1 bytes but adds n.
        if (n == 4) {
            bucket.nSize = 4;
            _DecodeToBuffer(bucket, m_pDBuffer + size_out);
            size_out += 3;
        } else {
            bucket.nSize = static_cast<unsigned char>(n);
            _DecodeToBuffer(bucket, m_pDBuffer + size_out);
            size_out += n;
        }
    }
    m_nDDataLen = static_cast<long>(size_out);
}

// Before any buffer exists these return an empty string; decoded data with its own zero bytes ends
// the C string early, so its length must come from DecodedMessageSize.
const char* CBase64Coder::DecodedMessage() const {
    return m_pDBuffer != nullptr ? reinterpret_cast<const char*>(m_pDBuffer) : "";
}

const char* CBase64Coder::EncodedMessage() const {
    return m_pEBuffer != nullptr ? reinterpret_cast<const char*>(m_pEBuffer) : "";
}

long CBase64Coder::DecodedMessageSize() const {
    return m_nDDataLen;
}

long CBase64Coder::EncodedMessageSize() const {
    return m_nEDataLen;
}
