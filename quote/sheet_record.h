// Between a quote sheet and its history file: the quote sheet saves its data as a record, the
// history viewer rebuilds sheet data from a record it read.
#pragma once

#include "quote/history_file.h"
#include "quote/quote_record.h"
#include "quote/sheet_data.h"

namespace varokin::quote {

// The texts of a sheet as the history file stores them: the typed texts, the product and job
// texts, every amount formatted afresh from the current values, the stored quantity texts when
// the sheet came from a file (else formatted from the counts) and the unit price. All 59 slots
// are filled; HistoryPresenceOf decides which are written.
QuoteRecord QuoteRecordOf(const QuoteSheetData& data);
// The writer's conditions for a sheet.
HistoryPresence HistoryPresenceOf(const QuoteSheetData& data);

// The sheet the history viewer shows for a record, in the given layout. Header and job texts are
// the stored ones; an item with an empty post-press text is absent; numbers are read back from
// the texts (HistoryNumber): the plate cost from PSPlate, or CTPPlate when PSPlate is empty; the
// print run from PrintNum; all plates from PlateNum. A record with product form -1 gives a sheet
// without header and job texts.
QuoteSheetData QuoteSheetOf(const QuoteRecord& record, int layout);

} // namespace varokin::quote
