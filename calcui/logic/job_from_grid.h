// The job as the calculation, the display and the quote sheet see it: the choices are read from
// the pressed grid buttons, the numbers and papers from what the operator entered.
#pragma once

#include "calcui/logic/grid_state.h"
#include "pricing/jobspec.h"

#include <cstdint>

namespace varokin::calcui {

// What the keypad and the paper block store. Everything else of the job is a grid choice.
struct JobNumbers {
    std::int32_t pagesMulti = 0;
    std::int32_t pagesMono = 0;
    std::int32_t run = 0;
    std::int32_t goldArea = 0;
    std::int32_t silverArea = 0;
    std::int32_t uvArea = 0;
    std::int32_t otherAmount = 0;
    pricing::PaperChoice coverPaper; // of the sheet for a single sheet
    pricing::PaperChoice innerPaper;

    friend bool operator==(const JobNumbers&, const JobNumbers&) = default;
};

// The job behind the grid. A number only counts while the choice it belongs to is pressed:
// page counts need their inner colours, the cover (sheet) paper needs 封面用纸 (用纸) and the
// inner paper 内页用纸, so that a group released by a later choice never prices stale values.
// withTax follows 计税 (98).
pricing::JobSpec JobFromGrid(const GridState& grid, const JobNumbers& numbers);

} // namespace varokin::calcui
