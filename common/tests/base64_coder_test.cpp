/*
 * Checks CBase64Coder, which keeps an encoded text and a decoded byte buffer side by side. Encode
 * fills both and records the source length, while Decode fills the decoded side from text. The
 * tables pin down padding, skipped whitespace, how many bytes a short or padded text yields and
 * the zero kept after the decoded bytes. The later tests cover buffer growth in 4096-byte blocks
 * and copies that keep buffers of their own.
 */
#include "common/base64_coder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds the string from the reported size, because decoded bytes may hold zeros where a C-string
// read would stop.
std::string Decoded(const CBase64Coder& c) {
    return std::string(c.DecodedMessage(), static_cast<size_t>(c.DecodedMessageSize()));
}

TEST(Base64CoderTest, EncodeTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ma", "TWE="},
        {"M", "TQ=="},
        {"Man", "TWFu"},
        {"", ""},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
    };
    for (const auto& [plain, encoded] : cases) {
        CBase64Coder c;
        c.Encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        EXPECT_STREQ(c.EncodedMessage(), encoded.c_str()) << plain;
        EXPECT_EQ(c.EncodedMessageSize(), static_cast<long>(encoded.size())) << plain;
        EXPECT_EQ(c.DecodedMessageSize(), static_cast<long>(plain.size())) << plain;
    }
}

TEST(Base64CoderTest, DecodeTable) {
    // The expected sizes are three quarters of the count of alphabet and padding characters,
    // rounded up: "T" gives 1, "TWE" gives 3 and "TQ==" gives 3, with the missing bytes left as
    // zeros. Whitespace and CR LF are skipped, so "TW\r\nFu" still gives 3.
    const std::tuple<const char*, std::string, long> cases[] = {
        {"TWFu", "Man", 3},
        {"TW\r\nFu", "Man", 3},
        {"TWE=", std::string("Ma\0", 3), 3},
        {"TQ==", std::string("M\0\0", 3), 3},
        {"TWE", std::string("Ma\0", 3), 3},
        {"T", std::string("\0", 1), 1},
        {"", "", 0},
        {" \t\n", "", 0},
        {"T\xd7\xc6u", "Man", 3}, // alphabet characters with the high bit set
    };
    for (const auto& [text, plain, size] : cases) {
        CBase64Coder c;
        c.Decode(text);
        EXPECT_EQ(c.DecodedMessageSize(), size) << text;
        EXPECT_EQ(Decoded(c), plain) << text;
        // One zero byte is expected right after the decoded bytes, so DecodedMessage can also be
        // read as a C string.
        EXPECT_EQ(c.DecodedMessage()[size], 0) << text;
    }
}

TEST(Base64CoderTest, RoundTripOfEveryByte) {
    std::string all;
    for (int i = 0; i < 256 * 20; ++i)
        all += static_cast<char>(i % 256);
    CBase64Coder enc;
    enc.Encode(reinterpret_cast<const unsigned char*>(all.data()), all.size());
    CBase64Coder dec;
    dec.Decode(enc.EncodedMessage());
    // 5120 bytes is not a multiple of three, so the decoded buffer may hold padding zeros past the
    // source; only the prefix is compared.
    EXPECT_EQ(Decoded(dec).substr(0, all.size()), all);
}

TEST(Base64CoderTest, NullInputsDoNothing) {
    CBase64Coder c;
    c.Encode(static_cast<const char*>(nullptr));
    c.Decode(static_cast<const char*>(nullptr));
    EXPECT_STREQ(c.EncodedMessage(), "");
    EXPECT_STREQ(c.DecodedMessage(), "");
    EXPECT_EQ(c.EncodedMessageSize(), 0);
    c.Encode(static_cast<const unsigned char*>(nullptr), 99);
    EXPECT_EQ(c.DecodedMessageSize(), 0);
}

class CoderWithBuffers : public CBase64Coder {
public:
    using CBase64Coder::AllocDecode;
    using CBase64Coder::AllocEncode;
    using CBase64Coder::DecodedCapacity;
    using CBase64Coder::EncodedCapacity;
};

TEST(Base64CoderTest, BuffersGrowInBlocks) {
    CoderWithBuffers c;
    EXPECT_EQ(c.EncodedCapacity(), 0u);
    // The expectations fit a capacity of one 4096-byte block more than the whole blocks asked for:
    // 4096 gives 8192, 0 gives 4096 and 8192 gives 12288. A smaller request never shrinks the
    // buffer.
    c.AllocEncode(4096);
    EXPECT_EQ(c.EncodedCapacity(), 8192u);
    EXPECT_EQ(c.EncodedMessageSize(), 0);
    c.AllocEncode(100); // already more than enough
    EXPECT_EQ(c.EncodedCapacity(), 8192u);
    c.AllocDecode(0);
    EXPECT_EQ(c.DecodedCapacity(), 4096u);
    c.AllocDecode(8192);
    EXPECT_EQ(c.DecodedCapacity(), 12288u);
    // A text longer than one block still encodes and decodes whole.
    const std::string big(10000, 'q');
    c.Encode(big.c_str());
    // 10000 bytes make 3334 groups of three, the last one short, and 3334 times 4 is 13336
    // characters.
    EXPECT_EQ(c.EncodedMessageSize(), 13336);
    CBase64Coder d;
    d.Decode(c.EncodedMessage());
    EXPECT_EQ(Decoded(d).substr(0, big.size()), big);
}

TEST(Base64CoderTest, CopiesOwnTheirBuffers) {
    CBase64Coder a;
    a.Encode("Man");
    // b is copied before a is re-encoded, so b must still show the old text.
    CBase64Coder b(a);
    a.Encode("M");
    EXPECT_STREQ(b.EncodedMessage(), "TWFu");
    EXPECT_EQ(b.DecodedMessageSize(), 3);
    b = a;
    EXPECT_STREQ(b.EncodedMessage(), "TQ==");
    CBase64Coder& same = b;
    b = same;
    EXPECT_STREQ(b.EncodedMessage(), "TQ==");
}

} // namespace
