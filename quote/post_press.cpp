/*
 * Maps each post-press item to its flag in PostPressPresence, its caption on the sheet and its
 * cost field in a QuoteResult, with one switch per mapping over the same ten items. Count walks
 * kPostPressOrder through Has, so an item is counted, captioned and priced only if it has a case
 * in every switch and a place in that order.
 */
#include "quote/post_press.h"

namespace varokin::quote {

// Foil reports only the foil flag; goldFoil picks the caption, not presence. The final return
// false is reached only by a value outside the enumeration.
bool PostPressPresence::Has(PostPressItem item) const {
    switch (item) {
    case PostPressItem::Lamination:
        return lamination;
    case PostPressItem::Folding:
        return folding;
    case PostPressItem::SaddleStitching:
        return saddleStitching;
    case PostPressItem::Sewing:
        return sewing;
    case PostPressItem::GlueBinding:
        return glueBinding;
    case PostPressItem::Foil:
        return foil;
    case PostPressItem::Uv:
        return uv;
    case PostPressItem::Embossing:
        return embossing;
    case PostPressItem::HardcoverCase:
        return hardcoverCase;
    case PostPressItem::Cutting:
        return cutting;
    }
    return false;
}

// A value outside the enumeration matches no case and changes nothing.
void PostPressPresence::Set(PostPressItem item, bool present) {
    switch (item) {
    case PostPressItem::Lamination:
        lamination = present;
        break;
    case PostPressItem::Folding:
        folding = present;
        break;
    case PostPressItem::SaddleStitching:
        saddleStitching = present;
        break;
    case PostPressItem::Sewing:
        sewing = present;
        break;
    case PostPressItem::GlueBinding:
        glueBinding = present;
        break;
    case PostPressItem::Foil:
        foil = present;
        break;
    case PostPressItem::Uv:
        uv = present;
        break;
    case PostPressItem::Embossing:
        embossing = present;
        break;
    case PostPressItem::HardcoverCase:
        hardcoverCase = present;
        break;
    case PostPressItem::Cutting:
        cutting = present;
        break;
    }
}

// Example: lamination, foil and cutting set gives 3. goldFoil is not an item, so it never adds to
// the count.
int PostPressPresence::Count() const {
    int count = 0;
    for (PostPressItem item : kPostPressOrder)
        count += Has(item) ? 1 : 0;
    return count;
}

// Foil is the only item whose caption depends on more than the item: goldFoil true gives "烫金:",
// false gives "烫银:". The empty caption is only for a value outside the enumeration.
std::string_view PostPressCaption(PostPressItem item, bool goldFoil) {
    switch (item) {
    case PostPressItem::Lamination:
        return "过胶:";
    case PostPressItem::Folding:
        return "折页:";
    case PostPressItem::SaddleStitching:
        return "骑马钉:";
    case PostPressItem::Sewing:
        return "锁线:";
    case PostPressItem::GlueBinding:
        return "胶装:";
    case PostPressItem::Foil:
        return goldFoil ? "烫金:" : "烫银:";
    case PostPressItem::Uv:
        return "UV:";
    case PostPressItem::Embossing:
        return "凹凸:";
    case PostPressItem::HardcoverCase:
        return "精装壳:";
    case PostPressItem::Cutting:
        return "裁切:";
    }
    return "";
}

// Returns a reference so callers can write a cost through the item. The foil maps to StampingCost
// and the hardcover case to CaseCost. A value outside the enumeration falls back to CuttingCost.
double& PostPressCost(pricing::QuoteResult& result, PostPressItem item) {
    switch (item) {
    case PostPressItem::Lamination:
        return result.LaminationCost;
    case PostPressItem::Folding:
        return result.FoldingCost;
    case PostPressItem::SaddleStitching:
        return result.SaddleStitchCost;
    case PostPressItem::Sewing:
        return result.SewingCost;
    case PostPressItem::GlueBinding:
        return result.GlueBindingCost;
    case PostPressItem::Foil:
        return result.StampingCost;
    case PostPressItem::Uv:
        return result.UvCost;
    case PostPressItem::Embossing:
        return result.EmbossingCost;
    case PostPressItem::HardcoverCase:
        return result.CaseCost;
    case PostPressItem::Cutting:
        return result.CuttingCost;
    }
    return result.CuttingCost;
}

// Reuses the reference overload so both share one mapping; the reference it gets back is only read
// here.
double PostPressCost(const pricing::QuoteResult& result, PostPressItem item) {
    return PostPressCost(const_cast<pricing::QuoteResult&>(result), item);
}

} // namespace varokin::quote
