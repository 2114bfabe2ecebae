// The values the price settings dialog edits: the price table's 132 values in canonical order,
// except that both paper waste rates and the tax rate are held as percentages (0.07 -> 7). The
// tier captions and the order checks of the printing tier bounds work on this copy.
#pragma once

#include "platform/script.h"
#include "pricing/price_table.h"
#include "settings/price_groups.h"

#include <array>
#include <string>

namespace varokin::settings {

using PriceValues = std::array<double, pricing::kPriceValueCount>;

// The outcome of an order check of the tier bounds.
struct TierCheck {
    bool accepted = true;
    std::string
        message; // simplified text of the refusal, e.g. "起版印数不能大于8!"; "" if accepted
};

class PriceWorkingCopy {
public:
    // All zeros.
    PriceWorkingCopy() = default;
    // The table's values (CopyOut), with the three rates multiplied by 100.
    explicit PriceWorkingCopy(const pricing::PriceTable& table);

    // The value at a canonical index as the dialog shows it; 0 outside 0..131.
    double Value(int index) const;
    // Sets the value at a canonical index (a percentage for the three rates); ignored outside
    // 0..131.
    void SetValue(int index, double value);

    // The table the copy stands for (CopyIn), with the three percentages divided by 100.
    pricing::PriceTable ToTable() const;

    // Tier caption 0..5: "%g令≤印数＜" with BookMultiColorTie[i] for i = 0..3, "印数≥%g令" with
    // BookMultiColorTie[4] for 4 and with BookSignleColorStart for 5. Simplified text.
    std::string TierCaption(int caption) const;
    // All six captions, each through ToUiScript.
    std::array<std::string, kTierCaptionCount> TierCaptions(UiScript script) const;

    // Whether the current bounds are in order around the box that was just left:
    // Start needs [0] < [1]; Bound1..Bound3 need the neighbours strictly around them; Bound4 needs
    // [3] < [4]; SingleStart is always accepted. Equal values are refused.
    TierCheck CheckTier(TierBox box) const;

private:
    PriceValues m_values{};
};

} // namespace varokin::settings
