// The build without Qt's GUI modules: sheets cannot be drawn, history files still work.
#include "cli/quote/sheet_render.h"

namespace varokin::quotecli {

RenderResult WriteSheetPdf(const std::filesystem::path&, const quote::QuoteSheetData&, UiScript) {
    return {RenderStatus::NotAvailable};
}

RenderResult WriteSheetPng(const std::filesystem::path&, const quote::QuoteSheetData&, UiScript) {
    return {RenderStatus::NotAvailable};
}

std::string DescribeRender(const RenderResult& result) {
    return result.status == RenderStatus::Ok
               ? std::string()
               : "this varokin-quote was built without Qt's GUI modules and cannot draw sheets";
}

} // namespace varokin::quotecli
