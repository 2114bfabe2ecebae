// Any bytes as a history file: read, rebuilt as the history viewer shows it, laid out in every
// layout and saved again; and the PDF text repair over the same bytes.
#include "quote/history_file.h"
#include "quote/pdf_text.h"
#include "quote/sheet_layout.h"
#include "quote/sheet_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varokin;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const quote::QuoteRecord record = quote::ParseHistoryFile(bytes, UiScript::Simplified);
    for (int layout = 0; layout <= 3; ++layout) {
        const quote::QuoteSheetData sheet = quote::QuoteSheetOf(record, layout);
        const quote::SheetPicture picture =
            quote::LayoutQuoteSheet(sheet, quote::SheetFields::Drawn, UiScript::Simplified);
        if (picture.texts.empty())
            __builtin_trap(); // the title is always there
        const std::string saved = quote::SerializeHistoryFile(
            quote::QuoteRecordOf(sheet), quote::HistoryPresenceOf(sheet), UiScript::Simplified);
        if (saved.empty())
            __builtin_trap();
    }
    const std::size_t before = bytes.size();
    quote::RepairPdfToUnicode(bytes);
    if (bytes.size() != before)
        __builtin_trap();
    return 0;
}
