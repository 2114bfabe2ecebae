/*
 * Tests the flat view of PriceTable. Every value has a canonical index, and CopyIn/CopyOut,
 * Value/SetValue, Get/Set by field and FieldAtIndex must all agree on it. Indexes outside the
 * table read as 0 and are refused on write. Defaults() and SetDefaults() give the same table.
 */
#include "pricing/price_table.h"

#include <array>
#include <gtest/gtest.h>
#include <numeric>

namespace varokin::pricing {
namespace {

// Spot checks across every field, so a field shifted in the layout moves a known value off its
// index.
TEST(PriceTableTest, DefaultsSitAtTheirCanonicalPositions) {
    // One or two values of every field, addressed by canonical position.
    const std::pair<int, double> expected[] = {
        {0, 1000},   {6, 80},     {7, 400},    {13, 50},   {14, 300},   {20, 40},     {21, 150},
        {28, 120},   {34, 10},    {35, 0},     {37, 40},   {48, 5},     {49, 4},      {53, 30},
        {54, 40},    {59, 18},    {60, 4},     {61, 30},   {62, 20},    {63, 1.5},    {66, 0.03},
        {68, 0.025}, {73, 0.04},  {80, 0.03},  {85, 0.45}, {91, 0.04},  {92, 0.0015}, {93, 0.0012},
        {94, 0.003}, {95, 0.08},  {96, 0.015}, {97, 40},   {100, 6.5},  {105, 0},     {107, 6},
        {111, 0.8},  {114, 0.03}, {118, 0.02}, {119, 50},  {120, 100},  {121, 8000},  {124, 10000},
        {125, 0.1},  {126, 7000}, {129, 8500}, {130, 0.1}, {131, 0.07},
    };
    const PriceTable table = PriceTable::Defaults();
    for (const auto& [index, value] : expected)
        EXPECT_DOUBLE_EQ(table.Value(index), value) << "canonical index " << index;
}

TEST(PriceTableTest, CopyOutAndCopyInFollowTheCanonicalOrder) {
    std::array<double, kPriceValueCount> values{};
    // iota gives index i the value i + 1, so a field's index can be read off its value: TaxRate
    // 132 is index 131, the last.
    std::iota(values.begin(), values.end(), 1.0);
    PriceTable table;
    table.CopyIn(values);
    EXPECT_EQ(table.DesignPrice[0], 1);
    // The value 15 places MultiColorPrice[1][0] at index 14, seven after the field's first value
    // at 7.
    EXPECT_EQ(table.MultiColorPrice[1][0], 15); // 正度 2k
    EXPECT_EQ(table.BookSignleColorStart, 61);
    EXPECT_EQ(table.BookSignleColorPrice[1], 63);
    // 112 is index 111, which is 98 + 13: the field starts at 98 and has rows of seven.
    EXPECT_EQ(table.SimpleExtractPrice[1][6], 112); // 正度 64k
    EXPECT_EQ(table.RideNailPrice[0], 113);
    EXPECT_EQ(table.TaxRate, 132);

    std::array<double, kPriceValueCount> back{};
    table.CopyOut(back);
    EXPECT_EQ(back, values);
}

TEST(PriceTableTest, AccessByFieldAndIndex) {
    PriceTable table = PriceTable::Defaults();
    // The index is relative to the field: 7 + 4 is row 1, element 4.
    EXPECT_EQ(table.Get(PriceField::MultiColorPrice, 7 + 4), 100); // 正度 16k
    EXPECT_EQ(table.Get(PriceField::ImportPrice, 4), 0.1);
    EXPECT_EQ(table.Get(PriceField::TaxRate), 0.07);
    EXPECT_EQ(table.Get(PriceField::DesignPrice, 7), 0);    // outside the field
    EXPECT_FALSE(table.Set(PriceField::ChangeNum, 1, 2.0)); // outside the field
    // Element 9 of a field with rows of seven is [1][2], which is canonical index 98 + 9.
    EXPECT_TRUE(table.Set(PriceField::SimpleExtractPrice, 9, 9.5));
    EXPECT_EQ(table.SimpleExtractPrice[1][2], 9.5);
    EXPECT_EQ(table.Value(98 + 9), 9.5);

    // Indexes below 0 or at 132 and above read as 0. The failed writes leave the table equal to
    // the expected one checked below.
    EXPECT_EQ(table.Value(-1), 0);
    EXPECT_EQ(table.Value(132), 0);
    EXPECT_FALSE(table.SetValue(132, 1));
    EXPECT_EQ(table, [] {
        PriceTable t = PriceTable::Defaults();
        t.SimpleExtractPrice[1][2] = 9.5;
        return t;
    }());
}

TEST(PriceTableTest, FieldsCoverEveryIndexInOrder) {
    int element = -1;
    // The element offset within the field comes back through the pointer.
    const PriceFieldInfo* info = FieldAtIndex(61, &element);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "BookSignleColorPrice");
    EXPECT_EQ(element, 0);
    EXPECT_EQ(FieldAtIndex(132), nullptr);
    EXPECT_EQ(FieldAtIndex(-1), nullptr);
    EXPECT_EQ(FieldInfo(PriceField::RideNailPrice).first, 112);
    EXPECT_EQ(PriceFields().size(), static_cast<std::size_t>(kPriceFieldCount));
}

// Filling every value with -7 first proves that SetDefaults rewrites all of them.
TEST(PriceTableTest, SetDefaultsRestoresEveryValue) {
    PriceTable table;
    std::array<double, kPriceValueCount> junk{};
    junk.fill(-7);
    table.CopyIn(junk);
    table.SetDefaults();
    EXPECT_EQ(table, PriceTable::Defaults());
}

} // namespace
} // namespace varokin::pricing
