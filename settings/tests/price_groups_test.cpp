/*
 * Pins the layout table that gives the 132 canonical price values to the dialog's 17 groups. Each
 * value must appear in exactly one group's tab order, and that tab order must match the boxes its
 * rows show. The tests also fix each group's caption, focus box and never-editable boxes, the row
 * layout of the four-colour printing group, which indices are tier boxes and percent boxes, and
 * the names BoxName builds from group, row and column captions.
 */
#include "pricing/price_table.h"
#include "settings/price_groups.h"

#include <gtest/gtest.h>
#include <set>

namespace varokin::settings {
namespace {

using pricing::FieldInfo;
using pricing::PriceField;

int Index(PriceField field, int element = 0) {
    // FieldInfo(field).first is the field's first canonical index, so element counts on from
    // there.
    return FieldInfo(field).first + element;
}

TEST(PriceGroups, EveryValueHasExactlyOneBox) {
    // seen counts how many groups list each index; the loop below fails any index counted 0 or 2
    // times.
    std::vector<int> seen(pricing::kPriceValueCount, 0);
    for (const PriceGroup& group : PriceGroups()) {
        // Cells holding kNoBox are skipped, and the rows' boxes are compared with the tab order as
        // sets, so the tab order's sequence is not checked here.
        std::set<int> inRows;
        for (const PriceRow& row : group.rows)
            for (int box : row.boxes)
                if (box != kNoBox)
                    inRows.insert(box);
        // The tab order lists exactly the boxes the rows show.
        EXPECT_EQ(inRows, std::set<int>(group.boxes.begin(), group.boxes.end()))
            << "group " << group.number;
        for (int box : group.boxes)
            ++seen[box];
    }
    for (int i = 0; i < static_cast<int>(seen.size()); ++i)
        EXPECT_EQ(seen[i], 1) << "canonical index " << i;
}

TEST(PriceGroups, CaptionsFocusAndNeverEditableBoxes) {
    struct Case {
        int group;
        const char* caption;
        int focus;
        std::set<int> neverEditable;
    };
    // small takes elements 0 and 1 of a field, and smallSized adds 7 and 8, the same two positions
    // seven elements on (BoxName's cases show element 7+2 naming the second size row).
    const auto small = [](PriceField f) { return std::set<int>{Index(f, 0), Index(f, 1)}; };
    const auto smallSized = [](PriceField f) {
        return std::set<int>{Index(f, 0), Index(f, 1), Index(f, 7), Index(f, 8)};
    };
    const Case cases[] = {
        {1, "设计单价", Index(PriceField::DesignPrice, 0), {}},
        {2, "彩色制版单价(元/P)", Index(PriceField::MultiColorPrice, 0), {}},
        {3, "单色图文制版单价(元/P)", Index(PriceField::SingleColorPlatePrice, 0), {}},
        {4, "黑白文字制版单价(元/P)", Index(PriceField::BlackWhitePlatePrice, 2),
         smallSized(PriceField::BlackWhitePlatePrice)},
        {5, "四色印工单价", Index(PriceField::BookMultiColorTie, 0), {}},
        {6, "单色印工单价", Index(PriceField::BookSignleColorStart), {}},
        {7, "折页单价", Index(PriceField::FoulderPrice, 2), small(PriceField::FoulderPrice)},
        {8, "锁线单价", Index(PriceField::LockLinePrice, 2), small(PriceField::LockLinePrice)},
        {9, "胶装单价", Index(PriceField::NoLineGluePrice, 2), small(PriceField::NoLineGluePrice)},
        {10, "过胶单价", Index(PriceField::PastGluePrice, 0), {}},
        {11, "骑马订单价", Index(PriceField::RideNailPrice, 2), small(PriceField::RideNailPrice)},
        {12, "后工序单价", Index(PriceField::BurnGold), {}},
        {13, "简精装壳单价(元/个)", Index(PriceField::SimpleExtractPrice, 2),
         smallSized(PriceField::SimpleExtractPrice)},
        {14, "PS版单价", Index(PriceField::PsPlate), {}},
        {15, "进口纸单价", Index(PriceField::ImportPrice, 0), {}},
        {16, "国产纸单价", Index(PriceField::CountryPrice, 0), {}},
        {17, "税率", Index(PriceField::TaxRate), {}},
    };
    ASSERT_EQ(PriceGroups().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const PriceGroup* group = FindGroup(c.group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->number, c.group);
        EXPECT_EQ(group->caption, c.caption);
        EXPECT_EQ(group->focusBox, c.focus);
        // The focus box must belong to its own group and must be editable, or selecting the group
        // would put the focus in a read-only box.
        EXPECT_EQ(GroupOfBox(c.focus), c.group);
        EXPECT_FALSE(IsNeverEditable(c.focus));
        EXPECT_EQ(std::set<int>(group->neverEditable.begin(), group->neverEditable.end()),
                  c.neverEditable);
    }
    // The expected total is 16: four each for groups 4 and 13, and two each for groups 7, 8, 9 and
    // 11.
    int neverEditable = 0;
    for (int i = 0; i < static_cast<int>(pricing::kPriceValueCount); ++i)
        neverEditable += IsNeverEditable(i);
    EXPECT_EQ(neverEditable, 4 + 2 + 2 + 2 + 2 + 4);
    // Group numbers outside 1..17 give nullptr, and indices outside 0..131 belong to group 0.
    EXPECT_EQ(FindGroup(0), nullptr);
    EXPECT_EQ(FindGroup(18), nullptr);
    EXPECT_EQ(GroupOfBox(-1), 0);
    EXPECT_EQ(GroupOfBox(132), 0);
}

TEST(PriceGroups, FourColourRowsReadBoundThenPrice) {
    const PriceGroup& group = *FindGroup(5);
    // There are seven rows: the start quantity, the start price, four bounded tiers and an
    // open-ended top tier.
    ASSERT_EQ(group.rows.size(), 7u);
    EXPECT_EQ(group.rows[0].caption, "起版印数");
    EXPECT_EQ(group.rows[0].boxes[0], Index(PriceField::BookMultiColorTie, 0));
    EXPECT_EQ(group.rows[0].unit, "令对开纸");
    EXPECT_EQ(group.rows[1].caption, "起版价");
    EXPECT_EQ(group.rows[1].boxes[1], Index(PriceField::BookMultiColorPrice, 0));
    // Row k+1 pairs bound Tie[k] with Price[k] under tier caption k-1, so the caption beside each
    // bound box states the lower bound Tie[k-1].
    for (int k = 1; k <= 4; ++k) {
        const PriceRow& row = group.rows[k + 1];
        EXPECT_EQ(row.tierCaption, k - 1);
        EXPECT_EQ(row.boxes[0], Index(PriceField::BookMultiColorTie, k));
        EXPECT_EQ(row.boxes[1], Index(PriceField::BookMultiColorPrice, k));
        EXPECT_EQ(row.unit, "元/色令");
    }
    // The top row shows caption 4 (印数≥Tie[4]) and only Price[5]; it has no bound box of its own.
    EXPECT_EQ(group.rows[6].tierCaption, 4);
    EXPECT_EQ(group.rows[6].boxes[0], kNoBox);
    EXPECT_EQ(group.rows[6].boxes[1], Index(PriceField::BookMultiColorPrice, 5));
}

TEST(PriceGroups, TierBoxesAndPercentBoxes) {
    const std::pair<TierBox, int> tiers[] = {
        {TierBox::Start, Index(PriceField::BookMultiColorTie, 0)},
        {TierBox::Bound1, Index(PriceField::BookMultiColorTie, 1)},
        {TierBox::Bound4, Index(PriceField::BookMultiColorTie, 4)},
        {TierBox::SingleStart, Index(PriceField::BookSignleColorStart)},
    };
    for (const auto& [box, index] : tiers) {
        EXPECT_EQ(TierBoxIndex(box), index);
        // found is read only after the ASSERT has confirmed that FindTierBox reported a match.
        TierBox found;
        ASSERT_TRUE(FindTierBox(index, &found));
        EXPECT_EQ(found, box);
    }
    // A price box of the same group is not a tier box; nullptr is passed as the out-pointer here.
    EXPECT_FALSE(FindTierBox(Index(PriceField::BookMultiColorPrice, 0), nullptr));

    std::set<int> percent;
    for (int i = 0; i < static_cast<int>(pricing::kPriceValueCount); ++i)
        if (IsPercentBox(i))
            percent.insert(i);
    // Exactly three boxes are percentages: element 4 of each paper price field and the tax rate,
    // the values the working copy multiplies by 100.
    EXPECT_EQ(percent,
              (std::set<int>{Index(PriceField::ImportPrice, 4), Index(PriceField::CountryPrice, 4),
                             Index(PriceField::TaxRate)}));
}

TEST(PriceGroups, BoxNamesSayGroupRowAndColumn) {
    // Names join the group caption with the row and column captions, separated by spaces. The two
    // size rows differ only in their last word, and the tax rate is named by its group caption
    // alone.
    const std::pair<int, const char*> cases[] = {
        {Index(PriceField::MultiColorPrice, 2), "彩色制版单价(元/P) 8开 大度"},
        {Index(PriceField::MultiColorPrice, 7 + 2), "彩色制版单价(元/P) 8开 正度"},
        {Index(PriceField::DesignPrice, 4), "设计单价 16开"},
        {Index(PriceField::BookMultiColorTie, 0), "四色印工单价 起版印数"},
        {Index(PriceField::BookMultiColorTie, 2), "四色印工单价 第2档印数上限"},
        {Index(PriceField::BookMultiColorPrice, 5), "四色印工单价 第5档单价"},
        {Index(PriceField::ChangeNum), "单色印工单价 专色印工折算率"},
        {Index(PriceField::CountryPrice, 4), "国产纸单价 纸张损耗"},
        {Index(PriceField::TaxRate), "税率"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(BoxName(index), name);
    // An index outside 0..131 has an empty name.
    EXPECT_EQ(BoxName(132), "");
}

} // namespace
} // namespace varokin::settings
