// Repairs the text layer of PDFs that Qt writes. Qt maps each embedded glyph back to the lowest
// code point that the font draws with it, and the CJK fonts draw radicals (U+2E80-U+2FDF) with
// the same glyphs as ideographs: copied or searched text then reads "费⽤明细" instead of
// "费用明细". The page itself is drawn correctly; only the ToUnicode maps are wrong.
#pragma once

#include <cstddef>
#include <string>

namespace varokin::quote {

// The ideograph a radical stands for (e.g. U+2F64 -> U+7528 用), or 0 for any other code point.
char32_t IdeographForRadical(char32_t codePoint);

// Rewrites every radical on the target side of the PDF's uncompressed ToUnicode maps to its
// ideograph, in place and without changing the file's length (4 hex digits for 4 hex digits, so
// the cross-reference offsets stay valid). Source codes, compressed streams and everything outside
// the maps are left alone. Returns the number of values rewritten.
std::size_t RepairPdfToUnicode(std::string& pdf);

} // namespace varokin::quote
