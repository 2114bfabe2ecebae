// Builds the presence flags and texts of a quote sheet from the job's choices, once for every
// caller: the command-line tool (from a JobSpec), the quote sheet window (from the calculator's
// selection grid) and, through the same flags, the history file writer.
#pragma once

#include "platform/script.h"
#include "pricing/jobspec.h"
#include "pricing/quote_result.h"
#include "quote/sheet_data.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace varokin::quote {

// The job's choices as the quote sheet asks for them: by the button numbers of the calculator's
// selection grid (12-15 product form, 16-17 size standard, 18-24 folio, 25-27 work, 28-38 cover
// colours, 39-45 cover finishing, 47-51 inner colours, 52-53 1+1 plate-making, 54-55 binding,
// 57-67 single-sheet colours, 68-73 single-sheet finishing, 93-94 plate kind).
class ChoiceSource {
public:
    virtual ~ChoiceSource() = default;
    // True when the choice with this button number is selected; unknown numbers are not.
    virtual bool IsSelected(int id) const = 0;
    // The lowest selected number in first..last, or -1 when none is.
    virtual int FindSelected(int first, int last) const;
};

// A JobSpec seen as the grid would show it. Finishing, binding and plate kind count as selected
// only when the job includes printing, because the grid offers them only then.
class JobChoices : public ChoiceSource {
public:
    explicit JobChoices(const pricing::JobSpec& job);
    bool IsSelected(int id) const override;

private:
    std::bitset<124> m_selected;
};

// A paper's indices as the job holds them; -1 = not chosen.
struct SheetPaper {
    std::int32_t origin = -1; // 0 进口, 1 国产
    std::int32_t weight = -1; // 0..11 = 60g .. 300g
    std::int32_t type = -1;   // 0 铜版, 1 哑粉, 2 胶版, 3 蒙肯
};

// The twelve job integers the quote sheet receives with the values.
struct SheetJobNumbers {
    std::int32_t pagesMulti = 0; // multi-colour inner pages
    std::int32_t pagesMono = 0;  // one/two-colour inner pages
    std::int32_t run = 0;        // print run
    std::int32_t goldArea = 0;   // cm²
    std::int32_t silverArea = 0; // cm²
    std::int32_t uvArea = 0;     // cm², partial UV
    SheetPaper coverPaper;       // of the sheet for a single sheet
    SheetPaper innerPaper;
};

// The twelve integers of a job.
SheetJobNumbers JobNumbersOf(const pricing::JobSpec& job);

// Messages met while building (simplified Chinese, e.g. "未选择封面颜色!"), in order. The caller
// shows each through ToUiScript in a "系统提示" box (ShowSheetMessages).
using SheetMessages = std::vector<std::string>;

// Product form (message "未选择书的类型!" when none), the work included, the plate type (PS when
// PS版 is selected, else CTP) and the post-press items (none without printing).
void BuildSheetPresence(const ChoiceSource& choices, QuoteSheetData& data, SheetMessages& messages);
// Header and job texts and the print run, for the product form already in data. A missing size
// standard or folio leaves the header incomplete; a missing colour or an incomplete paper of a
// printed job leaves the job block incomplete (one message each). Nothing is built without a
// product form.
void BuildSheetTexts(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                     QuoteSheetData& data, SheetMessages& messages);

// A whole sheet: presence, texts, values (with their whole-yuan values), typed texts, layout.
QuoteSheetData BuildQuoteSheet(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                               const pricing::QuoteResult& values, const SheetTypedTexts& typed,
                               int layout, SheetMessages& messages);
// The same for a priced JobSpec.
QuoteSheetData BuildQuoteSheet(const pricing::JobSpec& job, const pricing::QuoteResult& values,
                               const SheetTypedTexts& typed, int layout, SheetMessages& messages);

// Shows each message (information icon) in the given script.
void ShowSheetMessages(const SheetMessages& messages, UiScript script);

// Today's date as the sheet prefills it: "%d年%d月%d日", e.g. "2024年3月5日".
std::string TodayText();

} // namespace varokin::quote
