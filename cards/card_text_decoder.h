// Decoding card files and foreign text files without a copy per step: the card reader's joined
// text is decoded piece by piece straight into a buffer of its final size (line ends dropped on
// the way); the CSV reader takes the decoded text piece by piece.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace varokin::cards {

// The file's bytes as one UTF-8 text: UTF-16LE after an FF FE mark (a last odd byte is
// ignored, lone surrogates become U+FFFD), UTF-8 after an EF BB BF mark (invalid sequences
// become U+FFFD), UTF-8 without a mark when the bytes are valid UTF-8, GB18030 otherwise; every LF,
// a CR right before an LF and a CR at the very end are removed and nothing is inserted. The
// result's capacity is its size plus the dropped line ends: a large file never pays for a growing
// buffer or a second copy.
std::string DecodeJoinedCardText(std::string_view bytes);

// Whether bytes are valid UTF-8 once line folds (CR LF or LF followed by one space or tab) are
// taken out: a vCard may be folded inside a character.
bool IsUtf8OnceUnfolded(std::string_view bytes);

// Receives decoded UTF-8 text piece by piece.
using PieceSink = std::function<void(std::string_view)>;

// The UTF-8 text DecodeForeignText gives, handed to sink in pieces of about a megabyte (a
// UTF-8 file as one piece, without a copy), so that a reader never holds the whole decoded
// text.
void DecodeForeignTextInPieces(std::string_view bytes, const PieceSink& sink);

// DecodeForeignTextInPieces for a file that is read a megabyte at a time (read twice when it
// may be UTF-8: once to check, once to decode), so that neither its bytes nor its text are ever
// held whole. A file that is not a regular file is read whole first. False when it is missing,
// unreadable, a folder or larger than maxBytes (a read error or a file that grows past maxBytes
// may come after some pieces: the caller drops what it made of them).
bool DecodeForeignFileInPieces(const std::filesystem::path& path, std::size_t maxBytes,
                               const PieceSink& sink);

} // namespace varokin::cards
