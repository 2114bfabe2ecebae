// Validity rules of a job and their messages. The engine only reports: callers show the text
// through varokin::ShowMessage with the icon given here (and through ToUiScript).
//
// Rules 1-4 run when a number is confirmed on the keypad (CheckPagesMulti, CheckPagesMono,
// CheckRun, CheckArea); rule 5 when the price is calculated (CheckForCalculation; Calculate runs
// the same checks itself at its own points).
#pragma once

#include "platform/messages.h"
#include "pricing/jobspec.h"

#include <string_view>

namespace varokin::pricing {

enum class JobCheck {
    Accepted,
    // Choices every number and every calculation needs.
    NoSizeStandard, // "未选择大正度!"
    NoFolio,        // "未选择开度!"
    // Rule 1 and 2: page counts.
    PagesMulti4x4,   // "4+4色P数须为4的倍数!"
    PagesMulti5x5,   // "5+5色P数须为4的倍数!"
    PagesMulti6x6,   // "6+6色P数须为4的倍数!"
    PagesMono1x1,    // "1+1色P数须为4的倍数!"
    PagesMono2x2,    // "2+2色P数须为4的倍数!"
    SaddlePagesOver, // "内页P数最好不大于64P!"
    // Rule 3.
    RunZero, // "印数不能为0!"
    // Rule 4.
    GoldAreaOver,   // "烫金面积超出了满版面积!"
    SilverAreaOver, // "烫银面积超出了满版面积!"
    UvAreaOver,     // "局部UV超出了满版面积!"
    // Rule 5, in the order the calculation checks them.
    SheetPaperOrigin, // "未选择单张纸张进口或国产!"
    SheetPaperWeight, // "未选择单张纸张克重!"
    SheetPaperType,   // "未选择单张纸张类型!"
    CoverPaperOrigin, // "未选择封面纸张进口或国产!"
    CoverPaperWeight, // "未选择封面纸张克重!"
    CoverPaperType,   // "未选择封面纸张类型!"
    InnerPaperOrigin, // "未选择内页纸张进口或国产!"
    InnerPaperWeight, // "未选择内页纸张克重!"
    InnerPaperType,   // "未选择内页纸张类型!"
    NoPlateKind,      // "未选择PS或CTP版!"
    NoSheetColors,    // "未选择单张颜色!"
    NoCoverColors,    // "未选择封面颜色!"
    // After the calculation: a cost line overflowed (absurd prices); the result is all 0.
    AmountOutOfRange, // "金额超出范围, 请检查单价!"
};

// The message of a check in simplified Chinese; "" for Accepted.
std::string_view MessageText(JobCheck check);
// The icon its message box carries: exclamation for rejected numbers (rules 1-4), information
// for the missing choices ("未选择大正度!" and "未选择开度!" included, wherever they arise).
MessageIcon MessageIconOf(JobCheck check);

// Which finishing area CheckArea looks at.
enum class AreaKind { Gold, Silver, Uv };

// Each keypad check first asks for a size standard, then a folio (NoSizeStandard, NoFolio);
// the window then discards the entry instead of treating it as a rejected number.

// Rule 1: pagesMulti > 0 and a multiple of 4 (the message names innerMulti's colours; without
// them the 4+4 message); for a saddle-stitched booklet pagesMulti + pagesMono <= 64.
JobCheck CheckPagesMulti(const JobSpec& job);
// Rule 2: the same for pagesMono ("1+1" message without innerMono colours).
JobCheck CheckPagesMono(const JobSpec& job);
// Rule 3: run >= 1.
JobCheck CheckRun(const JobSpec& job);
// Rule 4: the area must not exceed the full area of the job's size and folio (equal is fine);
// a single sheet's uvArea has no limit.
JobCheck CheckArea(const JobSpec& job, AreaKind which);

// Rule 5 in order: folio, size standard; then, only with doPrinting, the papers (sheet, or cover
// then inner), the plate kind, and the cover or sheet colours.
JobCheck CheckForCalculation(const JobSpec& job);

// The parts of rule 5 on their own, as the calculation runs them.
// Folio first, then size standard (the keypad checks them the other way round).
JobCheck CheckFolioAndSize(const JobSpec& job);
// The sheet paper for a single sheet; the cover, then the inner paper for a book.
JobCheck CheckPapers(const JobSpec& job);
// NoPlateKind when no plate kind is chosen.
JobCheck CheckPlateKind(const JobSpec& job);
// NoSheetColors / NoCoverColors when no colour scheme is chosen.
JobCheck CheckCoverColors(const JobSpec& job);

} // namespace varokin::pricing
