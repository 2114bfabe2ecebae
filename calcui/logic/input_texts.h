// Texts of the display's input line: the name of the last choice, the number being typed with
// its cursor, the prompt after a rejected number and the confirmation after an accepted one.
// All texts are simplified Chinese; the model passes them through ToUiScript when shown.
#pragma once

#include "calcui/logic/grid_state.h"
#include "calcui/logic/job_from_grid.h"
#include "calcui/logic/keypad.h"
#include "pricing/jobspec.h"
#include "pricing/quote_result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varokin::calcui {

// The input line right after Select of a choice button 12..95, e.g. "平装本", "封面:4+0色",
// "内页:4+4色P数= " (buttons that open a slot end with the cursor blank). "" for the keys, the
// paper block 75..92 (see PaperLine) and the totals 96..98, which the model builds itself.
std::string ChoiceText(int button, const GridState& grid, const pricing::JobSpec& job);

// The paper block's line: "印刷用纸:" (single sheet), "内页用纸:" (内页用纸 pressed) or
// "封面用纸:", then the chosen origin, weight and type of that paper, e.g. "封面用纸:进口157g铜版".
std::string PaperLine(const GridState& grid, const JobNumbers& numbers);

// Origin, weight and type as the display writes them, each only when chosen: "进口157g铜版".
std::string PaperWords(const pricing::PaperChoice& paper);

// What the line shows before the digits while a slot is open, e.g. "印数=" or, for the extra
// amount, "合计:42276元  其他项目:+" with the current total. "" for InputSlot::None.
std::string SlotPrefix(InputSlot slot, const pricing::JobSpec& job,
                       const pricing::QuoteResult& result);
// The line while typing: prefix, digits, and one blank where the cursor blinks.
std::string TypingLine(InputSlot slot, std::string_view digits, const pricing::JobSpec& job,
                       const pricing::QuoteResult& result);
// The prompt after a rejected number, e.g. "印数= " or "封面:UV面积(C㎡)= "; "" for the extra
// amount, which is never rejected.
std::string SlotPrompt(InputSlot slot, const pricing::JobSpec& job);
// The line after an accepted number, e.g. "内页:4+4色P数=64P", "印数=3000册",
// "封面:烫金,面积(C㎡)=300 C㎡"; for the extra amount the total line. For 1+1 pages with 制版
// the question "1+1色制版:图文？纯文字？".
std::string SlotDoneText(InputSlot slot, std::int32_t value, const GridState& grid,
                         const pricing::JobSpec& job, const pricing::QuoteResult& result);

// One blink of the input cursor: the last character switches between "_" and a blank. A line
// that is empty or ends in anything else is left alone (false).
bool ToggleCursor(std::string& line);

} // namespace varokin::calcui
