/*
 * Maps the job's enumerations and paper indices to numbers (pages per folio, full-page area, paper
 * grams) and to the words of the grid and of the job line. Every lookup goes through IndexIn or
 * Pick, which bound-check the integer value first, so an out-of-range value yields 0, 0.0 or an
 * empty string. The tables are positional: entry i belongs to enumerator or index i. Reordering an
 * enumeration without its tables would therefore change every caption and number tied to it.
 */
#include "pricing/jobspec.h"

#include <array>

namespace varokin::pricing {

namespace {

// Index of an enumeration value when it lies inside a table of n entries, else -1.
template <class Enum> int IndexIn(Enum value, std::size_t n) {
    // Widened to long long so the sign test works for any underlying type; a negative value such
    // as kPaperNotChosen gives -1.
    const auto i = static_cast<long long>(value);
    return i >= 0 && static_cast<std::size_t>(i) < n ? static_cast<int>(i) : -1;
}

// Shared by every caption function: index i picks entry i, and anything outside 0..N-1 gives an
// empty view.
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, long long index) {
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? names[static_cast<std::size_t>(index)]
               : std::string_view{};
}

constexpr std::array<int, kFolioCount> kFolioNumbers{2, 4, 8, 12, 16, 32, 64};
// Rows follow SizeStandard (Big, then Just) and columns follow Folio; e.g. FullArea(Just, K64)
// reads row 1, column 6 and gives 106.3.
constexpr std::array<std::array<double, kFolioCount>, kSizeStandardCount> kFullArea{{
    {5039.9, 2511.2, 1225.5, 797.5, 598.5, 285.6, 133.3},
    {3952, 1976, 988, 650, 481, 233.7, 106.3},
}};
// Entry i is the grams of weight index i, lining up position by position with PaperWeightCaption
// and PaperWeightName.
constexpr std::array<int, kPaperWeightCount> kWeightGrams{60,  70,  80,  90,  105, 115,
                                                          128, 157, 210, 230, 250, 300};

} // namespace

int FolioNumber(Folio folio) {
    const int i = IndexIn(folio, kFolioNumbers.size());
    // E.g. K12, index 3, gives 12; an out-of-range folio gives 0.
    return i < 0 ? 0 : kFolioNumbers[static_cast<std::size_t>(i)];
}

double FullArea(SizeStandard standard, Folio folio) {
    const int s = IndexIn(standard, kFullArea.size());
    const int f = IndexIn(folio, kFolioNumbers.size());
    // Either index out of range gives a 0.0 limit, which any positive area exceeds.
    return s < 0 || f < 0 ? 0.0
                          : kFullArea[static_cast<std::size_t>(s)][static_cast<std::size_t>(f)];
}

int PaperWeightGrams(std::int32_t weightIndex) {
    const int i = IndexIn(weightIndex, kWeightGrams.size());
    // E.g. index 7 gives 157; index 12 or the not-chosen -1 gives 0.
    return i < 0 ? 0 : kWeightGrams[static_cast<std::size_t>(i)];
}

std::string_view Caption(ProductForm form) {
    static constexpr std::array<std::string_view, 4> k{"平装本", "精装本", "骑马订", "单  张"};
    return Pick(k, static_cast<long long>(form));
}

std::string_view Caption(SizeStandard standard) {
    static constexpr std::array<std::string_view, 2> k{"大度", "正度"};
    return Pick(k, static_cast<long long>(standard));
}

std::string_view Caption(Folio folio) {
    static constexpr std::array<std::string_view, 7> k{"对开", " 4", " 8", "12", "16", "32", "64"};
    return Pick(k, static_cast<long long>(folio));
}

std::string_view Caption(ColorScheme scheme) {
    static constexpr std::array<std::string_view, 11> k{"4+0", "4+1", "4+4", "5+0", "5+1", "5+4",
                                                        "5+5", "6+0", "6+4", "6+5", "6+6"};
    return Pick(k, static_cast<long long>(scheme));
}

std::string_view Caption(InnerMultiColors colors) {
    static constexpr std::array<std::string_view, 4> k{"", "4+4", "5+5", "6+6"};
    return Pick(k, static_cast<long long>(colors));
}

std::string_view Caption(InnerMonoColors colors) {
    static constexpr std::array<std::string_view, 3> k{"", "1+1", "2+2"};
    return Pick(k, static_cast<long long>(colors));
}

std::string_view Caption(MonoPlateKind kind) {
    static constexpr std::array<std::string_view, 2> k{"图文制版", "文字制版"};
    return Pick(k, static_cast<long long>(kind));
}

std::string_view Caption(Lamination lamination) {
    static constexpr std::array<std::string_view, 3> k{"", "光胶", "哑胶"};
    return Pick(k, static_cast<long long>(lamination));
}

std::string_view Caption(UvKind uv) {
    static constexpr std::array<std::string_view, 3> k{"", "局部UV", "满版UV"};
    return Pick(k, static_cast<long long>(uv));
}

std::string_view Caption(Binding binding) {
    static constexpr std::array<std::string_view, 3> k{"", "有线胶装", "无线胶装"};
    return Pick(k, static_cast<long long>(binding));
}

std::string_view Caption(PlateKind kind) {
    static constexpr std::array<std::string_view, 2> k{"PS版印刷", "CTP版印刷"};
    return Pick(k, static_cast<long long>(kind));
}

std::string_view PaperOriginCaption(std::int32_t origin) {
    static constexpr std::array<std::string_view, 2> k{"进口", "国产"};
    // The int32 index goes straight to Pick, so kPaperNotChosen (-1) gives an empty caption, as do
    // PaperWeightCaption and PaperTypeCaption.
    return Pick(k, origin);
}

std::string_view PaperWeightCaption(std::int32_t weight) {
    static constexpr std::array<std::string_view, 12> k{"60",  "70",  "80",  "90",  "105", "115",
                                                        "128", "157", "210", "230", "250", "300"};
    return Pick(k, weight);
}

std::string_view PaperTypeCaption(std::int32_t type) {
    static constexpr std::array<std::string_view, 4> k{"铜版", "哑粉", "胶版", "蒙肯"};
    return Pick(k, type);
}

std::string_view ProductFormName(ProductForm form) {
    // Index-aligned with Caption(ProductForm) but with the job-line words: 骑马钉 instead of 骑马订, and
    // 单张 without the blanks.
    static constexpr std::array<std::string_view, 4> k{"平装本", "精装本", "骑马钉", "单张"};
    return Pick(k, static_cast<long long>(form));
}

std::string_view FolioName(Folio folio) {
    // Same order as Folio; unlike the grid captions, each number carries 开.
    static constexpr std::array<std::string_view, 7> k{"对开", "4开",  "8开", "12开",
                                                       "16开", "32开", "64开"};
    return Pick(k, static_cast<long long>(folio));
}

std::string_view PaperWeightName(std::int32_t weight) {
    static constexpr std::array<std::string_view, 12> k{
        "60g", "70g", "80g", "90g", "105g", "115g", "128g", "157g", "210g", "230g", "250g", "300g"};
    return Pick(k, weight);
}

} // namespace varokin::pricing
