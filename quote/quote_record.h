// One saved quote as the history file holds it: 59 display texts addressed by (section, key),
// plus the three values derived when a file is read. The texts are documents, not numbers:
// amounts carry their unit ("1234.567元"), quantities theirs ("10.5块", "0.825令纸").
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace varokin::quote {

// The 59 keys in the order the reader fills them (its slot numbers). The names follow the file:
// Disign, Adress, House and SinglePirce are spelled as the format has always spelled them.
enum class HistorySlot : int {
    // [OperationName]: the texts the operator types
    OperationName,
    LinkMan,
    LinkTel,
    Explain,
    QuoteMan,
    QuoteTel,
    Fax,
    Post,
    Time,
    Company,
    Adress,
    Email,
    // [Product]
    ProductForm,
    KaiDu,
    PrintNum,
    DoContent,
    // [Cover]
    CoverColor,
    CoverPaper,
    CoverArts,
    // [Insider]
    Inside4Color,
    Inside1Color,
    Inside4Add4,
    Inside1Add1,
    InsidePaper,
    InsideArts,
    // [DisignPrice], [PlatePrice], [PrintPrice]: Cover, Insider, SubTotal each
    DesignCover,
    DesignInsider,
    DesignSubTotal,
    PlateCover,
    PlateInsider,
    PlateSubTotal,
    PrintCover,
    PrintInsider,
    PrintSubTotal,
    // [PastWorkPrice]
    PastGlue,
    Folder,
    House,
    Line,
    GlueAct,
    Gol,
    Sil,
    UV,
    AoTu,
    ExtractHull,
    Cut,
    PostSubTotal,
    // [MaterialPrice]
    PSPlate,
    CTPPlate,
    PlateNum,
    MaterialCoverPaper,
    CoverLin,
    InsiderPaper,
    InsiderLin,
    MaterialSubTotal,
    // [PriceStat]
    Tax,
    OtherPrice,
    PriceTotal,
    SinglePirce,
    Other,
};
inline constexpr std::size_t kHistorySlotCount = 59;

// Where a slot lives in the file.
struct HistoryKey {
    std::string_view section; // e.g. "DisignPrice"
    std::string_view key;     // e.g. "SubTotal"
};

// The (section, key) of a slot.
HistoryKey KeyOf(HistorySlot slot);
// All slots in reader order (0..58).
const std::array<HistorySlot, kHistorySlotCount>& ReaderOrder();

// The product form words of the file, by product form index 0..3.
inline constexpr std::array<std::string_view, 4> kProductFormWords{"平装本", "精装本", "骑马钉",
                                                                   "单张"};
// The work words of DoContent, in their order: design, plate-making, printing.
inline constexpr std::array<std::string_view, 3> kContentWords{"版式设计", "制版", "印刷装订"};

// A quote as texts. A default record is empty: every text "", product form -1, not loaded.
struct QuoteRecord {
    std::array<std::string, kHistorySlotCount> texts;

    // Derived by ReadHistoryFile (left as they are by the writer):
    int productFormIndex = -1;    // 0..3 when ProductForm is one of the four words, else -1
    bool designPresent = false;   // DoContent mentions 版式设计
    bool platesPresent = false;   // DoContent mentions 制版
    bool printingPresent = false; // DoContent mentions 印刷装订
    bool loaded = false;          // every section has been read

    // The text of a key; "" when the file did not have it.
    const std::string& Text(HistorySlot slot) const { return texts[static_cast<int>(slot)]; }
    // Replaces the text of a key (the writer decides whether it is written).
    void SetText(HistorySlot slot, std::string text) {
        texts[static_cast<int>(slot)] = std::move(text);
    }
};

} // namespace varokin::quote
