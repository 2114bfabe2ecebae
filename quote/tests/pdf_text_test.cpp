/*
 * Tests the PDF text repair that replaces radical code points with their ideographs.
 * IdeographForRadical gives the ideograph for a radical and 0 for any other code point.
 * RepairPdfToUnicode edits a PDF's bytes in place, rewrites targets inside ToUnicode maps, and
 * returns how many targets it changed.
 */
#include "quote/pdf_text.h"

#include <gtest/gtest.h>

namespace varokin::quote {
namespace {

TEST(PdfTextTest, RadicalsMapToTheirIdeographs) {
    EXPECT_EQ(IdeographForRadical(0x2F64), U'用');
    EXPECT_EQ(IdeographForRadical(0x2F08), U'人');
    EXPECT_EQ(IdeographForRadical(0x2EDA), U'页');
    EXPECT_EQ(IdeographForRadical(0x2F8A), U'色');
    // An ideograph or a Latin letter is not a radical, so both give 0.
    EXPECT_EQ(IdeographForRadical(U'用'), 0u);
    EXPECT_EQ(IdeographForRadical(U'A'), 0u);
    EXPECT_EQ(IdeographForRadical(0x2E80), 0u); // a radical without an ideograph of its own
}

// A ToUnicode map as Qt writes it: only the targets change, and the length stays.
TEST(PdfTextTest, RepairsTargetsOfTheToUnicodeMap) {
    // Only targets inside begincmap…endcmap change; the <2F08> before the map, the <2F64> after it
    // and the bfchar source code <2F64> are kept. Array targets are repaired one by one, and
    // lowercase hex is accepted (<2eda> becomes <9875>). The range 0007–0009, with a single start
    // target, is left as is. Four targets change: one bfchar, two array entries and one
    // single-code range.
    const std::string before = "1 0 obj\n<< /Length 9 >>\nstream\n<2F08> text outside\nendstream\n"
                               "begincmap\n"
                               "2 beginbfchar\n"
                               "<2F64> <2F64>\n"
                               "<0005> <4E1A>\n"
                               "endbfchar\n"
                               "4 beginbfrange\n"
                               "<0000> <0000> <0000>\n"
                               "<0001> <0004> [<4E1A> <2F08> <0031> <2eda>]\n"
                               "<0006> <0006> <2F8A>\n"
                               "<0007> <0009> <2F00>\n"
                               "endbfrange\n"
                               "endcmap\n"
                               "<2F64> after the map\n";
    const std::string expected =
        "1 0 obj\n<< /Length 9 >>\nstream\n<2F08> text outside\nendstream\n"
        "begincmap\n"
        "2 beginbfchar\n"
        "<2F64> <7528>\n"
        "<0005> <4E1A>\n"
        "endbfchar\n"
        "4 beginbfrange\n"
        "<0000> <0000> <0000>\n"
        "<0001> <0004> [<4E1A> <4EBA> <0031> <9875>]\n"
        "<0006> <0006> <8272>\n"
        "<0007> <0009> <2F00>\n"
        "endbfrange\n"
        "endcmap\n"
        "<2F64> after the map\n";
    std::string pdf = before;
    EXPECT_EQ(RepairPdfToUnicode(pdf), 4u);
    EXPECT_EQ(pdf, expected);
    // Each four-digit target is replaced by four digits, so no byte after the map moves.
    EXPECT_EQ(pdf.size(), before.size());
    // Repaired targets are no longer radicals, so a second pass changes nothing.
    EXPECT_EQ(RepairPdfToUnicode(pdf), 0u); // nothing left to repair
}

TEST(PdfTextTest, LeavesOtherBytesAlone) {
    // An empty buffer, a map header alone, a range cut off mid-code and binary bytes with no map
    // all return 0 and leave every byte as it was.
    for (std::string pdf :
         {std::string(), std::string("begincmap"), std::string("begincmap\n3 beginbfrange\n<00"),
          std::string("%PDF-1.4\nbinary \x01\x02<2F64\n")}) {
        const std::string copy = pdf;
        EXPECT_EQ(RepairPdfToUnicode(pdf), 0u);
        EXPECT_EQ(pdf, copy);
    }
}

} // namespace
} // namespace varokin::quote
