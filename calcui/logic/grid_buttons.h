// Indices of the calculator's 124 grid buttons, by group. The index is the button's identity in
// every message and query; the folio buttons list the folios in the grid's own order, which is
// not the folio index the prices use (see pricing::kGridFolioOrder).
#pragma once

namespace varokin::calcui {

inline constexpr int kButtonCount = 124;

inline constexpr int kFirstDigit = 0;    // "0" .. "9" are 0..9
inline constexpr int kConfirmKey = 10;   // "确定"
inline constexpr int kBackspaceKey = 11; // "←"
inline constexpr int kLastKey = 11;      // the keys of the input panel are 0..11

inline constexpr int kPaperback = 12; // product forms 12..15
inline constexpr int kHardcover = 13;
inline constexpr int kSaddleStitched = 14;
inline constexpr int kSingleSheet = 15;
inline constexpr int kFirstSizeStandard = 16; // 大度, 正度
inline constexpr int kFirstFolio = 18;        // "16", "12", "32", " 8", "对开", " 4", "64"
inline constexpr int kLastFolio = 24;
inline constexpr int kDesign = 25;           // 版式设计
inline constexpr int kPlates = 26;           // 制版
inline constexpr int kPrinting = 27;         // 印刷装订
inline constexpr int kFirstCoverColors = 28; // 28..38, the eleven colour schemes
inline constexpr int kCoverGloss = 39;       // 光胶, 40 哑胶
inline constexpr int kCoverGold = 41;
inline constexpr int kCoverSilver = 42;
inline constexpr int kCoverEmboss = 43;
inline constexpr int kCoverPartialUv = 44;
inline constexpr int kCoverFullUv = 45;
inline constexpr int kCoverPaperKey = 46;   // 封面用纸
inline constexpr int kFirstInnerMulti = 47; // 4+4, 5+5, 6+6
inline constexpr int kInnerMono11 = 50;     // 1+1, 51 2+2
inline constexpr int kInnerMono22 = 51;
inline constexpr int kImageTextPlates = 52;  // 图文制版, 53 文字制版
inline constexpr int kSewnGlued = 54;        // 有线胶装, 55 无线胶装
inline constexpr int kInnerPaperKey = 56;    // 内页用纸
inline constexpr int kFirstSheetColors = 57; // 57..67
inline constexpr int kSingleSided = 68;      // 单/双
inline constexpr int kSheetGloss = 69;       // 光胶, 70 哑胶
inline constexpr int kSheetGold = 71;
inline constexpr int kSheetSilver = 72;
inline constexpr int kSheetFolding = 73;
inline constexpr int kSheetPaperKey = 74;    // 用纸
inline constexpr int kFirstPaperOrigin = 75; // 进口, 国产
inline constexpr int kFirstPaperWeight = 77; // 60 .. 300 g
inline constexpr int kFirstPaperType = 89;   // 铜版, 哑粉, 胶版, 蒙肯
inline constexpr int kLastPaperType = 92;
inline constexpr int kFirstPlateKind = 93;       // PS, CTP
inline constexpr int kRunKey = 95;               // 印 数
inline constexpr int kCalculate = 96;            // 算价格
inline constexpr int kOtherItems = 97;           // 其他项目
inline constexpr int kTax = 98;                  // 计    税
inline constexpr int kQuoteSheet = 99;           // 报价单
inline constexpr int kClearScreen = 100;         // 全部清除
inline constexpr int kHistory = 101;             // 历史报价
inline constexpr int kFirstPriceButton = 102;    // 设计单价 .. 税   率 (102..108)
inline constexpr int kDesignPrices = 102;        // 设计单价
inline constexpr int kPlatePrices = 103;         // 制版单价
inline constexpr int kPrintPrices = 104;         // 印工单价
inline constexpr int kBindingPrices = 105;       // 装订单价
inline constexpr int kPaperPrices = 106;         // 纸张单价
inline constexpr int kPlateMaterialPrices = 107; // 版材单价
inline constexpr int kTaxRate = 108;             // 税   率
inline constexpr int kLastSettingsButton = 108;
inline constexpr int kImportPrices = 109; // 单价导入
inline constexpr int kExportPrices = 110; // 单价导出
inline constexpr int kPriceLock = 111;
inline constexpr int kFirstWebLink = 112; // 112..119
inline constexpr int kLastWebLink = 119;
inline constexpr int kMinimize = 120;
inline constexpr int kClose = 121;
inline constexpr int kCardManager = 122;
// No task of its own: an empty, inert slot at the end of the title band.
inline constexpr int kSpareSlot = 123;

// A block of neighbouring buttons, first..last inclusive.
struct ButtonRange {
    int first = 0;
    int last = -1;

    constexpr bool Contains(int i) const { return i >= first && i <= last; }
};

// One button as a range.
constexpr ButtonRange Only(int button) {
    return {button, button};
}
// first .. 报价单 (99): everything of the guide after first.
constexpr ButtonRange From(int first) {
    return {first, kQuoteSheet};
}

inline constexpr ButtonRange kKeys{kFirstDigit, kLastKey};
inline constexpr ButtonRange kForms{kPaperback, kSingleSheet};
inline constexpr ButtonRange kSizeStandards{kFirstSizeStandard, kFirstSizeStandard + 1};
inline constexpr ButtonRange kFolios{kFirstFolio, kLastFolio};
inline constexpr ButtonRange kSheetOnlyFolios{kFirstFolio + 4, kFirstFolio + 5}; // 对开, 4开
inline constexpr ButtonRange kServices{kDesign, kPrinting};
inline constexpr ButtonRange kCoverColours{kFirstCoverColors, kFirstCoverColors + 10};
inline constexpr ButtonRange kCoverLamination{kCoverGloss, kCoverGloss + 1};
inline constexpr ButtonRange kCoverChoices{kFirstCoverColors, kCoverFullUv}; // colours, finishing
inline constexpr ButtonRange kCoverUv{kCoverPartialUv, kCoverFullUv};
inline constexpr ButtonRange kInnerMultiColours{kFirstInnerMulti, kFirstInnerMulti + 2};
inline constexpr ButtonRange kInnerMonoColours{kInnerMono11, kInnerMono22};
inline constexpr ButtonRange kInnerColours{kFirstInnerMulti, kInnerMono22};
inline constexpr ButtonRange kPlateMakings{kImageTextPlates, kImageTextPlates + 1};
inline constexpr ButtonRange kBindings{kSewnGlued, kSewnGlued + 1};
inline constexpr ButtonRange kSheetColours{kFirstSheetColors, kFirstSheetColors + 10};
inline constexpr ButtonRange kSheetLamination{kSheetGloss, kSheetGloss + 1};
inline constexpr ButtonRange kSheetFinishing{kSheetGloss, kSheetFolding}; // lamination .. 折页
inline constexpr ButtonRange kPaperOrigins{kFirstPaperOrigin, kFirstPaperOrigin + 1};
inline constexpr ButtonRange kPaperWeights{kFirstPaperWeight, kFirstPaperType - 1};
inline constexpr ButtonRange kPaperTypes{kFirstPaperType, kLastPaperType};
inline constexpr ButtonRange kPaperBlock{kFirstPaperOrigin, kLastPaperType};
inline constexpr ButtonRange kPlateKinds{kFirstPlateKind, kFirstPlateKind + 1};

} // namespace varokin::calcui
