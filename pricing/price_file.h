// The layout of price files: which ini section and key holds each value of the price table, in
// the order the writer emits them. PriceTable::LoadFrom / SaveTo use it; the settings dialog and
// tools may use it to name a value the way the file does.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace varokin::pricing {

struct PriceFileKey {
    std::string_view section; // e.g. "BookSignleColorPrice" (spelt as the files have it)
    std::string_view key;     // e.g. "Tie1"
    int canonicalIndex;       // position of the value in the price table's canonical order
};

// All 132 keys in the writer's order. This is not the canonical order: "RideNailPrice" is
// written after "PastGluePrice" and before "LastWorkPrice".
std::span<const PriceFileKey> PriceFileKeys();

// Values longer than this many characters minus one are cut before they are parsed, as the
// profile API's fixed buffer did.
inline constexpr std::size_t kPriceValueCapacity = 29;

// The section that holds the first-save mark of a profile's price file, and its key. The value
// "1" means the first-save notice has been shown for that file. Readers of prices ignore it.
inline constexpr std::string_view kClewSection = "ClewInfo";
inline constexpr std::string_view kClewKey = "UserNewSetting";
inline constexpr std::size_t kClewCapacity = 9;

} // namespace varokin::pricing
