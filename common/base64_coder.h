// CBase64Coder: Base64 (RFC 4648 alphabet and padding, no line breaks) with both forms kept in
// buffers that the coder owns. Decoding drops the bytes 7 to 13 and blanks first and never
// rejects input: characters outside the alphabet decode as 0 bits.
#pragma once

#include "common/tavicore_export.h"

class TAVICORE_EXPORT CBase64Coder {
public:
    // The coder's unit of work: up to 4 bytes and how many of them are valid.
    struct TempBucket {
        unsigned char nData[4] = {0, 0, 0, 0};
        unsigned char nSize = 0;
        void Clear() { nData[0] = nData[1] = nData[2] = nData[3] = 0, nSize = 0; }
    };

    // No buffers, all sizes 0.
    CBase64Coder();
    // Buffers of its own holding copies of the other's contents and sizes.
    CBase64Coder(const CBase64Coder& other);
    // Same as the copy constructor, replacing this coder's buffers.
    CBase64Coder& operator=(const CBase64Coder& other);
    // Frees both buffers.
    virtual ~CBase64Coder();

    // Encode of the text's bytes without its terminator; nothing for null.
    virtual void Encode(const char* text);
    // Copies data into the decoded buffer (decoded size = size), then writes its Base64 text into
    // the encoded buffer (encoded size = its length). Null data counts as size 0.
    virtual void Encode(const unsigned char* data, unsigned long size);
    // Decode of the text without its terminator; nothing for null.
    virtual void Decode(const char* text);
    // Copies text into the encoded buffer without the bytes _IsBadMimeChar drops, then decodes
    // it: 3 bytes per group of 4 characters (padding included in the decoded size), and for a
    // final group of 1 to 3 characters its bytes, adding the number of its characters.
    virtual void Decode(const unsigned char* text, unsigned long size);
    // The decoded bytes, 0-terminated ("" before any use).
    virtual const char* DecodedMessage() const;
    // The Base64 text, 0-terminated ("" before any use).
    virtual const char* EncodedMessage() const;
    // Bytes in use in the decoded buffer.
    virtual long DecodedMessageSize() const;
    // Bytes in use in the encoded buffer.
    virtual long EncodedMessageSize() const;

protected:
    // Ensures an encoded buffer of more than n bytes: one of (n / 4096 + 1) * 4096 bytes when
    // the capacity is not above n; then zero-filled, size 0.
    virtual void AllocEncode(unsigned long n);
    // The same for the decoded buffer.
    virtual void AllocDecode(unsigned long n);
    // Encoded buffer = a copy of size bytes.
    virtual void SetEncodeBuffer(const unsigned char* data, unsigned long size);
    // Decoded buffer = a copy of size bytes.
    virtual void SetDecodeBuffer(const unsigned char* data, unsigned long size);
    // Writes the 4 characters of a bucket of 1 to 3 plain bytes (padded with "="); returns 4.
    virtual unsigned long _EncodeToBuffer(const TempBucket& decoded, unsigned char* out);
    // Writes the bytes of a bucket of 6-bit values; returns how many were written.
    virtual unsigned long _DecodeToBuffer(const TempBucket& encoded, unsigned char* out);
    // Splits up to 3 plain bytes into up to 4 6-bit values.
    virtual void _EncodeRaw(TempBucket& encoded, const TempBucket& decoded);
    // Joins up to 4 6-bit values into up to 3 bytes.
    virtual void _DecodeRaw(TempBucket& decoded, const TempBucket& encoded);
    // True for the bytes 7 to 13 and the blank.
    virtual bool _IsBadMimeChar(unsigned char c) const;
    // Capacity of the encoded buffer in bytes (0 before the first use).
    unsigned long EncodedCapacity() const { return m_nEBufLen; }
    // Capacity of the decoded buffer in bytes.
    unsigned long DecodedCapacity() const { return m_nDBufLen; }

    // Shared by all coders, built on the first Decode: every byte maps to 254 (outside the
    // alphabet), alphabet characters (also with the high bit set) to their value, "=" to 255.
    static unsigned char m_DecodeTable[256];
    static bool m_Init;

private:
    static void BuildDecodeTable();
    static void Reserve(unsigned char*& buffer, unsigned long& capacity, unsigned long n);

    unsigned char* m_pDBuffer = nullptr; // decoded bytes
    unsigned char* m_pEBuffer = nullptr; // Base64 text
    unsigned long m_nDBufLen = 0;        // decoded capacity
    unsigned long m_nEBufLen = 0;        // encoded capacity
    long m_nDDataLen = 0;                // decoded size
    long m_nEDataLen = 0;                // encoded size
};
