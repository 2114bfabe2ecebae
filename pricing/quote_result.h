// The cost lines and counts of one priced job: 31 doubles in a fixed declared order, which is
// also the order in which the quote sheet receives them. Amounts are in 元 and never rounded
// here; the display truncates them (pricing/money.h). For a single sheet the cover fields
// describe the sheet and the inner fields stay 0.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace varokin::pricing {

inline constexpr std::size_t kQuoteFieldCount = 31;

struct QuoteResult {
    double DesignTotal = 0;      // 0  版式设计费 = DesignCover + DesignInner
    double PlateTotal = 0;       // 1  制版费 = PlateCover + PlateInner
    double PrintTotal = 0;       // 2  印工费 = PrintCover + PrintInner
    double MaterialTotal = 0;    // 3  材料费 = paper of cover and inner pages + plates
    double OtherAmount = 0;      // 4  其他项目费
    double Tax = 0;              // 5  税费
    double GrandTotal = 0;       // 6  合计
    double PostPressTotal = 0;   // 7  后工序费
    double DesignCover = 0;      // 8  design of the cover or sheet
    double DesignInner = 0;      // 9  design of the inner pages
    double PlateCover = 0;       // 10 plate making of the cover or sheet
    double PlateInner = 0;       // 11 plate making of the inner pages
    double PrintCover = 0;       // 12 printing of the cover or sheet
    double PrintInner = 0;       // 13 printing of the inner pages
    double LaminationCost = 0;   // 14 过胶
    double FoldingCost = 0;      // 15 折页
    double SaddleStitchCost = 0; // 16 骑马订
    double SewingCost = 0;       // 17 锁线
    double GlueBindingCost = 0;  // 18 胶装
    double StampingCost = 0;     // 19 烫金 or 烫银
    double UvCost = 0;           // 20 UV
    double EmbossingCost = 0;    // 21 凹凸
    double CaseCost = 0;         // 22 精装壳
    double CuttingCost = 0;      // 23 裁切 of single sheets
    double PlateCost = 0;        // 24 PS or CTP plates
    double CoverPaperCost = 0;   // 25 paper of the cover or sheet
    double InnerPaperCost = 0;   // 26 paper of the inner pages
    double CoverReams = 0; // 27 cover or sheet paper in 令 (1000 对开 sheets), waste included
    double InnerReams = 0; // 28 inner paper in 令
    double CoverPlateCount = 0; // 29 plates for the cover or sheet
    double InnerPlateCount = 0; // 30 plates for the inner pages

    // The field at a position of the declared order; 0 outside 0..30.
    double Value(std::size_t index) const;
    // Sets the field at a position; false (nothing changed) outside 0..30.
    bool SetValue(std::size_t index, double value);
    // All 31 values in declared order.
    std::array<double, kQuoteFieldCount> Values() const;
    // Replaces all 31 values from a buffer in declared order.
    void SetValues(std::span<const double, kQuoteFieldCount> values);

    friend bool operator==(const QuoteResult&, const QuoteResult&) = default;
};

static_assert(sizeof(QuoteResult) == kQuoteFieldCount * sizeof(double));

// Field names in declared order ("DesignTotal" .. "InnerPlateCount").
std::span<const std::string_view, kQuoteFieldCount> QuoteFieldNames();
// Position of a field name; -1 when there is none.
int QuoteFieldIndex(std::string_view name);

} // namespace varokin::pricing
