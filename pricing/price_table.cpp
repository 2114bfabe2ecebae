/*
 * Maps the named members of PriceTable onto the single 132-value canonical order and back. kFields
 * gives, for each field in enum order, its first canonical index and its number of values, and a
 * compile-time check proves that these entries cover 0..131 without gaps or overlaps. Element
 * turns a field and an element number into a pointer to the double that stores it. CopyOut,
 * CopyIn, Value, SetValue, Get and Set all reach storage through Element. Index-based access first
 * resolves the index with FieldAtIndex, while field-based access is bounds-checked by InField.
 */
#include "pricing/price_table.h"

#include <array>

namespace varokin::pricing {

namespace {

// Each entry's first is the previous entry's first plus its count. For example, MultiColorPrice
// starts at 0 + 7 = 7 and its 14 values (2 standards × 7 folios) end at 20, so
// SingleColorPlatePrice starts at 21. Resizing or inserting a field shifts the first of every
// later entry, and FieldsTileTheTable rejects any entry left behind.
constexpr std::array<PriceFieldInfo, kPriceFieldCount> kFields{{
    {PriceField::DesignPrice, "DesignPrice", 0, 7},
    {PriceField::MultiColorPrice, "MultiColorPrice", 7, 14},
    {PriceField::SingleColorPlatePrice, "SingleColorPlatePrice", 21, 14},
    {PriceField::BlackWhitePlatePrice, "BlackWhitePlatePrice", 35, 14},
    {PriceField::BookMultiColorTie, "BookMultiColorTie", 49, 5},
    {PriceField::BookMultiColorPrice, "BookMultiColorPrice", 54, 6},
    {PriceField::BookSignleColorStart, "BookSignleColorStart", 60, 1},
    {PriceField::BookSignleColorPrice, "BookSignleColorPrice", 61, 2},
    {PriceField::ChangeNum, "ChangeNum", 63, 1},
    {PriceField::FoulderPrice, "FoulderPrice", 64, 7},
    {PriceField::LockLinePrice, "LockLinePrice", 71, 7},
    {PriceField::NoLineGluePrice, "NoLineGluePrice", 78, 7},
    {PriceField::PastGluePrice, "PastGluePrice", 85, 7},
    {PriceField::BurnGold, "BurnGold", 92, 1},
    {PriceField::BurnArge, "BurnArge", 93, 1},
    {PriceField::UV, "UV", 94, 1},
    {PriceField::Accident, "Accident", 95, 1},
    {PriceField::SingleFoulder, "SingleFoulder", 96, 1},
    {PriceField::SingleCut, "SingleCut", 97, 1},
    {PriceField::SimpleExtractPrice, "SimpleExtractPrice", 98, 14},
    {PriceField::RideNailPrice, "RideNailPrice", 112, 7},
    {PriceField::PsPlate, "PsPlate", 119, 1},
    {PriceField::CtpPlate, "CtpPlate", 120, 1},
    {PriceField::ImportPrice, "ImportPrice", 121, 5},
    {PriceField::CountryPrice, "CountryPrice", 126, 5},
    {PriceField::TaxRate, "TaxRate", 131, 1},
}};

// Evaluated at compile time. next is the index where the following field must start. An entry
// fails if its enum value is not its position in the array, which FieldInfo relies on when it
// indexes by enum. It also fails if its first differs from next.
constexpr bool FieldsTileTheTable() {
    int next = 0;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (static_cast<std::size_t>(kFields[i].field) != i || kFields[i].first != next)
            return false;
        next += kFields[i].count;
    }
    // Checks that next reaches exactly 132, which catches a last field that is too short or too
    // long.
    return next == static_cast<int>(kPriceValueCount);
}
static_assert(FieldsTileTheTable(), "fields are listed in canonical order without gaps");

// The storage of one element; element must lie inside the field.
template <class Table> auto Element(Table& t, PriceField field, int e) -> decltype(&t.ChangeNum) {
    // Table is deduced as const or non-const, so the return type decltype(&t.ChangeNum) is const
    // double* for CopyOut, Value and Get, and double* for the setters. In a [std][folio] field the
    // element is std * kFolioCount + folio: element 9 gives row 9 / 7 = 1 and column 9 % 7 = 2,
    // which is 正度 8k.
    const auto grid = [e](auto& values) { return &values[e / kFolioCount][e % kFolioCount]; };
    // Nothing here checks e. Callers keep it inside the field, either by looping below info.count,
    // by getting it from FieldAtIndex, or by checking it with InField. Scalar fields ignore e.
    switch (field) {
    case PriceField::DesignPrice:
        return &t.DesignPrice[e];
    case PriceField::MultiColorPrice:
        return grid(t.MultiColorPrice);
    case PriceField::SingleColorPlatePrice:
        return grid(t.SingleColorPlatePrice);
    case PriceField::BlackWhitePlatePrice:
        return grid(t.BlackWhitePlatePrice);
    case PriceField::BookMultiColorTie:
        return &t.BookMultiColorTie[e];
    case PriceField::BookMultiColorPrice:
        return &t.BookMultiColorPrice[e];
    case PriceField::BookSignleColorStart:
        return &t.BookSignleColorStart;
    case PriceField::BookSignleColorPrice:
        return &t.BookSignleColorPrice[e];
    case PriceField::ChangeNum:
        return &t.ChangeNum;
    case PriceField::FoulderPrice:
        return &t.FoulderPrice[e];
    case PriceField::LockLinePrice:
        return &t.LockLinePrice[e];
    case PriceField::NoLineGluePrice:
        return &t.NoLineGluePrice[e];
    case PriceField::PastGluePrice:
        return &t.PastGluePrice[e];
    case PriceField::BurnGold:
        return &t.BurnGold;
    case PriceField::BurnArge:
        return &t.BurnArge;
    case PriceField::UV:
        return &t.UV;
    case PriceField::Accident:
        return &t.Accident;
    case PriceField::SingleFoulder:
        return &t.SingleFoulder;
    case PriceField::SingleCut:
        return &t.SingleCut;
    case PriceField::SimpleExtractPrice:
        return grid(t.SimpleExtractPrice);
    case PriceField::RideNailPrice:
        return &t.RideNailPrice[e];
    case PriceField::PsPlate:
        return &t.PsPlate;
    case PriceField::CtpPlate:
        return &t.CtpPlate;
    case PriceField::ImportPrice:
        return &t.ImportPrice[e];
    case PriceField::CountryPrice:
        return &t.CountryPrice[e];
    case PriceField::TaxRate:
        return &t.TaxRate;
    }
    // Reached only for an enum value outside the listed cases. The shown callers pass either a
    // field taken from kFields or one already checked with IsKnownField.
    return nullptr;
}

// Catches integers cast to PriceField that name no field, e.g. static_cast<PriceField>(30), before
// FieldInfo uses one as an index into kFields.
bool IsKnownField(PriceField field) {
    const auto i = static_cast<int>(field);
    return i >= 0 && i < kPriceFieldCount;
}

bool InField(PriceField field, int element) {
    // IsKnownField runs first, so FieldInfo never indexes past kFields. A scalar field has count
    // 1, so Get(PriceField::TaxRate, 1) is rejected and returns 0.
    return IsKnownField(field) && element >= 0 && element < FieldInfo(field).count;
}

} // namespace

std::span<const PriceFieldInfo> PriceFields() {
    return kFields;
}

// No range check, so an enum value outside 0..25 would index past kFields. InField performs the
// check before calling this.
const PriceFieldInfo& FieldInfo(PriceField field) {
    return kFields[static_cast<std::size_t>(field)];
}

// Because the fields ascend without gaps, the first field whose end passes the index is the one
// that holds it. For index 63, BookSignleColorPrice ends at 61 + 2 = 63, which is not past it, so
// ChangeNum (ending at 64) is returned with element 0.
const PriceFieldInfo* FieldAtIndex(int canonicalIndex, int* element) {
    if (canonicalIndex < 0 || canonicalIndex >= static_cast<int>(kPriceValueCount))
        return nullptr;
    for (const PriceFieldInfo& info : kFields) {
        if (canonicalIndex < info.first + info.count) {
            if (element)
                *element = canonicalIndex - info.first;
            return &info;
        }
    }
    // Not reachable after the range check as long as the fields tile 0..131, which the
    // static_assert guarantees.
    return nullptr;
}

// Two-dimensional initialisers list the seven 大度 values first, then the seven 正度 values. In
// ImportPrice and CountryPrice the first four values are per-tonne prices by paper type and the
// fifth, 0.1, is the waste rate.
PriceTable PriceTable::Defaults() {
    PriceTable t;
    t.DesignPrice = {1000, 800, 500, 400, 300, 150, 80};
    t.MultiColorPrice = {{{400, 250, 180, 130, 120, 70, 50}, {300, 200, 160, 110, 100, 60, 40}}};
    t.SingleColorPlatePrice = {{{150, 100, 60, 40, 30, 20, 10}, {120, 90, 50, 35, 30, 20, 10}}};
    t.BlackWhitePlatePrice = {{{0, 0, 40, 20, 10, 8, 5}, {0, 0, 40, 20, 10, 8, 5}}};
    t.BookMultiColorTie = {4, 8, 15, 20, 30};
    t.BookMultiColorPrice = {40, 28, 26, 24, 20, 18};
    t.BookSignleColorStart = 4;
    t.BookSignleColorPrice = {30, 20};
    t.ChangeNum = 1.5;
    t.FoulderPrice = {0, 0, 0.03, 0.03, 0.025, 0.05, 0.05};
    t.LockLinePrice = {0, 0, 0.04, 0.03, 0.025, 0.025, 0.05};
    t.NoLineGluePrice = {0, 0, 0.03, 0.02, 0.02, 0.02, 0.02};
    t.PastGluePrice = {0.45, 0.23, 0.2, 0.12, 0.07, 0.04, 0.04};
    t.BurnGold = 0.0015;
    t.BurnArge = 0.0012;
    t.UV = 0.003;
    t.Accident = 0.08;
    t.SingleFoulder = 0.015;
    t.SingleCut = 40;
    t.SimpleExtractPrice = {{{0, 0, 6.5, 4, 3.5, 1.8, 1.2}, {0, 0, 6, 3.5, 3, 1.5, 0.8}}};
    t.RideNailPrice = {0, 0, 0.03, 0.02, 0.02, 0.02, 0.02};
    t.PsPlate = 50;
    t.CtpPlate = 100;
    t.ImportPrice = {8000, 8500, 7500, 10000, 0.1};
    t.CountryPrice = {7000, 8000, 6500, 8500, 0.1};
    t.TaxRate = 0.07;
    return t;
}

// Assigning a whole new table replaces every member at once, rather than setting the fields one by
// one.
void PriceTable::SetDefaults() {
    *this = Defaults();
}

// Goes through Element for each value, so each output position follows kFields. For example,
// out[112] receives RideNailPrice[0] and out[131] receives TaxRate.
void PriceTable::CopyOut(std::span<double, kPriceValueCount> out) const {
    for (const PriceFieldInfo& info : kFields)
        for (int e = 0; e < info.count; ++e)
            out[static_cast<std::size_t>(info.first + e)] = *Element(*this, info.field, e);
}

// Because the fields tile 0..131, every member is written exactly once and every input value is
// used exactly once.
void PriceTable::CopyIn(std::span<const double, kPriceValueCount> in) {
    for (const PriceFieldInfo& info : kFields)
        for (int e = 0; e < info.count; ++e)
            *Element(*this, info.field, e) = in[static_cast<std::size_t>(info.first + e)];
}

// Index 20 resolves to MultiColorPrice element 13, which is row 1, column 6 (正度 64k). An index out
// of range returns 0.0, which callers cannot tell apart from a stored zero.
double PriceTable::Value(int canonicalIndex) const {
    int element = 0;
    const PriceFieldInfo* info = FieldAtIndex(canonicalIndex, &element);
    return info ? *Element(*this, info->field, element) : 0.0;
}

// FieldAtIndex rejects the index before anything is written, so a false return leaves the table
// untouched.
bool PriceTable::SetValue(int canonicalIndex, double value) {
    int element = 0;
    const PriceFieldInfo* info = FieldAtIndex(canonicalIndex, &element);
    if (!info)
        return false;
    *Element(*this, info->field, element) = value;
    return true;
}

// The element defaults to 0, so a scalar field reads as Get(PriceField::TaxRate). An element
// outside the field, such as 14 for a [std][folio] field, returns 0.0.
double PriceTable::Get(PriceField field, int element) const {
    return InField(field, element) ? *Element(*this, field, element) : 0.0;
}

// InField is checked before Element is reached, so Element never gets an element outside the
// field.
bool PriceTable::Set(PriceField field, int element, double value) {
    if (!InField(field, element))
        return false;
    *Element(*this, field, element) = value;
    return true;
}

} // namespace varokin::pricing
