// The post-press (后工序) items of a quote in their one fixed order: the order of the rows on the
// quote sheet, of the keys in the history file and of the sheet's amount boxes.
#pragma once

#include "pricing/quote_result.h"

#include <array>
#include <string_view>

namespace varokin::quote {

enum class PostPressItem {
    Lamination,      // 过胶
    Folding,         // 折页
    SaddleStitching, // 骑马钉
    Sewing,          // 锁线
    GlueBinding,     // 胶装
    Foil,            // 烫金 or 烫银 (never both)
    Uv,              // UV
    Embossing,       // 凹凸
    HardcoverCase,   // 精装壳
    Cutting,         // 裁切 (single sheets)
};
inline constexpr int kPostPressItemCount = 10;

// Every item in sheet order.
inline constexpr std::array<PostPressItem, kPostPressItemCount> kPostPressOrder{
    PostPressItem::Lamination, PostPressItem::Folding,     PostPressItem::SaddleStitching,
    PostPressItem::Sewing,     PostPressItem::GlueBinding, PostPressItem::Foil,
    PostPressItem::Uv,         PostPressItem::Embossing,   PostPressItem::HardcoverCase,
    PostPressItem::Cutting};

// Which items a quote shows. All false by default; only a job with printing has any.
struct PostPressPresence {
    bool lamination = false;
    bool folding = false;
    bool saddleStitching = false;
    bool sewing = false;
    bool glueBinding = false;
    bool foil = false;
    bool goldFoil = false; // with foil: gold (烫金) when true, silver (烫银) when false
    bool uv = false;
    bool embossing = false;
    bool hardcoverCase = false;
    bool cutting = false;

    // True when the item is present (Foil: gold or silver, whichever goldFoil says).
    bool Has(PostPressItem item) const;
    // Marks an item present or absent; setting Foil leaves goldFoil as it is.
    void Set(PostPressItem item, bool present);
    // Number of present items (at most nine can be present for a book, four for a sheet).
    int Count() const;

    friend bool operator==(const PostPressPresence&, const PostPressPresence&) = default;
};

// The row caption of an item on the sheet, e.g. "过胶:"; the foil caption follows goldFoil.
std::string_view PostPressCaption(PostPressItem item, bool goldFoil);
// The cost line of an item in a quote result (LaminationCost .. CuttingCost; StampingCost for
// the foil).
double PostPressCost(const pricing::QuoteResult& result, PostPressItem item);
double& PostPressCost(pricing::QuoteResult& result, PostPressItem item);

} // namespace varokin::quote
