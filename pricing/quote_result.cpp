/*
 * Gives index and name access to QuoteResult's 31 members through two parallel tables. kMembers
 * holds pointers to the members and kNames holds their names, both in declared order. Value,
 * SetValue, Values and SetValues index kMembers, while QuoteFieldNames and QuoteFieldIndex use
 * kNames. A position returned by QuoteFieldIndex is therefore the index that Value accepts.
 */
#include "pricing/quote_result.h"

namespace varokin::pricing {

namespace {

using Member = double QuoteResult::*;

// Positions must match both the declaration order of QuoteResult and kNames. For example, entry 27
// is CoverReams here and "CoverReams" in kNames.
constexpr std::array<Member, kQuoteFieldCount> kMembers{
    &QuoteResult::DesignTotal,     &QuoteResult::PlateTotal,       &QuoteResult::PrintTotal,
    &QuoteResult::MaterialTotal,   &QuoteResult::OtherAmount,      &QuoteResult::Tax,
    &QuoteResult::GrandTotal,      &QuoteResult::PostPressTotal,   &QuoteResult::DesignCover,
    &QuoteResult::DesignInner,     &QuoteResult::PlateCover,       &QuoteResult::PlateInner,
    &QuoteResult::PrintCover,      &QuoteResult::PrintInner,       &QuoteResult::LaminationCost,
    &QuoteResult::FoldingCost,     &QuoteResult::SaddleStitchCost, &QuoteResult::SewingCost,
    &QuoteResult::GlueBindingCost, &QuoteResult::StampingCost,     &QuoteResult::UvCost,
    &QuoteResult::EmbossingCost,   &QuoteResult::CaseCost,         &QuoteResult::CuttingCost,
    &QuoteResult::PlateCost,       &QuoteResult::CoverPaperCost,   &QuoteResult::InnerPaperCost,
    &QuoteResult::CoverReams,      &QuoteResult::InnerReams,       &QuoteResult::CoverPlateCount,
    &QuoteResult::InnerPlateCount,
};

// The strings equal the member names, so tests and tools can address a field by the name it has in
// code.
constexpr std::array<std::string_view, kQuoteFieldCount> kNames{
    "DesignTotal",     "PlateTotal",       "PrintTotal",
    "MaterialTotal",   "OtherAmount",      "Tax",
    "GrandTotal",      "PostPressTotal",   "DesignCover",
    "DesignInner",     "PlateCover",       "PlateInner",
    "PrintCover",      "PrintInner",       "LaminationCost",
    "FoldingCost",     "SaddleStitchCost", "SewingCost",
    "GlueBindingCost", "StampingCost",     "UvCost",
    "EmbossingCost",   "CaseCost",         "CuttingCost",
    "PlateCost",       "CoverPaperCost",   "InnerPaperCost",
    "CoverReams",      "InnerReams",       "CoverPlateCount",
    "InnerPlateCount",
};

} // namespace

double QuoteResult::Value(std::size_t index) const {
    // The index is unsigned, so a negative value arrives as a huge number and also returns 0.0.
    return index < kQuoteFieldCount ? this->*kMembers[index] : 0.0;
}

// The bounds check comes before the write through the member pointer, so an index out of range
// changes nothing.
bool QuoteResult::SetValue(std::size_t index, double value) {
    if (index >= kQuoteFieldCount)
        return false;
    this->*kMembers[index] = value;
    return true;
}

std::array<double, kQuoteFieldCount> QuoteResult::Values() const {
    std::array<double, kQuoteFieldCount> values{};
    for (std::size_t i = 0; i < kQuoteFieldCount; ++i)
        values[i] = this->*kMembers[i];
    return values;
}

void QuoteResult::SetValues(std::span<const double, kQuoteFieldCount> values) {
    for (std::size_t i = 0; i < kQuoteFieldCount; ++i)
        this->*kMembers[i] = values[i];
}

std::span<const std::string_view, kQuoteFieldCount> QuoteFieldNames() {
    return kNames;
}

// Linear search with an exact, case-sensitive comparison. "Tax" gives 5, while "tax" gives -1.
int QuoteFieldIndex(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace varokin::pricing
