/*
 * Checks the history file writer and reader against hand-written GB18030 fixtures. On the write
 * side, each SampleQuote is built into sheet data by BuildQuoteSheet and reduced to a record and
 * presence flags by QuoteRecordOf and HistoryPresenceOf. That pair is then serialized to a string
 * or written to disk, and the bytes must match the fixture. On the read side, ParseHistoryFile or
 * ReadHistoryFile yields a QuoteRecord whose slots are read with Text, and QuoteSheetOf turns it
 * back into sheet data for a full round trip. Further tests pin case-insensitive keys, script
 * handling, the value length limit, whole-file replacement, failed writes and the leading-number
 * parser.
 */
#include "platform/codepage.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"
#include "quote/history_file.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_record.h"
#include "quote/tests/fixture_files.h"
#include "quote/tests/sample_quotes.h"

#include <gtest/gtest.h>

namespace varokin::quote {
namespace {

using S = HistorySlot;
using testing::FixtureBytes;
using testing::SampleQuote;
using varokin::testing_support::TempFolder;

// Builds the sheet with layout 1 and fails the test if any validation message comes back; gtest
// evaluates the streamed text only on failure, so front() is reached only when the list is
// non-empty.
QuoteSheetData BuildSample(const SampleQuote& sample) {
    SheetMessages messages;
    QuoteSheetData data = BuildQuoteSheet(sample.job, sample.values, sample.typed, 1, messages);
    EXPECT_TRUE(messages.empty()) << sample.fixture << ": " << messages.front();
    return data;
}

// Serializes in memory so the bytes can be compared straight with the fixture; the simplified
// default is the script every fixture comparison here uses.
std::string SerializeSample(const SampleQuote& sample, UiScript script = UiScript::Simplified) {
    const QuoteSheetData data = BuildSample(sample);
    return SerializeHistoryFile(QuoteRecordOf(data), HistoryPresenceOf(data), script);
}

// Parameterized over AllSamples, so each fixture runs both the write test and the viewer round
// trip.
class HistoryFixtureTest : public ::testing::TestWithParam<SampleQuote> {};

// The writer's bytes equal the hand-written fixture: sections, key order, skipped keys, value
// formats, GB18030, CRLF, no byte-order mark.
TEST_P(HistoryFixtureTest, WritesTheFixtureByteForByte) {
    const SampleQuote& sample = GetParam();
    EXPECT_EQ(SerializeSample(sample), FixtureBytes(sample.fixture));

    // The second comparison goes through WriteHistoryFile and reads the file back, so the disk
    // path may add nothing of its own, such as a byte-order mark or other line endings.
    TempFolder folder;
    const auto path = folder / "quote.his";
    const QuoteSheetData data = BuildSample(sample);
    ASSERT_EQ(
        WriteHistoryFile(path, QuoteRecordOf(data), HistoryPresenceOf(data), UiScript::Simplified),
        WriteStatus::Ok);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), FixtureBytes(sample.fixture));
}

// What the history viewer saves again after reading a file is the same file.
TEST_P(HistoryFixtureTest, ViewerSavesWhatItReadUnchanged) {
    const SampleQuote& sample = GetParam();
    // Parses the raw fixture bytes; loaded must be true before the record is turned back into a
    // sheet.
    const QuoteRecord read = ParseHistoryFile(FixtureBytes(sample.fixture), UiScript::Simplified);
    ASSERT_TRUE(read.loaded);
    const QuoteSheetData viewed = QuoteSheetOf(read, 1);
    // The round trip is fixture to record to sheet to record to bytes; any key the reader drops or
    // formats differently shows up as a byte difference.
    EXPECT_EQ(SerializeHistoryFile(QuoteRecordOf(viewed), HistoryPresenceOf(viewed),
                                   UiScript::Simplified),
              FixtureBytes(sample.fixture));
}

// The name generator cuts at the first dot, so "paperback_full.his" becomes "paperback_full";
// gtest allows only letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Samples, HistoryFixtureTest, ::testing::ValuesIn(testing::AllSamples()),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

// One row per expectation: the fixture to parse, the slot to read and the exact text expected in
// it.
struct SlotCase {
    const char* fixture;
    HistorySlot slot;
    const char* expected;
};

// Reading back: every written key lands in its slot; skipped keys read as "".
TEST(HistoryReadTest, ReadsEachKeyIntoItsSlot) {
    // Amounts are truncated, not rounded, to three decimals: PrintCover 1234.5678 reads
    // "1234.567元" and InsiderLin 12.3456 reads "12.345令纸". Subtotals are whole yuan, so 7634.5678
    // reads "7634元". PlateNum is cover plus inner plates, 4 + 40 = 44. The unit price 51976.6643 /
    // 3000 = 17.3255 reads "17.325元/册". A CRLF in the notes becomes two blanks.
    const SlotCase cases[] = {
        {"paperback_full.his", S::OperationName, "新华书店年度画册"},
        {"paperback_full.his", S::Explain, "第一行  第二行"},
        {"paperback_full.his", S::Email, "quote@example.com"},
        {"paperback_full.his", S::KaiDu, "大度16开"},
        {"paperback_full.his", S::Inside1Add1, "16 P"},
        {"paperback_full.his", S::PrintCover, "1234.567元"},
        {"paperback_full.his", S::PrintSubTotal, "7634元"},
        {"paperback_full.his", S::Gol, "1350元"},
        {"paperback_full.his", S::Sil, ""},
        {"paperback_full.his", S::House, ""},
        {"paperback_full.his", S::CTPPlate, ""},
        {"paperback_full.his", S::PlateNum, "44块"},
        {"paperback_full.his", S::Other, "装订加急"},
        {"paperback_full.his", S::OtherPrice, "+25元"},
        {"paperback_full.his", S::SinglePirce, "17.325元/册"},
        {"hardcover.his", S::Sil, "800元"},
        {"hardcover.his", S::ExtractHull, "6000元"},
        {"hardcover.his", S::Line, ""},
        {"hardcover.his", S::OtherPrice, "-30元"},
        {"hardcover.his", S::InsiderLin, "12.345令纸"},
        {"saddle.his", S::House, "180元"},
        {"saddle.his", S::DesignCover, ""},
        {"saddle.his", S::PlateSubTotal, ""},
        {"single.his", S::Inside4Color, ""},
        {"single.his", S::InsideArts, ""},
        {"single.his", S::DesignInsider, ""},
        {"single.his", S::PrintInsider, ""},
        {"single.his", S::InsiderPaper, ""},
        {"single.his", S::Cut, "133.333元"},
        {"single.his", S::OtherPrice, "0元"},
        {"single.his", S::SinglePirce, "0.92元/张"},
        {"design_only.his", S::PrintNum, ""},
        {"design_only.his", S::CoverPaper, ""},
        {"design_only.his", S::PrintSubTotal, ""},
        {"design_only.his", S::PostSubTotal, ""},
        {"design_only.his", S::MaterialSubTotal, ""},
        {"design_only.his", S::SinglePirce, ""},
        {"design_only.his", S::DesignSubTotal, "11100元"},
    };
    // Each row parses its fixture afresh; the failure text names the slot number and its
    // section/key from KeyOf, which locates the failing row.
    for (const SlotCase& c : cases) {
        const QuoteRecord r = ParseHistoryFile(FixtureBytes(c.fixture), UiScript::Simplified);
        EXPECT_EQ(r.Text(c.slot), c.expected)
            << c.fixture << " slot " << static_cast<int>(c.slot) << " (" << KeyOf(c.slot).section
            << "/" << KeyOf(c.slot).key << ")";
    }
}

// productFormIndex follows the form word: 0 paperback, 1 hardcover, 2 saddle, 3 single sheet. The
// three work flags come from the file, so the saddle (printing only) and design-only samples show
// flags that are off.
TEST(HistoryReadTest, DerivesProductFormAndWorkFlags) {
    struct Case {
        const char* fixture;
        int form;
        bool design, plates, printing;
    } cases[] = {
        {"paperback_full.his", 0, true, true, true}, {"hardcover.his", 1, true, true, true},
        {"saddle.his", 2, false, false, true},       {"single.his", 3, true, true, true},
        {"design_only.his", 0, true, false, false},
    };
    for (const Case& c : cases) {
        const QuoteRecord r = ParseHistoryFile(FixtureBytes(c.fixture), UiScript::Simplified);
        EXPECT_EQ(r.productFormIndex, c.form) << c.fixture;
        EXPECT_EQ(r.designPresent, c.design) << c.fixture;
        EXPECT_EQ(r.platesPresent, c.plates) << c.fixture;
        EXPECT_EQ(r.printingPresent, c.printing) << c.fixture;
        EXPECT_TRUE(r.loaded);
    }
}

TEST(HistoryReadTest, MissingKeysAndFilesReadEmpty) {
    // A file holding only the product form yields index 3; every other slot the reader knows reads
    // "".
    const QuoteRecord partial = ParseHistoryFile(
        codepage::Utf8ToLegacy("[Product]\r\nProductForm=单张\r\n"), UiScript::Simplified);
    EXPECT_EQ(partial.productFormIndex, 3);
    EXPECT_TRUE(partial.loaded);
    for (HistorySlot slot : ReaderOrder()) {
        if (slot != S::ProductForm) {
            EXPECT_EQ(partial.Text(slot), "") << static_cast<int>(slot);
        }
    }

    TempFolder folder;
    // A file that does not exist still gives a loaded record, with index -1 and all work flags
    // off, rather than an error.
    const QuoteRecord missing = ReadHistoryFile(folder / "none.his", UiScript::Simplified);
    EXPECT_TRUE(missing.loaded);
    EXPECT_EQ(missing.productFormIndex, -1);
    EXPECT_FALSE(missing.designPresent || missing.platesPresent || missing.printingPresent);
}

TEST(HistoryReadTest, KeysAreFoundWhateverTheirCase) {
    // Section and key names match regardless of case: "[product]" and "PRODUCTFORM" still find the
    // form, giving index 1.
    const QuoteRecord r = ParseHistoryFile("[product]\r\nPRODUCTFORM=\xbe\xab\xd7\xb0\xb1\xbe\r\n",
                                           UiScript::Simplified); // 精装本 in GB18030
    EXPECT_EQ(r.productFormIndex, 1);
}

// A file saved in traditional script no longer matches the simplified product words.
TEST(HistoryReadTest, TraditionalFileReadInSimplifiedHasNoProductForm) {
    // Writing the paperback in traditional script stores the traditional form word, which none of
    // the simplified product words match.
    const std::string traditional =
        SerializeSample(testing::PaperbackFull(), UiScript::Traditional);
    const QuoteRecord asSimplified = ParseHistoryFile(traditional, UiScript::Simplified);
    EXPECT_EQ(asSimplified.Text(S::ProductForm), "平裝本");
    // With no matching form word the index stays -1 and the work flags stay off; the next line
    // pins the message text used for this case.
    EXPECT_EQ(asSimplified.productFormIndex, -1);
    EXPECT_FALSE(asSimplified.designPresent);
    EXPECT_EQ(kInvalidProductFormMessage, "产品形式非法!");

    // Read in the script it was written in, the same bytes give index 0 and all three work flags.
    const QuoteRecord asTraditional = ParseHistoryFile(traditional, UiScript::Traditional);
    EXPECT_EQ(asTraditional.productFormIndex, 0);
    EXPECT_TRUE(asTraditional.designPresent && asTraditional.platesPresent &&
                asTraditional.printingPresent);
    // Typed texts pass through the script too.
    EXPECT_EQ(asTraditional.Text(S::Company), "北京印刷廠");
}

// The limit counts characters, not bytes. 350 'x' keep 299 of them. 320 copies of a three-byte
// UTF-8 character keep 299 characters, which is 897 bytes, so no character is split.
TEST(HistoryReadTest, ValuesAreCutTo299Characters) {
    const std::string longName(350, 'x');
    const std::string longChinese = [] {
        std::string s;
        for (int i = 0; i < 320; ++i)
            s += "说";
        return s;
    }();
    const QuoteRecord r =
        ParseHistoryFile(codepage::Utf8ToLegacy("[OperationName]\r\nOperationName=" + longName +
                                                "\r\nExplain=" + longChinese + "\r\n"),
                         UiScript::Simplified);
    EXPECT_EQ(r.Text(S::OperationName), std::string(299, 'x'));
    EXPECT_EQ(r.Text(S::Explain), longChinese.substr(0, 299 * 3));
}

// Each write replaces the file whole: after the paperback and then the single sheet, the bytes
// equal single.his. No paperback key survives, so Inside4Color reads empty.
TEST(HistoryWriteTest, SavingTwiceKeepsOnlyTheSecondQuote) {
    TempFolder folder;
    const auto path = folder / "twice.his";
    for (const SampleQuote& sample : {testing::PaperbackFull(), testing::Single()}) {
        const QuoteSheetData data = BuildSample(sample);
        ASSERT_EQ(WriteHistoryFile(path, QuoteRecordOf(data), HistoryPresenceOf(data),
                                   UiScript::Simplified),
                  WriteStatus::Ok);
    }
    EXPECT_EQ(ReadWholeFile(path).value_or(""), FixtureBytes("single.his"));
    EXPECT_FALSE(ReadHistoryFile(path, UiScript::Simplified).Text(S::Inside4Color).size());
}

TEST(HistoryWriteTest, FailedWriteLeavesTheEarlierFile) {
    TempFolder folder;
    const auto path = folder / "kept.his";
    const QuoteSheetData first = BuildSample(testing::Saddle());
    ASSERT_EQ(WriteHistoryFile(path, QuoteRecordOf(first), HistoryPresenceOf(first),
                               UiScript::Simplified),
              WriteStatus::Ok);
    const QuoteSheetData second = BuildSample(testing::Single());
    // The fault is scoped to the lambda, so the first write above succeeds normally and only this
    // second write fails.
    const WriteStatus status = [&] {
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotWrite);
        return WriteHistoryFile(path, QuoteRecordOf(second), HistoryPresenceOf(second),
                                UiScript::Simplified);
    }();
    EXPECT_EQ(status, WriteStatus::CannotWrite);
    // After the failed write the saddle bytes are still in place, with no part of the single
    // sheet.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), FixtureBytes("saddle.his"));
}

// Typed text cannot add keys or sections: a line break becomes a blank, the rest is kept.
TEST(HistoryWriteTest, TypedLineBreaksStayOnOneLine) {
    QuoteRecord record;
    record.SetText(S::Explain, "a\r\n[PriceStat]\nPriceTotal=1元");
    // An empty record with default presence is enough to serialize just the typed note.
    const std::string bytes = SerializeHistoryFile(record, {}, UiScript::Simplified);
    const QuoteRecord back = ParseHistoryFile(bytes, UiScript::Simplified);
    // Each \r and each \n becomes one blank, so "\r\n" gives two; the "[PriceStat]" text stays
    // inside Explain, and PriceTotal stays empty.
    EXPECT_EQ(back.Text(S::Explain), "a  [PriceStat] PriceTotal=1元");
    EXPECT_EQ(back.Text(S::PriceTotal), "");
}

// HistoryNumber reads the number a text starts with and ignores the unit after it. It accepts a
// leading sign and an exponent, and gives 0 for a text with no leading number or for a value
// beyond double range.
TEST(HistoryNumberTest, ReadsTheLeadingNumberOfAText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1234.5元", 1234.5},
        {"+5元", 5},
        {"-30元", -30},
        {"", 0},
        {"元", 0},
        {"10.5块", 10.5},
        {"14.092元/册", 14.092},
        {"1e3元", 1000},
        {"3000册", 3000},
        {"1e999元", 0}, // too large for a double: never an infinite amount on the sheet
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(HistoryNumber(c.text), c.value) << c.text;
}

} // namespace
} // namespace varokin::quote
