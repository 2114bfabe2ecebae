/*
 * Holds the 132 price values the dialog edits, converting the two paper waste rates and the tax
 * rate between the table's fractions and the percentages the boxes show. The constructor
 * multiplies them by 100 on the way in, and ToTable divides a copy by 100 on the way out. Value
 * and SetValue check the canonical index, so a read outside 0..131 gives 0 and a write there is
 * dropped. TierCaption and CheckTier both read the tier bounds through TierBoxIndex, so captions
 * and order checks see the same stored values, including any tier edit the caller has written with
 * SetValue.
 */
#include "settings/price_working_copy.h"

#include "platform/numbers.h"
#include "settings/box_number.h"

#include <optional>

namespace varokin::settings {

namespace {

constexpr double kPercent = 100.0;

bool InRange(int index) {
    return index >= 0 && index < static_cast<int>(pricing::kPriceValueCount);
}

// Replaces the first "%g" of pattern with the value, formatted as C's "%g" would.
std::string FormatWithG(std::string_view pattern, double value) {
    std::string text(pattern);
    // Only the first placeholder is replaced, so a pattern with two "%g" keeps the second for a
    // later call; CheckTier relies on this to fill a lower and an upper bound in turn.
    const std::size_t at = text.find("%g");
    if (at != std::string::npos)
        text.replace(at, 2, FormatG(value));
    return text;
}

// fraction * 100 is often one unit in the last place off (0.07 * 100 = 7.000000000000001).
// The percentage as the box shows it is preferred whenever dividing it by 100 gives the fraction
// back exactly, so an untouched rate returns unchanged and 0.07 is held as 7.
double ToPercent(double fraction) {
    const double product = fraction * kPercent;
    // Formatting and reparsing gives the value as the box would show it; if that text does not
    // parse, or dividing it by 100 misses the fraction by even one bit, the raw product is kept
    // instead.
    const std::optional<double> shown = ParseBoxNumber(FormatBoxNumber(product));
    if (shown && *shown / kPercent == fraction)
        return *shown;
    return product;
}

} // namespace

PriceWorkingCopy::PriceWorkingCopy(const pricing::PriceTable& table) {
    // CopyOut fills all 132 values in canonical order, and only then are the three percent boxes
    // rescaled.
    table.CopyOut(m_values);
    for (int i = 0; i < static_cast<int>(m_values.size()); ++i)
        if (IsPercentBox(i))
            m_values[i] = ToPercent(m_values[i]);
}

double PriceWorkingCopy::Value(int index) const {
    return InRange(index) ? m_values[index] : 0.0;
}

void PriceWorkingCopy::SetValue(int index, double value) {
    if (InRange(index))
        m_values[index] = value;
}

pricing::PriceTable PriceWorkingCopy::ToTable() const {
    // The scaling is done on a copy, so the working copy stays in percentages and can be converted
    // again.
    PriceValues values = m_values;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (IsPercentBox(i))
            values[i] /= kPercent;
    pricing::PriceTable table;
    table.CopyIn(values);
    return table;
}

std::string PriceWorkingCopy::TierCaption(int caption) const {
    // The cast maps caption 0..3 onto Start..Bound3, so caption i reads BookMultiColorTie[i], as
    // the header describes.
    if (caption >= 0 && caption < 4)
        return FormatWithG("%g令≤印数＜", Value(TierBoxIndex(static_cast<TierBox>(caption))));
    if (caption == 4)
        return FormatWithG("印数≥%g令", Value(TierBoxIndex(TierBox::Bound4)));
    if (caption == 5)
        return FormatWithG("印数≥%g令", Value(TierBoxIndex(TierBox::SingleStart)));
    return {};
}

std::array<std::string, kTierCaptionCount> PriceWorkingCopy::TierCaptions(UiScript script) const {
    std::array<std::string, kTierCaptionCount> captions;
    for (int i = 0; i < kTierCaptionCount; ++i)
        captions[i] = ToUiScript(TierCaption(i), script);
    return captions;
}

TierCheck PriceWorkingCopy::CheckTier(TierBox box) const {
    // tie(k) reads the k-th four-colour bound by casting k to TierBox, so k = 0..4 stand for
    // Start..Bound4.
    const auto tie = [this](int k) { return Value(TierBoxIndex(static_cast<TierBox>(k))); };
    // between(k) accepts only the strict order tie(k-1) < tie(k) < tie(k+1). With bounds 4, 8, 15,
    // 20, 30, typing 15 into Bound1 passes 4 < 15 but fails 15 < 15, so the refusal reads
    // "修改印数须介于4于15之间!".
    const auto between = [&](int k) -> TierCheck {
        if (tie(k - 1) < tie(k) && tie(k) < tie(k + 1))
            return {};
        // The first call fills the lower neighbour and leaves the second "%g" for the upper one.
        std::string text = FormatWithG("修改印数须介于%g于%g之间!", tie(k - 1));
        return {false, FormatWithG(text, tie(k + 1))};
    };
    switch (box) {
    // Start is compared only with Bound1. For example, 30 against 8 is refused with "起版印数不能大于8!".
    case TierBox::Start:
        if (tie(0) < tie(1))
            return {};
        return {false, FormatWithG("起版印数不能大于%g!", tie(1))};
    case TierBox::Bound1:
        return between(1);
    case TierBox::Bound2:
        return between(2);
    case TierBox::Bound3:
        return between(3);
    // Bound4 has no upper neighbour among the tie values, so only its lower neighbour is checked.
    case TierBox::Bound4:
        if (tie(3) < tie(4))
            return {};
        return {false, FormatWithG("修改印数须大于%g!", tie(3))};
    // The single-colour start lies outside the four-colour bounds and has no order rule.
    case TierBox::SingleStart:
        return {};
    }
    return {};
}

} // namespace varokin::settings
