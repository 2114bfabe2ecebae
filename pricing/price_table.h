// The shop's price table: every number of the calculation that comes from the shop rather than
// from the job. 132 doubles in one fixed canonical order, which is also the order in which the
// price settings dialog receives and returns them.
//
// Index conventions: folio 0..6 = 2k (对开), 4k, 8k, 12k, 16k, 32k, 64k; size standard
// 0 = 大度 ("Big" keys), 1 = 正度 ("Just" keys); paper type 0..3 = 铜版, 哑粉, 胶版, 蒙肯.
// Two-dimensional fields are [size standard][folio]: the seven 大度 values, then the seven 正度.
#pragma once

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "pricing/dimensions.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace varokin::pricing {

inline constexpr std::size_t kPriceValueCount = 132;

using FolioPrices = std::array<double, kFolioCount>;
using SizedFolioPrices = std::array<FolioPrices, kSizeStandardCount>;

// The fields of the table in canonical order (the order of their values in CopyOut).
enum class PriceField {
    DesignPrice,           // 0-6     design per page, by folio (元/P)
    MultiColorPrice,       // 7-20    four-colour plate making per page [std][folio]
    SingleColorPlatePrice, // 21-34   single-colour plate making per page; also per spot colour
    BlackWhitePlatePrice,  // 35-48   text-only black-and-white plate making per page
    BookMultiColorTie,     // 49-53   Tie1 = start-up quantity, Tie2..Tie5 = tier bounds (令)
    BookMultiColorPrice, // 54-59   Price1 = start-up price, Price2..Price6 = tiers 1..5 (元/色令)
    BookSignleColorStart, // 60      single-colour start-up quantity (令)
    BookSignleColorPrice, // 61-62   [0] start-up price, [1] price from the start-up quantity on
    ChangeNum,            // 63      a spot colour prints at the price of this many single colours
    FoulderPrice,         // 64-70   folding per signature (元/贴)
    LockLinePrice,        // 71-77   thread sewing per signature
    NoLineGluePrice,      // 78-84   glue binding per signature
    PastGluePrice,        // 85-91   lamination per page (元/P)
    BurnGold,             // 92      gold stamping (元/cm²)
    BurnArge,             // 93      silver stamping (元/cm²)
    UV,                   // 94      UV coating (元/cm²)
    Accident,             // 95      embossing per copy
    SingleFoulder,        // 96      folding of a single sheet per copy
    SingleCut,            // 97      cutting of single sheets per ream (元/令)
    SimpleExtractPrice,   // 98-111  hardcover case per copy [std][folio]
    RideNailPrice,        // 112-118 saddle stitching per signature
    PsPlate,              // 119     one PS plate
    CtpPlate,             // 120     one CTP plate
    ImportPrice,          // 121-125 imported paper per tonne by type, then [4] its waste rate
    CountryPrice,         // 126-130 domestic paper, same layout
    TaxRate,              // 131     tax rate as a fraction (0.07 = 7 %)
};
inline constexpr int kPriceFieldCount = 26;

// Where a field lies in the canonical order.
struct PriceFieldInfo {
    PriceField field;
    std::string_view name; // the field's name, e.g. "MultiColorPrice"
    int first;             // canonical index of its first value
    int count;             // number of values (1 for plain fields, 14 for [std][folio] fields)
};

// All 26 fields in canonical order.
std::span<const PriceFieldInfo> PriceFields();
// The entry of one field.
const PriceFieldInfo& FieldInfo(PriceField field);
// The field that holds a canonical index, and the element within it (element = std * 7 + folio
// for two-dimensional fields). Indices outside 0..131 give nullptr.
const PriceFieldInfo* FieldAtIndex(int canonicalIndex, int* element = nullptr);

// What LoadFrom and LoadProfile found.
enum class PriceLoadStatus {
    Loaded,        // the file was read; absent or unreadable keys became 0
    NotFound,      // no file: the table is unchanged
    Unreadable,    // the file exists but could not be read: the table is unchanged
    NotAPriceFile, // the file holds none of the price sections: the table is unchanged
};

// The message for a price file that could not be loaded ("" for Loaded and NotFound), naming it.
std::string PriceLoadMessage(PriceLoadStatus status, const std::filesystem::path& path);

// What SaveProfile did. When firstSave is true the caller shows kFirstSaveNotice.
struct ProfileSaveResult {
    WriteStatus status = WriteStatus::Ok; // the write of the whole file, done atomically
    bool firstSave = false;               // true on the first successful save into this file only
};

// The notice after the first save into a profile's price file (information icon).
inline constexpr std::string_view kFirstSaveNotice = "单价设置成功!";

struct PriceTable {
    FolioPrices DesignPrice{};
    SizedFolioPrices MultiColorPrice{};
    SizedFolioPrices SingleColorPlatePrice{};
    SizedFolioPrices BlackWhitePlatePrice{};
    std::array<double, 5> BookMultiColorTie{};
    std::array<double, 6> BookMultiColorPrice{};
    double BookSignleColorStart = 0;
    std::array<double, 2> BookSignleColorPrice{};
    double ChangeNum = 0;
    FolioPrices FoulderPrice{};
    FolioPrices LockLinePrice{};
    FolioPrices NoLineGluePrice{};
    FolioPrices PastGluePrice{};
    double BurnGold = 0;
    double BurnArge = 0;
    double UV = 0;
    double Accident = 0;
    double SingleFoulder = 0;
    double SingleCut = 0;
    SizedFolioPrices SimpleExtractPrice{};
    FolioPrices RideNailPrice{};
    double PsPlate = 0;
    double CtpPlate = 0;
    std::array<double, 5> ImportPrice{};
    std::array<double, 5> CountryPrice{};
    double TaxRate = 0;

    // A table of the built-in defaults (a default-constructed table is all zeros).
    static PriceTable Defaults();
    // Sets all 132 values to the built-in defaults.
    void SetDefaults();

    // Copies the table into out in canonical order.
    void CopyOut(std::span<double, kPriceValueCount> out) const;
    // Replaces every value with in, read in canonical order.
    void CopyIn(std::span<const double, kPriceValueCount> in);

    // The value at a canonical index; 0 for an index outside 0..131.
    double Value(int canonicalIndex) const;
    // Sets the value at a canonical index; false (nothing changed) outside 0..131.
    bool SetValue(int canonicalIndex, double value);
    // A field's element (element = std * 7 + folio for two-dimensional fields); 0 when the
    // element is outside the field.
    double Get(PriceField field, int element = 0) const;
    // Sets a field's element; false (nothing changed) when the element is outside the field.
    bool Set(PriceField field, int element, double value);

    // Reads every key of the price file at path: absent keys, empty values, text without a
    // leading number and numbers too large for a double give 0. A missing or unreadable file, or
    // one without any price section, leaves the table unchanged.
    PriceLoadStatus LoadFrom(const std::filesystem::path& path);
    // Writes every value with "%g" into the price file at path, keeping its other sections and
    // keys; the file is replaced atomically and missing folders are created.
    WriteStatus SaveTo(const std::filesystem::path& path) const;
    // LoadFrom the profile's price file (see ProfilePriceFile) when it exists; otherwise the
    // table stays as it is and NotFound is returned.
    PriceLoadStatus LoadProfile(std::string_view profileName,
                                const std::filesystem::path& dataRoot = DataRoot());
    // SaveTo the profile's price file (creating "userpar" as needed) and reports whether this
    // was the first save into that file; the values and the first-save mark go out in one write.
    ProfileSaveResult SaveProfile(std::string_view profileName,
                                  const std::filesystem::path& dataRoot = DataRoot()) const;

    friend bool operator==(const PriceTable&, const PriceTable&) = default;
};

static_assert(sizeof(PriceTable) == kPriceValueCount * sizeof(double),
              "the table is 132 doubles with no padding");

} // namespace varokin::pricing
