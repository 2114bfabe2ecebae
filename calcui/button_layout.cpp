/*
 * Fixed geometry of the calculator's button grid: a face style table giving each style number a
 * width, height and kind; a table placing every button index at pixel coordinates with a style,
 * caption and font size; and hint regions framing groups of buttons. LayoutBuilder fills an array
 * indexed by button number, and Places builds it once on first use. GridLayout, ButtonLayout and
 * ButtonRect all read that one array; ButtonRect adds the place's style width and height to its
 * origin. Bad style numbers fall back to style 1 and button indices are clamped into range.
 */
#include "calcui/button_layout.h"

#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/hints.h"

#include <algorithm>
#include <array>

namespace varokin {

namespace {

// Face style numbers by use.
enum Style : int {
    // Numbers start at 1 and equal each style's position in kStyles plus one, which
    // FaceStyleByNumber relies on.
    kForm = 1,     // product forms
    kPair = 2,     // size standards, paper origins and types, plate kinds
    kSmall = 3,    // folios and paper weights
    kService = 4,  // services
    kCell = 5,     // cover and single-sheet colours and finishing
    kInner = 6,    // inner-page colours
    kMedium = 7,   // plate-making kind, binding, paper choice
    kKey = 8,      // keypad
    kBig = 9,      // run, calculate, clear, history
    kCommand = 10, // other amount, tax
    kWide = 11,    // quote sheet
    kChip = 12,    // price commands
    kLock = 13,
    kLink = 14,
    kMinimize = 15,
    kClose = 16,
    kCards = 17,
};

// One entry per style in numeric order (number, width, height, kind, flag); the width and height
// are what ButtonRect adds to a button's origin.
constexpr std::array<FaceStyle, kFaceStyleCount> kStyles{{
    {kForm, 104, 44, FaceKind::Key, false},
    {kPair, 80, 36, FaceKind::Key, false},
    {kSmall, 40, 34, FaceKind::Key, false},
    {kService, 100, 36, FaceKind::Key, false},
    {kCell, 54, 38, FaceKind::Key, false},
    {kInner, 50, 38, FaceKind::Key, false},
    {kMedium, 74, 36, FaceKind::Key, false},
    {kKey, 52, 38, FaceKind::Key, false},
    {kBig, 78, 54, FaceKind::Key, false},
    {kCommand, 82, 36, FaceKind::Key, false},
    {kWide, 168, 36, FaceKind::Key, false},
    {kChip, 52, 20, FaceKind::Key, false},
    {kLock, 20, 20, FaceKind::Picture, true},
    {kLink, 62, 20, FaceKind::Link, false},
    {kMinimize, 26, 22, FaceKind::Picture, false},
    {kClose, 26, 22, FaceKind::Picture, false},
    {kCards, 172, 40, FaceKind::Picture, false},
}};

// Column and row pitches of the blocks.
constexpr int kSingleX[3] = {40, 98, 156};
// Cover block columns, 58 pixels apart like kSingleX.
constexpr int kCoverX[3] = {221, 279, 337};
// Six rows 42 pixels apart: 11 colours plus up to 7 finishing buttons fill the 18 cells of a
// 3-column block.
constexpr int kColumnRowY[6] = {358, 400, 442, 484, 526, 568};
// These columns also hold the price chips.
constexpr int kKeyX[3] = {803, 865, 927};      // 62-pixel columns
constexpr int kKeyY[4] = {442, 484, 526, 568}; // 42-pixel rows
// Paper block columns 42 pixels apart, shared by folios and paper weights.
constexpr int kPaperX[4] = {595, 637, 679, 721};
// Price chip rows 22 pixels apart, for chips 20 pixels high.
constexpr int kPriceY[3] = {370, 392, 414};

// Colour captions in cell order: kColours[k] goes to cell k of a column block.
constexpr std::string_view kColours[11] = {"4+0", "4+1", "4+4", "5+0", "5+1", "5+4",
                                           "5+5", "6+0", "6+4", "6+5", "6+6"};
// Weight captions, laid out four per row.
constexpr std::string_view kWeights[12] = {"60",  "70",  "80",  "90",  "105", "115",
                                           "128", "157", "210", "230", "250", "300"};

// Collects one ButtonPlace per button index; Build places everything and returns the filled array.
class LayoutBuilder {
public:
    // Overwrites the entry for index, so a later Put for the same index replaces the earlier one.
    void Put(int index, int x, int y, int style, std::string_view caption, int fontPixels,
             int dx = 0, int dy = 0) {
        m_places[index] = {index, x, y, style, caption, fontPixels, dx, dy};
    }

    // Buttons first..first+11 on a 3-column block of a column: 11 colours, then the
    // finishing buttons, stepping down past the colours' last row.
    void Column(const int (&xs)[3], int firstColour, std::span<const std::string_view> finishing,
                int firstFinishing) {
        // Colour k sits at column k % 3, row k / 3: k = 10 lands in column 1 of row 3 (y 484).
        for (int k = 0; k < 11; ++k)
            Put(firstColour + k, xs[k % 3], kColumnRowY[k / 3], kCell, kColours[k], 14);
        for (int k = 0; k < static_cast<int>(finishing.size()); ++k) {
            // Finishing continues the cell count after the 11 colours: the first is cell 11
            // (column 2, row 3), the seventh cell 17 (column 2, row 5, y 568); size() counts
            // bytes, so captions over six bytes get the 12-pixel font.
            const int cell = 11 + k;
            Put(firstFinishing + k, xs[cell % 3], kColumnRowY[cell / 3], kCell, finishing[k],
                finishing[k].size() > 6 ? 12 : 14);
        }
    }

    // Digit d goes to column (d - 1) % 3 and row 2 - (d - 1) / 3, so 1 lands at (803, 526) and 7
    // at (803, 442); substr(d, 1) gives the digit's own character.
    std::array<ButtonPlace, calcui::kButtonCount> Build() {
        // Keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 ← 确定.
        for (int d = 1; d <= 9; ++d)
            Put(calcui::kFirstDigit + d, kKeyX[(d - 1) % 3], kKeyY[2 - (d - 1) / 3], kKey,
                std::string_view("0123456789").substr(d, 1), 22);
        // The bottom keypad row holds zero, backspace and confirm.
        Put(calcui::kFirstDigit, kKeyX[0], kKeyY[3], kKey, "0", 22);
        Put(calcui::kBackspaceKey, kKeyX[1], kKeyY[3], kKey, "←", 20);
        Put(calcui::kConfirmKey, kKeyX[2], kKeyY[3], kKey, "确定", 16);

        const std::string_view forms[4] = {"平装本", "精装本", "骑马订", "单  张"};
        // Product forms 115 pixels apart from x 81.
        for (int k = 0; k < 4; ++k)
            Put(calcui::kPaperback + k, 81 + 115 * k, 216, kForm, forms[k], 19);

        Put(calcui::kSizeStandards.first, 595, 216, kPair, "大度", 15);
        Put(calcui::kSizeStandards.last, 680, 216, kPair, "正度", 15);
        const std::string_view folios[7] = {"16", "12", "32", " 8", "对开", " 4", "64"};
        // First four folios on row 258, the other three on row 300, columns by k % 4.
        for (int k = 0; k < 7; ++k)
            Put(calcui::kFirstFolio + k, kPaperX[k % 4], k < 4 ? 258 : 300, kSmall, folios[k], 14);

        const std::string_view services[3] = {"版式设计", "制    版", "印刷装订"};
        // Services 105 pixels apart from x 152.
        for (int k = 0; k < 3; ++k)
            Put(calcui::kDesign + k, 152 + 105 * k, 285, kService, services[k], 15);

        const std::string_view coverFinishing[7] = {"光胶", "哑胶",   "烫金",  "烫银",
                                                    "凹凸", "局部UV", "满版UV"};
        // Both column blocks take their finishing buttons as consecutive indices from the given
        // first one.
        Column(kCoverX, calcui::kFirstCoverColors, coverFinishing, calcui::kCoverGloss);
        const std::string_view sheetFinishing[7] = {"单/双", "光胶", "哑胶", "烫金",
                                                    "烫银",  "折页", "用纸"};
        Column(kSingleX, calcui::kFirstSheetColors, sheetFinishing, calcui::kSingleSided);

        const std::string_view inner[5] = {"4+4", "5+5", "6+6", "1+1", "2+2"};
        // Three inner colours on row 360 and two on row 398, 56 pixels apart.
        for (int k = 0; k < 5; ++k)
            Put(calcui::kFirstInnerMulti + k, 411 + 56 * (k % 3), k < 3 ? 360 : 398, kInner,
                inner[k], 14);
        // Two-button ranges are placed through their first and last members.
        Put(calcui::kPlateMakings.first, 410, 443, kMedium, "图文制版", 13);
        Put(calcui::kPlateMakings.last, 410, 483, kMedium, "文字制版", 13);
        Put(calcui::kBindings.first, 497, 443, kMedium, "有线胶装", 13);
        Put(calcui::kBindings.last, 497, 483, kMedium, "无线胶装", 13);
        Put(calcui::kCoverPaperKey, 410, 527, kMedium, "封面用纸", 13);
        Put(calcui::kInnerPaperKey, 497, 527, kMedium, "内页用纸", 13);
        Put(calcui::kPlateKinds.first, 410, 569, kPair, "PS版印刷", 13);
        Put(calcui::kPlateKinds.last, 494, 569, kPair, "CTP版印刷", 13);

        Put(calcui::kPaperOrigins.first, 595, 362, kPair, "进口", 15);
        Put(calcui::kPaperOrigins.last, 681, 362, kPair, "国产", 15);
        // Four weights per row, rows 40 apart from 404: k = 11 lands at (721, 484).
        for (int k = 0; k < 12; ++k)
            Put(calcui::kFirstPaperWeight + k, kPaperX[k % 4], 404 + 40 * (k / 4), kSmall,
                kWeights[k], 14);
        const std::string_view types[4] = {"铜版", "哑粉", "胶版", "蒙肯"};
        // Paper types alternate between x 595 and 681, two to a row.
        for (int k = 0; k < 4; ++k)
            Put(calcui::kFirstPaperType + k, k % 2 ? 681 : 595, k < 2 ? 524 : 566, kPair, types[k],
                15);

        Put(calcui::kRunKey, 410, 620, kBig, "印 数", 17);
        Put(calcui::kCalculate, 496, 620, kBig, "算价格", 17);
        Put(calcui::kOtherItems, 804, 212, kCommand, "其他项目", 15);
        Put(calcui::kTax, 890, 212, kCommand, "计    税", 15);
        Put(calcui::kQuoteSheet, 804, 254, kWide, "报价单", 17);
        Put(calcui::kClearScreen, 808, 620, kBig, "全部清除", 15);
        Put(calcui::kHistory, 894, 620, kBig, "历史报价", 15);

        const std::string_view prices[9] = {"设计单价", "制版单价", "印工单价",
                                            "装订单价", "纸张单价", "版材单价",
                                            "税   率",  "单价导入", "单价导出"};
        // Nine price chips in a 3 × 3 block on the keypad columns, with an 11-pixel font.
        for (int k = 0; k < 9; ++k)
            Put(calcui::kFirstPriceButton + k, kKeyX[k % 3], kPriceY[k / 3], kChip, prices[k], 11);
        // Picture faces get an empty caption and font size 0.
        Put(calcui::kPriceLock, 878, 343, kLock, "", 0);

        const std::string_view links[8] = {"官方网站", "产品介绍", "在线升级", "用户注册",
                                           "技术支持", "使用帮助", "印刷资讯", "联系我们"};
        // Web links 64 pixels apart along the top edge, from x 290 to x 738.
        for (int k = 0; k < 8; ++k)
            Put(calcui::kFirstWebLink + k, 290 + 64 * k, 5, kLink, links[k], 12);
        Put(calcui::kMinimize, 930, 4, kMinimize, "", 0);
        Put(calcui::kClose, 960, 4, kClose, "", 0);
        Put(calcui::kCardManager, 804, 150, kCards, "", 0);
        Put(calcui::kSpareSlot, 806, 5, kLink, "", 0);
        // Returns a copy; the builder itself is discarded.
        return m_places;
    }

private:
    // Value-initialised, so an index that Build never puts stays zero, and its style 0 falls back
    // to style 1 in ButtonRect.
    std::array<ButtonPlace, calcui::kButtonCount> m_places{};
};

const std::array<ButtonPlace, calcui::kButtonCount>& Places() {
    // A function-local static, built once on the first call; C++ initialises it only once even if
    // threads race.
    static const std::array<ButtonPlace, calcui::kButtonCount> places = LayoutBuilder().Build();
    return places;
}

// Each hint's frame and the buttons it points at (the cover hint also frames the cover paper).
constexpr HintRegion Region(int hint, PixelRect frame, calcui::ButtonRange buttons) {
    // Keeps only the range's first and last button indices.
    return {hint, frame, buttons.first, buttons.last};
}

// Eighteen regions, each frame as left, top, right, bottom; the cover finishing hint has two
// regions, so one hint number can own several frames.
constexpr std::array<HintRegion, 18> kHints{{
    Region(calcui::kHintForms, {67, 207, 544, 270}, calcui::kForms),
    Region(calcui::kHintSizeAndFolio, {588, 208, 767, 345},
           {calcui::kFirstSizeStandard, calcui::kLastFolio}),
    Region(calcui::kHintServices, {140, 280, 474, 326}, calcui::kServices),
    Region(calcui::kHintCoverColours, {218, 279, 394, 524}, calcui::kCoverColours),
    Region(calcui::kHintCoverFinishing, {218, 481, 394, 611},
           {calcui::kCoverGloss, calcui::kCoverFullUv}),
    Region(calcui::kHintCoverFinishing, {407, 524, 488, 566}, calcui::Only(calcui::kCoverPaperKey)),
    Region(calcui::kHintInnerColours, {407, 356, 576, 439}, calcui::kInnerColours),
    Region(calcui::kHintPlateMaking, {407, 439, 488, 524}, calcui::kPlateMakings),
    Region(calcui::kHintBinding, {493, 439, 576, 524}, calcui::kBindings),
    Region(calcui::kHintInnerPaper, {493, 524, 576, 566}, calcui::Only(calcui::kInnerPaperKey)),
    Region(calcui::kHintPlateKind, {407, 566, 576, 608}, calcui::kPlateKinds),
    Region(calcui::kHintPaper, {590, 355, 767, 608}, calcui::kPaperBlock),
    Region(calcui::kHintSheetColours, {37, 95, 214, 524}, calcui::kSheetColours),
    Region(calcui::kHintSheetPaper, {37, 481, 214, 608},
           {calcui::kSingleSided, calcui::kSheetPaperKey}),
    Region(calcui::kHintRun, {408, 617, 490, 676}, calcui::Only(calcui::kRunKey)),
    Region(calcui::kHintCalculate, {492, 617, 578, 676}, calcui::Only(calcui::kCalculate)),
    Region(calcui::kHintKeypad, {799, 438, 981, 610}, calcui::kKeys),
    Region(calcui::kHintTotals, {799, 206, 976, 296}, {calcui::kOtherItems, calcui::kQuoteSheet}),
}};

} // namespace

std::span<const FaceStyle> FaceStyles() {
    return kStyles;
}

const FaceStyle& FaceStyleByNumber(int number) {
    // Any number outside 1..kFaceStyleCount falls back to style 1, e.g. 0 returns the product-form
    // style.
    if (number < 1 || number > kFaceStyleCount)
        number = 1;
    return kStyles[number - 1];
}

std::string FaceFileName(int number, bool openFace) {
    // E.g. style 8 gives "res/8.bmp", or "res/8o.bmp" for the open face.
    return "res/" + std::to_string(number) + (openFace ? "o.bmp" : ".bmp");
}

std::span<const ButtonPlace> GridLayout() {
    return Places();
}

const ButtonPlace& ButtonLayout(int index) {
    // Index -5 reads entry 0, and any index past the end reads the last entry.
    return Places()[std::clamp(index, 0, calcui::kButtonCount - 1)];
}

PixelRect ButtonRect(int index) {
    const ButtonPlace& place = ButtonLayout(index);
    const FaceStyle& style = FaceStyleByNumber(place.style);
    // E.g. the confirm key at (927, 568) with the 52 × 38 key style gives {927, 568, 979, 606}.
    return {place.x, place.y, place.x + style.width, place.y + style.height};
}

std::span<const HintRegion> HintRegions() {
    return kHints;
}

} // namespace varokin
