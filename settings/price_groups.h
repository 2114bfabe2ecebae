// What the price settings dialog shows: the 17 groups of the price table, each with its caption,
// column headings, rows of boxes, units, the box that takes the focus and the boxes that are
// never edited. A box is named by the canonical index (0..131) of the value it holds. All texts
// are simplified Chinese; the dialog passes them through ToUiScript before showing them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace varokin::settings {

inline constexpr int kGroupCount = 17;
inline constexpr int kNoBox = -1;
inline constexpr int kNoTierCaption = -1;
inline constexpr int kTierCaptionCount = 6;

// One line of a group: a caption (or one of the six tier captions), up to two boxes in the
// group's two box columns, and the unit written after the last box. A row without boxes is a
// sub-heading spanning the group.
struct PriceRow {
    std::string_view caption;                 // empty when tierCaption is used
    int tierCaption = kNoTierCaption;         // 0..5: the row is captioned by that tier caption
    std::array<int, 2> boxes{kNoBox, kNoBox}; // canonical indices; kNoBox leaves the cell empty
    std::string_view unit;                    // may be empty
};

struct PriceGroup {
    int number = 0;                           // 1..17
    std::string_view caption;                 // the group box's caption, e.g. "四色印工单价"
    std::array<std::string_view, 3> headings; // over the caption column and the box columns
    std::span<const PriceRow> rows;           // top to bottom
    std::span<const int> boxes;               // every box of the group, in tab order
    int focusBox = kNoBox;                    // the box that takes the focus when it is selected
    std::span<const int> neverEditable;       // read-only even while the group is selected
};

// The 17 groups in order (group n at position n - 1).
std::span<const PriceGroup> PriceGroups();
// Group 1..17; nullptr for any other number.
const PriceGroup* FindGroup(int number);
// The group (1..17) that shows a canonical index; 0 outside 0..131.
int GroupOfBox(int index);
// True for the boxes no group ever edits (2K and 4K of groups 4, 7, 8, 9, 11 and 13).
bool IsNeverEditable(int index);
// True for the boxes shown as percentages: both paper waste rates and the tax rate.
bool IsPercentBox(int index);

// The six boxes that are checked when they are left: the four-colour start quantity and tier
// bounds (BookMultiColorTie[0..4]) and the single-colour start quantity.
enum class TierBox { Start, Bound1, Bound2, Bound3, Bound4, SingleStart };
inline constexpr int kTierBoxCount = 6;
// The canonical index a tier box shows.
int TierBoxIndex(TierBox box);
// The tier box at a canonical index; false when the index is not one of the six.
bool FindTierBox(int index, TierBox* box);

// A readable name of a box for messages, e.g. "彩色制版单价(元/P) 8开 大度" (simplified); "" for an
// index outside 0..131.
std::string BoxName(int index);

} // namespace varokin::settings
