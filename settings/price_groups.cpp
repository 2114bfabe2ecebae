/*
 * Builds a static catalogue of the price groups numbered 1 to 17 that the price settings use. It
 * holds each group's rows (captions, one or two box indexes, units), its tab order, its focus box
 * and its never-editable boxes. PriceGroup records hold spans into the catalogue's vectors. The
 * catalogue is built on first use, and all lookups read it. Box indexes are offsets into the flat
 * price-value array, counted from each field's first index.
 */
#include "settings/price_groups.h"

#include "pricing/price_table.h"

#include <algorithm>
#include <vector>

namespace varokin::settings {

namespace {

using pricing::FieldInfo;
using pricing::kFolioCount;
using pricing::PriceField;

constexpr std::array<std::string_view, kFolioCount> kFolioCaptions = {"对开", "4开",  "8开", "12开",
                                                                      "16开", "32开", "64开"};

// FieldInfo(field).first is the field's first index in the flat value array; element 2 of a field
// is that index plus 2.
int Box(PriceField field, int element = 0) {
    return FieldInfo(field).first + element;
}

// Owns the rows and box lists the PriceGroup spans point into. Built once; never resized after
// the spans are taken.
struct Catalogue {
    std::array<std::vector<PriceRow>, kGroupCount> rows;
    std::array<std::vector<int>, kGroupCount> boxes;
    // Per group, the boxes passed as never editable; the SmallFolios lists end up here, because
    // they are AddGroup's seventh argument.
    std::array<std::vector<int>, kGroupCount> neverEditable;
    std::array<PriceGroup, kGroupCount> groups;
    // Indexed by value index; filled by NameBoxes.
    std::array<std::string_view, pricing::kPriceValueCount> rowNames{}; // for BoxName
};

// One box per folio, in one column.
std::vector<PriceRow> FolioColumn(PriceField field, std::string_view unit = {}) {
    std::vector<PriceRow> rows;
    for (int f = 0; f < kFolioCount; ++f)
        rows.push_back({kFolioCaptions[f], kNoTierCaption, {Box(field, f), kNoBox}, unit});
    return rows;
}

// 大度 and 正度 side by side, one row per folio.
std::vector<PriceRow> SizedFolioColumns(PriceField field) {
    std::vector<PriceRow> rows;
    for (int f = 0; f < kFolioCount; ++f)
        rows.push_back(
            {kFolioCaptions[f], kNoTierCaption, {Box(field, f), Box(field, kFolioCount + f)}, {}});
    return rows;
}

// The boxes of a field's elements from..count-1 (2K and 4K of both size standards for the
// two-dimensional fields).
std::vector<int> SmallFolios(PriceField field, bool sized) {
    // Returns elements 0 and 1, plus their 正度 counterparts when sized. For groups 4, 7, 8, 9, 11
    // and 13 these become the never-editable boxes, and focus starts at element 2.
    std::vector<int> boxes{Box(field, 0), Box(field, 1)};
    if (sized) {
        boxes.push_back(Box(field, kFolioCount));
        boxes.push_back(Box(field, kFolioCount + 1));
    }
    return boxes;
}

void AddGroup(Catalogue& c, int number, std::string_view caption,
              std::array<std::string_view, 3> headings, std::vector<PriceRow> rows, int focusBox,
              std::vector<int> neverEditable = {}, std::vector<int> tabOrder = {}) {
    const int i = number - 1;
    c.rows[i] = std::move(rows);
    // The default order walks the whole first column top to bottom, then the second; group 5
    // passes its own order instead.
    if (tabOrder.empty()) {
        // Column by column: the canonical order of the two-dimensional fields.
        for (int column = 0; column < 2; ++column)
            for (const PriceRow& row : c.rows[i])
                if (row.boxes[column] != kNoBox)
                    tabOrder.push_back(row.boxes[column]);
    }
    c.boxes[i] = std::move(tabOrder);
    c.neverEditable[i] = std::move(neverEditable);
    // The rows and box vectors are stored in the catalogue before the spans are made from them, so
    // the spans point at the catalogue's own copies.
    c.groups[i] =
        PriceGroup{number, caption, headings, c.rows[i], c.boxes[i], focusBox, c.neverEditable[i]};
}

// Caption names are set first, and the fixed names after them overwrite where needed. The
// ChangeNum box, captioned "一个专色 =", ends up named 专色印工折算率, and uncaptioned tier rows get their
// tier names.
void NameBoxes(Catalogue& c) {
    for (const PriceGroup& group : c.groups)
        for (const PriceRow& row : group.rows)
            for (int box : row.boxes)
                if (box != kNoBox && !row.caption.empty())
                    c.rowNames[box] = row.caption;
    // Rows captioned by a tier caption change with the values; messages use fixed names.
    const std::array<std::string_view, 4> bounds = {"第1档印数上限", "第2档印数上限",
                                                    "第3档印数上限", "第4档印数上限"};
    const std::array<std::string_view, 5> prices = {"第1档单价", "第2档单价", "第3档单价",
                                                    "第4档单价", "第5档单价"};
    for (int k = 0; k < 4; ++k)
        c.rowNames[Box(PriceField::BookMultiColorTie, k + 1)] = bounds[k];
    for (int k = 0; k < 5; ++k)
        c.rowNames[Box(PriceField::BookMultiColorPrice, k + 1)] = prices[k];
    c.rowNames[Box(PriceField::BookSignleColorPrice, 1)] = "印数≥起版印数时单价";
    c.rowNames[Box(PriceField::ChangeNum)] = "专色印工折算率";
}

Catalogue BuildCatalogue() {
    Catalogue c;
    AddGroup(c, 1, "设计单价", {"开度", "元/P", ""}, FolioColumn(PriceField::DesignPrice),
             Box(PriceField::DesignPrice, 0));
    AddGroup(c, 2, "彩色制版单价(元/P)", {"开度", "大度", "正度"},
             SizedFolioColumns(PriceField::MultiColorPrice), Box(PriceField::MultiColorPrice, 0));
    AddGroup(c, 3, "单色图文制版单价(元/P)", {"开度", "大度", "正度"},
             SizedFolioColumns(PriceField::SingleColorPlatePrice),
             Box(PriceField::SingleColorPlatePrice, 0));
    AddGroup(c, 4, "黑白文字制版单价(元/P)", {"开度", "大度", "正度"},
             SizedFolioColumns(PriceField::BlackWhitePlatePrice),
             Box(PriceField::BlackWhitePlatePrice, 2),
             SmallFolios(PriceField::BlackWhitePlatePrice, true));

    {
        const auto tie = [](int k) { return Box(PriceField::BookMultiColorTie, k); };
        const auto price = [](int k) { return Box(PriceField::BookMultiColorPrice, k); };
        // The second member of a tier row is its tier number (0 to 4) instead of kNoTierCaption.
        // The bounds tie(1..4) sit beside prices price(1..4), and the last tier has only a price.
        std::vector<PriceRow> rows{
            {"起版印数", kNoTierCaption, {tie(0), kNoBox}, "令对开纸"},
            {"起版价", kNoTierCaption, {kNoBox, price(0)}, "元/色令"},
        };
        for (int k = 1; k <= 4; ++k)
            rows.push_back({{}, k - 1, {tie(k), price(k)}, "元/色令"});
        rows.push_back({{}, 4, {kNoBox, price(5)}, "元/色令"});
        // Row by row: each bound is followed by the price of its tier.
        std::vector<int> order{tie(0), price(0)};
        for (int k = 1; k <= 4; ++k) {
            order.push_back(tie(k));
            order.push_back(price(k));
        }
        order.push_back(price(5));
        AddGroup(c, 5, "四色印工单价", {}, std::move(rows), tie(0), {}, std::move(order));
    }
    AddGroup(c, 6, "单色印工单价", {},
             {
                 {"起版印数",
                  kNoTierCaption,
                  {Box(PriceField::BookSignleColorStart), kNoBox},
                  "令对开纸"},
                 {"起版价",
                  kNoTierCaption,
                  {Box(PriceField::BookSignleColorPrice, 0), kNoBox},
                  "元/色令"},
                 {{}, 5, {Box(PriceField::BookSignleColorPrice, 1), kNoBox}, "元/色令"},
                 {"专色印工折算率", kNoTierCaption, {kNoBox, kNoBox}, {}},
                 {"一个专色 =", kNoTierCaption, {Box(PriceField::ChangeNum), kNoBox}, "单色"},
             },
             Box(PriceField::BookSignleColorStart));

    AddGroup(c, 7, "折页单价", {"开度", "元/贴", ""}, FolioColumn(PriceField::FoulderPrice),
             Box(PriceField::FoulderPrice, 2), SmallFolios(PriceField::FoulderPrice, false));
    AddGroup(c, 8, "锁线单价", {"开度", "元/贴", ""}, FolioColumn(PriceField::LockLinePrice),
             Box(PriceField::LockLinePrice, 2), SmallFolios(PriceField::LockLinePrice, false));
    AddGroup(c, 9, "胶装单价", {"开度", "元/贴", ""}, FolioColumn(PriceField::NoLineGluePrice),
             Box(PriceField::NoLineGluePrice, 2), SmallFolios(PriceField::NoLineGluePrice, false));
    AddGroup(c, 10, "过胶单价", {"开度", "元/P", ""}, FolioColumn(PriceField::PastGluePrice),
             Box(PriceField::PastGluePrice, 0));
    AddGroup(c, 11, "骑马订单价", {"开度", "元/贴", ""}, FolioColumn(PriceField::RideNailPrice),
             Box(PriceField::RideNailPrice, 2), SmallFolios(PriceField::RideNailPrice, false));
    AddGroup(c, 12, "后工序单价", {},
             {
                 {"烫金", kNoTierCaption, {Box(PriceField::BurnGold), kNoBox}, "/平方厘米"},
                 {"烫银", kNoTierCaption, {Box(PriceField::BurnArge), kNoBox}, "/平方厘米"},
                 {"UV", kNoTierCaption, {Box(PriceField::UV), kNoBox}, "/平方厘米"},
                 {"凹凸", kNoTierCaption, {Box(PriceField::Accident), kNoBox}, "/面"},
                 {"单张折页", kNoTierCaption, {Box(PriceField::SingleFoulder), kNoBox}, "/份"},
                 {"单张裁切", kNoTierCaption, {Box(PriceField::SingleCut), kNoBox}, "元/令"},
             },
             Box(PriceField::BurnGold));
    AddGroup(c, 13, "简精装壳单价(元/个)", {"开度", "大度", "正度"},
             SizedFolioColumns(PriceField::SimpleExtractPrice),
             Box(PriceField::SimpleExtractPrice, 2),
             SmallFolios(PriceField::SimpleExtractPrice, true));

    AddGroup(c, 14, "PS版单价", {"类型", "元/块", ""},
             {
                 {"PS版", kNoTierCaption, {Box(PriceField::PsPlate), kNoBox}, {}},
                 {"CTP版", kNoTierCaption, {Box(PriceField::CtpPlate), kNoBox}, {}},
             },
             Box(PriceField::PsPlate));
    const auto paperRows = [](PriceField field) {
        const std::array<std::string_view, 4> types = {"铜版", "哑粉", "胶版", "蒙肯"};
        std::vector<PriceRow> rows;
        for (int t = 0; t < 4; ++t)
            rows.push_back({types[t], kNoTierCaption, {Box(field, t), kNoBox}, {}});
        rows.push_back({"纸张损耗", kNoTierCaption, {Box(field, 4), kNoBox}, "%"});
        return rows;
    };
    AddGroup(c, 15, "进口纸单价", {"类型", "元/吨", ""}, paperRows(PriceField::ImportPrice),
             Box(PriceField::ImportPrice, 0));
    AddGroup(c, 16, "国产纸单价", {"类型", "元/吨", ""}, paperRows(PriceField::CountryPrice),
             Box(PriceField::CountryPrice, 0));
    AddGroup(c, 17, "税率", {}, {{"税率", kNoTierCaption, {Box(PriceField::TaxRate), kNoBox}, "%"}},
             Box(PriceField::TaxRate));
    NameBoxes(c);
    return c;
}

const Catalogue& TheCatalogue() {
    // A function-local static is constructed once, on the first call, and concurrent first calls
    // wait for that one construction.
    static const Catalogue catalogue = BuildCatalogue();
    return catalogue;
}

// Guards the rowNames lookup in BoxName.
bool InRange(int index) {
    return index >= 0 && index < static_cast<int>(pricing::kPriceValueCount);
}

} // namespace

std::span<const PriceGroup> PriceGroups() {
    return TheCatalogue().groups;
}

const PriceGroup* FindGroup(int number) {
    if (number < 1 || number > kGroupCount)
        return nullptr;
    return &TheCatalogue().groups[number - 1];
}

// Searches each group's tab-order list and returns 0 for a box in no group, which FindGroup turns
// into nullptr.
int GroupOfBox(int index) {
    for (const PriceGroup& group : PriceGroups())
        if (std::ranges::find(group.boxes, index) != group.boxes.end())
            return group.number;
    return 0;
}

bool IsNeverEditable(int index) {
    const PriceGroup* group = FindGroup(GroupOfBox(index));
    return group && std::ranges::find(group->neverEditable, index) != group->neverEditable.end();
}

bool IsPercentBox(int index) {
    // The paper-loss boxes (element 4 of both paper fields) and the tax rate.
    return index == Box(PriceField::ImportPrice, 4) || index == Box(PriceField::CountryPrice, 4) ||
           index == Box(PriceField::TaxRate);
}

int TierBoxIndex(TierBox box) {
    if (box == TierBox::SingleStart)
        return Box(PriceField::BookSignleColorStart);
    // Any other enumerator's integer value is used as the element of BookMultiColorTie.
    return Box(PriceField::BookMultiColorTie, static_cast<int>(box));
}

// A reverse lookup that tries each of the kTierBoxCount enumerators; box may be null when only the
// answer matters.
bool FindTierBox(int index, TierBox* box) {
    for (int i = 0; i < kTierBoxCount; ++i) {
        if (TierBoxIndex(static_cast<TierBox>(i)) == index) {
            if (box)
                *box = static_cast<TierBox>(i);
            return true;
        }
    }
    return false;
}

std::string BoxName(int index) {
    if (!InRange(index))
        return {};
    const PriceGroup* group = FindGroup(GroupOfBox(index));
    if (!group)
        return {};
    // The row name is added only when it differs from the caption, so the tax box is named just
    // 税率.
    std::string name(group->caption);
    const std::string_view row = TheCatalogue().rowNames[index];
    if (row != group->caption) {
        name += ' ';
        name += row;
    }
    // Two box columns with headings: say which column (大度 or 正度).
    if (!group->headings[2].empty()) {
        for (const PriceRow& row : group->rows) {
            if (row.boxes[1] == index || (row.boxes[0] == index && row.boxes[1] != kNoBox)) {
                name += ' ';
                name += group->headings[row.boxes[0] == index ? 1 : 2];
                break;
            }
        }
    }
    return name;
}

} // namespace varokin::settings
