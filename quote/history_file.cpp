/*
 * Reads and writes history files through IniFile. kKeys gives the section and key for each
 * HistorySlot by the slot's number, so the enum and the table must match entry for entry. BuildIni
 * writes the slots in a fixed order and uses HistoryPresence to skip what does not apply, passing
 * each value through ToUiScript. ParseHistoryFile instead looks up every slot, cuts each value,
 * and then derives the work flags and the product form from two of the texts.
 */
#include "quote/history_file.h"

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace varokin::quote {
namespace {

using S = HistorySlot;

// Position equals slot number, 59 entries. Names such as Cover, Insider and SubTotal recur across
// sections, so only the section and key together identify a value.
constexpr std::array<HistoryKey, kHistorySlotCount> kKeys{{
    {"OperationName", "OperationName"},
    {"OperationName", "LinkMan"},
    {"OperationName", "LinkTel"},
    {"OperationName", "Explain"},
    {"OperationName", "QuoteMan"},
    {"OperationName", "QuoteTel"},
    {"OperationName", "Fax"},
    {"OperationName", "Post"},
    {"OperationName", "Time"},
    {"OperationName", "Company"},
    {"OperationName", "Adress"},
    {"OperationName", "Email"},
    {"Product", "ProductForm"},
    {"Product", "KaiDu"},
    {"Product", "PrintNum"},
    {"Product", "DoContent"},
    {"Cover", "CoverColor"},
    {"Cover", "CoverPaper"},
    {"Cover", "CoverArts"},
    {"Insider", "Inside4Color"},
    {"Insider", "Inside1Color"},
    {"Insider", "Inside4Add4"},
    {"Insider", "Inside1Add1"},
    {"Insider", "InsidePaper"},
    {"Insider", "InsideArts"},
    {"DisignPrice", "Cover"},
    {"DisignPrice", "Insider"},
    {"DisignPrice", "SubTotal"},
    {"PlatePrice", "Cover"},
    {"PlatePrice", "Insider"},
    {"PlatePrice", "SubTotal"},
    {"PrintPrice", "Cover"},
    {"PrintPrice", "Insider"},
    {"PrintPrice", "SubTotal"},
    {"PastWorkPrice", "PastGlue"},
    {"PastWorkPrice", "Folder"},
    {"PastWorkPrice", "House"},
    {"PastWorkPrice", "Line"},
    {"PastWorkPrice", "GlueAct"},
    {"PastWorkPrice", "Gol"},
    {"PastWorkPrice", "Sil"},
    {"PastWorkPrice", "UV"},
    {"PastWorkPrice", "AoTu"},
    {"PastWorkPrice", "ExtractHull"},
    {"PastWorkPrice", "Cut"},
    {"PastWorkPrice", "SubTotal"},
    {"MaterialPrice", "PSPlate"},
    {"MaterialPrice", "CTPPlate"},
    {"MaterialPrice", "PlateNum"},
    {"MaterialPrice", "CoverPaper"},
    {"MaterialPrice", "CoverLin"},
    {"MaterialPrice", "InsiderPaper"},
    {"MaterialPrice", "InsiderLin"},
    {"MaterialPrice", "SubTotal"},
    {"PriceStat", "Tax"},
    {"PriceStat", "OtherPrice"},
    {"PriceStat", "PriceTotal"},
    {"PriceStat", "SinglePirce"},
    {"PriceStat", "Other"},
}};

// Writes slots in the order given, each through the interface script.
class Writer {
public:
    // Holds a reference to the record, so it must not outlive it; BuildIni uses it only within the
    // call.
    Writer(const QuoteRecord& record, UiScript script) : m_record(record), m_script(script) {}

    void Put(HistorySlot slot) {
        const HistoryKey key = KeyOf(slot);
        m_ini.Set(key.section, key.key, ToUiScript(m_record.Text(slot), m_script));
    }
    void PutRange(HistorySlot first, HistorySlot last) {
        // Both ends are included, and the slots in between must be consecutive. For example,
        // OperationName..Email covers all 12 [OperationName] keys.
        for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s)
            Put(static_cast<HistorySlot>(s));
    }
    // Cover, Insider (books only), SubTotal of one work section.
    void PutWork(HistorySlot cover, bool single) {
        // Relies on each work section's slots being Cover, Insider, SubTotal in consecutive
        // numbers, as kKeys lists for the three price sections.
        const int first = static_cast<int>(cover);
        Put(cover);
        if (!single)
            Put(static_cast<HistorySlot>(first + 1));
        Put(static_cast<HistorySlot>(first + 2));
    }
    const IniFile& Ini() const { return m_ini; }

private:
    const QuoteRecord& m_record;
    UiScript m_script;
    IniFile m_ini;
};

IniFile BuildIni(const QuoteRecord& record, const HistoryPresence& presence, UiScript script) {
    Writer w(record, script);
    // Decided once. A single sheet drops the whole [Insider] section, the Insider key of each work
    // section, and both inner material keys.
    const bool single = presence.IsSingleSheet();
    w.PutRange(S::OperationName, S::Email);
    w.PutRange(S::ProductForm, S::DoContent);
    w.PutRange(S::CoverColor, S::CoverArts);
    if (!single)
        w.PutRange(S::Inside4Color, S::InsideArts);
    if (presence.design)
        w.PutWork(S::DesignCover, single);
    if (presence.plates)
        w.PutWork(S::PlateCover, single);
    if (presence.printing) {
        w.PutWork(S::PrintCover, single);
        // Present items are written in kPostPressOrder. The foil item becomes Gol or Sil depending
        // on goldFoil.
        for (PostPressItem item : kPostPressOrder)
            if (presence.postPress.Has(item))
                w.Put(PostPressSlot(item, presence.postPress.goldFoil));
        w.Put(S::PostSubTotal);
        // Exactly one of the two plate keys is written.
        w.Put(presence.psPlates ? S::PSPlate : S::CTPPlate);
        w.Put(S::PlateNum);
        w.Put(S::MaterialCoverPaper);
        w.Put(S::CoverLin);
        if (!single) {
            w.Put(S::InsiderPaper);
            w.Put(S::InsiderLin);
        }
        w.Put(S::MaterialSubTotal);
    }
    // The totals are always written, even with no work section. Other comes before OtherPrice
    // here, whereas kKeys lists it last.
    w.Put(S::Tax);
    w.Put(S::Other);
    w.Put(S::OtherPrice);
    w.Put(S::PriceTotal);
    w.Put(S::SinglePirce);
    return w.Ini();
}

} // namespace

HistorySlot PostPressSlot(PostPressItem item, bool goldFoil) {
    switch (item) {
    case PostPressItem::Lamination:
        return S::PastGlue;
    case PostPressItem::Folding:
        return S::Folder;
    case PostPressItem::SaddleStitching:
        return S::House;
    case PostPressItem::Sewing:
        return S::Line;
    case PostPressItem::GlueBinding:
        return S::GlueAct;
    case PostPressItem::Foil:
        return goldFoil ? S::Gol : S::Sil;
    case PostPressItem::Uv:
        return S::UV;
    case PostPressItem::Embossing:
        return S::AoTu;
    case PostPressItem::HardcoverCase:
        return S::ExtractHull;
    case PostPressItem::Cutting:
        return S::Cut;
    }
    // Reached only for a value outside the listed cases, which then maps to Cut.
    return S::Cut;
}

HistoryKey KeyOf(HistorySlot slot) {
    return kKeys[static_cast<int>(slot)];
}

const std::array<HistorySlot, kHistorySlotCount>& ReaderOrder() {
    // The identity order 0 to 58 is built once, on the first call, and shared by every later call.
    static const auto order = [] {
        std::array<HistorySlot, kHistorySlotCount> slots{};
        for (std::size_t i = 0; i < kHistorySlotCount; ++i)
            slots[i] = static_cast<HistorySlot>(i);
        return slots;
    }();
    return order;
}

std::string SerializeHistoryFile(const QuoteRecord& record, const HistoryPresence& presence,
                                 UiScript script) {
    return BuildIni(record, presence, script).Serialize();
}

WriteStatus WriteHistoryFile(const std::filesystem::path& path, const QuoteRecord& record,
                             const HistoryPresence& presence, UiScript script) {
    return WriteFileAtomically(path, SerializeHistoryFile(record, presence, script));
}

QuoteRecord ParseHistoryFile(std::string_view bytes, UiScript script) {
    const IniFile ini = IniFile::Parse(bytes);
    QuoteRecord record;
    for (HistorySlot slot : ReaderOrder()) {
        const HistoryKey key = KeyOf(slot);
        // A missing section or key gives an empty text. FirstCodePoints cuts at 299 characters,
        // not bytes, so a multi-byte character is never split.
        record.SetText(slot, std::string(text::FirstCodePoints(ini.Get(key.section, key.key),
                                                               kHistoryValueLimit)));
    }

    const std::string& content = record.Text(S::DoContent);
    // Each flag is a substring test against the content text, so one text can set any combination
    // of the three flags.
    const auto mentions = [&](std::string_view word) {
        return content.find(ToUiScript(word, script)) != std::string::npos;
    };
    record.designPresent = mentions(kContentWords[0]);
    record.platesPresent = mentions(kContentWords[1]);
    record.printingPresent = mentions(kContentWords[2]);

    // Stays -1 unless the text equals one of the words in the interface script exactly.
    record.productFormIndex = -1;
    for (std::size_t i = 0; i < kProductFormWords.size(); ++i)
        if (record.Text(S::ProductForm) == ToUiScript(kProductFormWords[i], script))
            record.productFormIndex = static_cast<int>(i);
    // Set even when the input was empty, so a caller cannot use it to tell a missing file from a
    // loaded one.
    record.loaded = true;
    return record;
}

QuoteRecord ReadHistoryFile(const std::filesystem::path& path, UiScript script) {
    const auto bytes = ReadWholeFile(path, kHistoryFileLimit);
    // With no bytes back, the record is parsed from an empty view and every slot reads as empty.
    return ParseHistoryFile(bytes ? std::string_view(*bytes) : std::string_view{}, script);
}

double HistoryNumber(std::string_view value) {
    // Uses the shared finite-number grammar, so an overflowing value gives 0, not infinity.
    return ParseFiniteNumber(value);
}

} // namespace varokin::quote
