// Drawing a quote sheet into files: a one-page A4 PDF through Qt's printing support, or a PNG at
// screen scale. Both are written atomically. Needs the GUI build; without it both report
// NotAvailable.
#pragma once

#include "platform/atomic_file.h"
#include "platform/script.h"
#include "quote/sheet_data.h"

#include <filesystem>
#include <string>

namespace varokin::quotecli {

enum class RenderStatus {
    Ok,
    NotAvailable, // built without Qt's GUI modules
    CannotDraw,   // the PDF or image could not be produced
    CannotWrite,  // the file could not be written (see the WriteStatus)
};

struct RenderResult {
    RenderStatus status = RenderStatus::Ok;
    WriteStatus write = WriteStatus::Ok; // with CannotWrite
};

// The sheet in its layout on an A4 page: paper variant (x · s, y · 0.9 · s, 黑体 20 / 宋体 12,
// 5-unit lines) with s = the page's printable width in device units / 600, every field drawn.
RenderResult WriteSheetPdf(const std::filesystem::path& path, const quote::QuoteSheetData& data,
                           UiScript script);
// The sheet at screen scale (one unit per pixel) on a white 600 × 950 image, every field drawn.
RenderResult WriteSheetPng(const std::filesystem::path& path, const quote::QuoteSheetData& data,
                           UiScript script);

// Text for a failed RenderResult, e.g. "cannot write: ...".
std::string DescribeRender(const RenderResult& result);

} // namespace varokin::quotecli
