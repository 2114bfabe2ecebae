// Everything a quote sheet is drawn from. The quote sheet window fills it from the calculator's
// choices and the priced job (quote/sheet_builder.h), the history viewer from a history file
// (quote/sheet_record.h); the drawing (quote/sheet_layout.h) reads nothing else.
#pragma once

#include "pricing/quote_result.h"
#include "quote/post_press.h"

#include <cstdint>
#include <string>

namespace varokin::quote {

// Product form indices: 0 平装本, 1 精装本, 2 骑马钉, 3 单张; -1 when none is known.
inline constexpr int kNoProductForm = -1;
inline constexpr int kSingleSheetForm = 3;

// The layouts "格式1" (detailed), "格式2" (totals per category), "格式3" (grand total only).
// Any other value means "no layout chosen": the sheet then has no cost block and no footer.
inline constexpr int kFirstLayout = 1;
inline constexpr int kLastLayout = 3;

// The printing plates of the job: PS版 or CTP版 (CTP unless PS is chosen).
enum class PlateType { PS, CTP };

// The product texts of the header block.
struct SheetHeaderTexts {
    std::string productForm; // "平装本", "精装本", "骑马钉", "单张"
    std::string size;        // size standard and folio, e.g. "大度16开"
    std::string printRun;    // "3000册" or "500张"; "" when printing is not part of the job
    std::string content; // the chosen work joined by "+", e.g. "版式设计+制版+印刷装订"
    // False when the product form, size standard or folio is missing: only the captions of the
    // header are drawn then.
    bool complete = false;
};

// Which work the job includes.
struct SheetContent {
    bool design = false;   // 版式设计
    bool plates = false;   // 制版
    bool printing = false; // 印刷装订: printing, post-press and materials
};

// The texts of the job block. For a single sheet the cover texts describe the sheet and the
// inner texts stay empty. An inner row (multi-colour or one/two-colour) is shown only when its
// label is not empty.
struct SheetJobTexts {
    std::string coverColor;   // e.g. "4+4色"
    std::string coverPaper;   // e.g. "进口 157g 铜版纸"; "" without printing
    std::string coverProcess; // e.g. "PS版印刷+光胶+烫金(300)"
    std::string multiLabel;   // e.g. "4+4色P数"
    std::string multiPages;   // e.g. "64 P"
    std::string monoLabel;    // e.g. "1+1色P数"
    std::string monoPages;    // e.g. "16 P"
    std::string innerPaper;   // as coverPaper
    std::string innerProcess; // e.g. "图文制版+PS版印刷+折页+有线胶装"
    // False when a colour is missing or a paper of a printed job is incomplete: the job block
    // then shows only its lines.
    bool complete = false;
};

// The amounts truncated toward zero to whole 元 (64 bits) and their sum: the subtotal column of
// the sheet and the grand total, which can be a few 元 below the exact sum.
struct WholeYuan {
    std::int64_t design = 0;
    std::int64_t plate = 0;
    std::int64_t print = 0;
    std::int64_t material = 0;
    std::int64_t other = 0; // signed
    std::int64_t tax = 0;
    std::int64_t postPress = 0;
    std::int64_t total = 0; // the sum of the seven above

    friend bool operator==(const WholeYuan&, const WholeYuan&) = default;
};

// Quantity texts as a history file stored them ("10.5块", "0.825令纸"); empty for a fresh quote,
// whose quantities are formatted from the counts. They are saved back unchanged.
struct SheetStoredQuantities {
    std::string plates;     // PlateNum
    std::string coverReams; // CoverLin
    std::string innerReams; // InsiderLin
};

// What the operator types on the sheet (edit boxes on screen, drawn on paper).
struct SheetTypedTexts {
    std::string businessName;     // 业务名称 (OperationName)
    std::string contact;          // 联 系 人 (LinkMan)
    std::string contactTel;       // 联系电话 (LinkTel)
    std::string notes;            // 说明 (Explain)
    std::string quoter;           // 报价人 (QuoteMan)
    std::string quoterTel;        // 电话 (QuoteTel)
    std::string fax;              // 传真 (Fax)
    std::string postcode;         // 邮编 (Post)
    std::string date;             // 日期 (Time)
    std::string company;          // 公司 (Company)
    std::string address;          // 地址 (Adress)
    std::string email;            // 电子邮件 (Email)
    std::string otherDescription; // beside 其他项目费 (Other)
};

// One quote sheet. A default value is an empty sheet of no product form in layout 1.
struct QuoteSheetData {
    int productForm = kNoProductForm;
    SheetHeaderTexts header;
    SheetContent content;
    PlateType plateType = PlateType::CTP;
    SheetJobTexts job;
    PostPressPresence postPress;
    pricing::QuoteResult values; // the 31 cost lines and counts; OtherAmount is signed
    WholeYuan whole;             // derived from values by SetSheetValues / RecomputeSheetTotals
    std::int32_t printRun = 0;
    SheetStoredQuantities storedQuantities;
    SheetTypedTexts typed;
    int layout = kFirstLayout;

    // A single sheet has no inner-page rows; its cost block and footer sit 60 units higher.
    bool IsSingleSheet() const { return productForm == kSingleSheetForm; }
};

// The whole-yuan values of a result: each total truncated toward zero, total = their sum.
WholeYuan WholeYuanOf(const pricing::QuoteResult& values);
// Takes a copy of a priced job's values and derives the whole-yuan values.
void SetSheetValues(QuoteSheetData& data, const pricing::QuoteResult& values);
// After an amount was edited on the sheet: the six category totals and GrandTotal are summed
// again from their parts (Tax stays as it is), then the whole-yuan values are derived.
void RecomputeSheetTotals(QuoteSheetData& data);

} // namespace varokin::quote
