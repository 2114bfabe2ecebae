// Base64 decoding of arbitrary bytes, and encode -> decode giving the input back.
#include "common/base64_coder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Decoded output must be 0-terminated at its size. Encoding n bytes must give 4 characters per
// started group of 3, so 4 bytes give 8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBase64Coder decoder;
    decoder.Decode(data, size);
    if (decoder.DecodedMessage()[decoder.DecodedMessageSize()] != 0)
        std::abort();

    CBase64Coder encoder;
    encoder.Encode(data, size);
    if (static_cast<size_t>(encoder.EncodedMessageSize()) != (size + 2) / 3 * 4)
        std::abort();
    CBase64Coder back;
    back.Decode(encoder.EncodedMessage());
    // Each "=" adds one byte to the decoded size: 4 input bytes give 2 padding bytes, so decoding
    // back yields 6.
    const size_t padding = (3 - size % 3) % 3;
    if (static_cast<size_t>(back.DecodedMessageSize()) != size + padding)
        std::abort();
    if (size > 0 && std::memcmp(back.DecodedMessage(), data, size) != 0)
        std::abort();
    return 0;
}
