// Where the calculator window draws its display and labels, in window coordinates of the skin.
#pragma once

#include <array>

namespace varokin::calcui {

struct DisplayPoint {
    int x, y;
};
struct DisplayBox {
    int left, top, width, height;
};

// The area redrawn after every choice: (0, 30)-(780, 165).
inline constexpr DisplayBox kDisplayArea{0, 30, 780, 135};
// Origins of the job line's three rows.
inline constexpr std::array<DisplayPoint, 3> kJobRowOrigins{{{50, 35}, {50, 55}, {50, 75}}};
// A row of the job line is full once its width reaches this (a Chinese character counts 2).
inline constexpr int kJobRowWidth = 100;
inline constexpr DisplayBox kSummaryBox{50, 95, 700, 90};
inline constexpr DisplayBox kInputBox{50, 110, 650, 40};
// "设置单价" and, beside it, the lock label.
inline constexpr DisplayPoint kPriceLabelOrigin{825, 346};
inline constexpr DisplayPoint kLockLabelOrigin{902, 346};
// Redrawn when the lock changes: (882, 346)-(982, 366).
inline constexpr DisplayBox kLockLabelArea{882, 346, 100, 20};
// Redrawn when the interface script changes (besides every button).
inline constexpr std::array<DisplayBox, 3> kScriptLabelAreas{
    {{80, 330, 470, 25}, {800, 340, 75, 20}, {900, 340, 70, 20}}};

} // namespace varokin::calcui
