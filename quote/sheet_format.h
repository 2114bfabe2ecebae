// The number texts of the quote sheet and the history file. Money is never rounded: detailed
// amounts are cut to three decimals, whole amounts to 元, both toward zero (pricing/money.h).
#pragma once

#include "quote/sheet_data.h"

#include <cstdint>
#include <string>

namespace varokin::quote {

// "%.14g元" of the amount cut to three decimals: 1234.5678 -> "1234.567元".
std::string AmountText(double amount);
// "%d元" of a whole amount: "1234元", "-30元".
std::string WholeAmountText(std::int64_t whole);
// Other items: "+25元" when positive, else "0元" / "-30元".
std::string OtherAmountText(std::int64_t whole);
// The unit price: the whole total divided by the print run, cut to three decimals, with
// "元/张" (single sheet) or "元/册"; "" without printing or with a print run below 1.
std::string UnitPriceText(const QuoteSheetData& data);
// "%d P" of a page count.
std::string PagesText(std::int32_t pages);

// The material texts of the sheet (cut to three decimals): "PS版:36块" / "CTP版:9块" (the sheet's
// plates, or cover plus inner plates of a book); "纸张:12.6令纸" (single sheet) or
// "封面纸张:0.825令" and "内页纸张:13.2令" (book).
std::string SheetPlatesText(const QuoteSheetData& data);
std::string SheetCoverPaperText(const QuoteSheetData& data);
std::string SheetInnerPaperText(const QuoteSheetData& data);

// The history file's quantity texts: "%.14g块" of all plates, not truncated ("10.5块");
// "%.14g令纸" of reams cut to three decimals ("0.825令纸").
std::string PlateCountText(double plates);
std::string ReamsText(double reams);

} // namespace varokin::quote
