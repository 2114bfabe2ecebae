// Turning the bytes of a card file into the one joined UTF-8 text the card reader parses,
// without a copy per step: the text is decoded piece by piece straight into a buffer of its
// final size, and line ends are dropped on the way.
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

// The file's bytes as one UTF-8 text: UTF-16LE after an FF FE mark (a last odd byte is
// ignored, lone surrogates become U+FFFD), UTF-8 after an EF BB BF mark (invalid sequences
// become U+FFFD), GB18030 otherwise; every LF, a CR right before an LF and a CR at the very end
// are removed and nothing is inserted. The result's capacity is its size plus the dropped line
// ends: a large file never pays for a growing buffer or a second copy.
std::string DecodeJoinedCardText(std::string_view bytes);

} // namespace varokin::cards
