/*
 * Tests PriceWorkingCopy, the numeric copy of a PriceTable indexed by box. Rate fields are held as
 * percentages and become fractions again in ToTable, and all other values pass through unchanged.
 * Tier captions are formatted from the bounds, and CheckTier judges one typed tier value against
 * its neighbours. Each test builds a copy from a table, may change values with SetValue, then
 * reads Value, ToTable, the captions or a TierCheck.
 */
#include "settings/price_working_copy.h"

#include <gtest/gtest.h>

namespace varokin::settings {
namespace {

using pricing::PriceField;
using pricing::PriceTable;

int Index(PriceField field, int element = 0) {
    return pricing::FieldInfo(field).first + element;
}

TEST(PriceWorkingCopy, RatesAreHeldAsPercentagesAndComeBackAsFractions) {
    struct Case {
        PriceField field;
        int element;
        double fraction;
        double percent;
    };
    const Case cases[] = {
        {PriceField::TaxRate, 0, 0.07, 7},     {PriceField::TaxRate, 0, 0.17, 17},
        {PriceField::ImportPrice, 4, 0.1, 10}, {PriceField::CountryPrice, 4, 0.125, 12.5},
        {PriceField::CountryPrice, 4, 0.0, 0}, {PriceField::ImportPrice, 4, 0.033, 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        PriceTable table = PriceTable::Defaults();
        table.Set(c.field, c.element, c.fraction);
        const PriceWorkingCopy copy(table);
        EXPECT_EQ(copy.Value(Index(c.field, c.element)),
                  c.percent); // exactly, not 7.000000000000001
        // ToTable must return the very fraction that went in, including 0.033 from 3.3, so the
        // percentage round trip loses nothing.
        EXPECT_EQ(copy.ToTable(), table);
    }
}

TEST(PriceWorkingCopy, TypedPercentagesBecomeFractions) {
    PriceWorkingCopy copy(PriceTable::Defaults());
    copy.SetValue(Index(PriceField::ImportPrice, 4), 12.5);
    copy.SetValue(Index(PriceField::TaxRate), 7);
    const PriceTable table = copy.ToTable();
    EXPECT_EQ(table.ImportPrice[4], 0.125);
    // 7 percent comes back as exactly 0.07, the same double the fraction literal gives.
    EXPECT_EQ(table.TaxRate, 0.07);
    // Prices are not scaled.
    EXPECT_EQ(table.ImportPrice[0], 8000);
}

TEST(PriceWorkingCopy, OtherValuesPassThroughUnchanged) {
    PriceTable table = PriceTable::Defaults();
    table.BurnGold = 0.0015;
    table.DesignPrice[6] = 123456.789;
    const PriceWorkingCopy copy(table);
    EXPECT_EQ(copy.Value(Index(PriceField::BurnGold)), 0.0015);
    EXPECT_EQ(copy.Value(Index(PriceField::DesignPrice, 6)), 123456.789);
    // Indices outside 0 to 131 read as 0 instead of failing.
    EXPECT_EQ(copy.Value(-1), 0);
    EXPECT_EQ(copy.Value(132), 0);
    EXPECT_EQ(copy.ToTable(), table);
}

TEST(PriceWorkingCopy, TierCaptionsFollowTheBounds) {
    PriceTable table = PriceTable::Defaults(); // bounds 4, 8, 15, 20, 30; single start 4
    table.BookSignleColorStart = 2.5;
    table.BookMultiColorTie[2] = 7.5;
    const PriceWorkingCopy copy(table);
    // Bounds 0 to 3 use the range form, while bound 4 and the single-colour start use the at-least
    // form; a bound 2 of 7.5 shows that captions follow the table even when the bounds are out of
    // order.
    const std::array<std::string, 6> expected = {"4令≤印数＜",  "8令≤印数＜", "7.5令≤印数＜",
                                                 "20令≤印数＜", "印数≥30令",  "印数≥2.5令"};
    EXPECT_EQ(copy.TierCaptions(UiScript::Simplified), expected);
    // Index 6 lies past the six captions and gives an empty string.
    EXPECT_EQ(copy.TierCaption(6), "");
    // "%g": six significant digits.
    table.BookMultiColorTie[4] = 1234567;
    EXPECT_EQ(PriceWorkingCopy(table).TierCaption(4), "印数≥1.23457e+06令");
}

TEST(PriceWorkingCopy, TierCaptionsInTraditionalScript) {
    const PriceWorkingCopy copy(PriceTable::Defaults());
    const auto captions = copy.TierCaptions(UiScript::Traditional);
    EXPECT_EQ(captions[0], ToUiScript("4令≤印数＜", UiScript::Traditional));
    EXPECT_EQ(captions[5], ToUiScript("印数≥4令", UiScript::Traditional));
}

TEST(PriceWorkingCopy, TierOrderChecks) {
    struct Case {
        TierBox box;
        double typed;
        const char* message; // "" = accepted
    };
    // Bounds 4, 8, 15, 20, 30 before the typed value replaces the box's own.
    const Case cases[] = {
        {TierBox::Start, 3, ""},
        {TierBox::Start, 7.9, ""},
        {TierBox::Start, 8, "起版印数不能大于8!"},
        {TierBox::Start, 30, "起版印数不能大于8!"},
        {TierBox::Bound1, 10, ""},
        {TierBox::Bound1, 15, "修改印数须介于4于15之间!"},
        {TierBox::Bound1, 4, "修改印数须介于4于15之间!"},
        {TierBox::Bound1, 2, "修改印数须介于4于15之间!"},
        {TierBox::Bound2, 19.5, ""},
        {TierBox::Bound2, 8, "修改印数须介于8于20之间!"},
        {TierBox::Bound3, 29, ""},
        {TierBox::Bound3, 31, "修改印数须介于15于30之间!"},
        {TierBox::Bound4, 1000, ""},
        {TierBox::Bound4, 20, "修改印数须大于20!"},
        {TierBox::Bound4, 0, "修改印数须大于20!"},
        {TierBox::SingleStart, -5, ""},
        {TierBox::SingleStart, 1e9, ""},
    };
    // Start must stay below bound 1, so 7.9 passes and 8 fails; bounds 1 to 3 must lie strictly
    // between their neighbours, bound 4 must exceed bound 3, and the single-colour start is never
    // checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.box) << " <- " << c.typed);
        PriceWorkingCopy copy(PriceTable::Defaults());
        // SetValue writes the typed value into the box first, so CheckTier judges it against the
        // unchanged defaults of the other boxes.
        copy.SetValue(TierBoxIndex(c.box), c.typed);
        const TierCheck check = copy.CheckTier(c.box);
        EXPECT_EQ(check.accepted, std::string(c.message).empty());
        EXPECT_EQ(check.message, c.message);
    }
}

} // namespace
} // namespace varokin::settings
