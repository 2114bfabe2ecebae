/*
 * Measures and cuts UTF-8 text by character starts. Any byte that is not a continuation byte
 * (10xxxxxx) begins a character, and an ASCII lead counts width 1 while any other lead counts 2.
 * CutToLimit works on the list of start offsets, so a cut always falls on a character boundary.
 */
#include "cards/ui/prompt_width.h"

#include <vector>

namespace varokin::cardui {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offsets of the characters' starts, plus the text's end.
std::vector<std::size_t> CharacterStarts(std::string_view utf8) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])))
            starts.push_back(i);
    starts.push_back(utf8.size());
    return starts;
}

int CharacterWidth(unsigned char lead) {
    return lead < 0x80 ? 1 : 2;
}

} // namespace

int TextWidth(std::string_view utf8) {
    int width = 0;
    for (const char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            width += CharacterWidth(static_cast<unsigned char>(c));
    return width;
}

std::optional<std::string> CutToLimit(std::string_view utf8, int limit) {
    const std::vector<std::size_t> starts = CharacterStarts(utf8);
    // starts holds one offset past the last character, so length is the character count.
    const int length = static_cast<int>(starts.size()) - 1;
    if (length <= limit)
        return std::nullopt;
    int width = 0;
    for (int i = 0; i < limit; ++i)
        width += CharacterWidth(static_cast<unsigned char>(utf8[starts[i]]));
    // The scan adds widths from character limit onwards until the width reaches 2 × limit. With
    // limit 6 and seven Chinese characters, the first six already give 12 ≥ 12 at i = 6, so six
    // are kept. Thirteen digits reach 12 only at i = 12, so twelve are kept.
    for (int i = limit; i <= 2 * limit && i < length; ++i) {
        if (width >= 2 * limit)
            return std::string(utf8.substr(0, starts[i]));
        width += CharacterWidth(static_cast<unsigned char>(utf8[starts[i]]));
    }
    return std::nullopt;
}

} // namespace varokin::cardui
