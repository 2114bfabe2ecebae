/*
 * Turns pricing values into grid button indices and replays clicks and typed numbers on a
 * DialogModel. It also holds the paperback script that ModelTest tests share.
 */
#include "click_script.h"

#include "calcui/logic/grid_buttons.h"

#include <algorithm>
#include <array>

namespace varokin::calcui::testing {

// The position in pricing::kGridFolioOrder is added to kFirstFolio; a folio absent from the order
// gives the position just past its end.
int FolioButton(pricing::Folio folio) {
    const auto& order = pricing::kGridFolioOrder;
    return kFirstFolio +
           static_cast<int>(std::find(order.begin(), order.end(), folio) - order.begin());
}

// For example, 157 g is at position 7 and gives kFirstPaperWeight + 7, as the bridge test clicks
// directly.
int WeightButton(int grams) {
    constexpr std::array<int, 12> weights{60, 70, 80, 90, 105, 115, 128, 157, 210, 230, 250, 300};
    return kFirstPaperWeight +
           static_cast<int>(std::find(weights.begin(), weights.end(), grams) - weights.begin());
}

void ClickAll(DialogModel& model, std::initializer_list<int> buttons) {
    for (const int button : buttons)
        model.Click(button);
}

// '6' - '0' = 6, so each character clicks the digit key of the same index.
void TypeNumber(DialogModel& model, std::string_view digits, bool confirm) {
    for (const char digit : digits)
        model.Click(digit - '0');
    if (confirm)
        model.Click(kConfirmKey);
}

void ModelTest::PaperbackUpToInnerPages() {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(pricing::Folio::K16), kDesign,
                     kPlates, kPrinting, kFirstCoverColors, kCoverGloss, kCoverPaperKey,
                     kFirstPaperOrigin, WeightButton(157), kFirstPaperType});
}

} // namespace varokin::calcui::testing
