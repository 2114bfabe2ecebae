// Drawing the quote sheet and writing / reading history files.
#include "platform/qt/fonts.h"
#include "quote/history_file.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_painter.h"
#include "quote/sheet_record.h"
#include "quote/tests/sample_quotes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace varokin;
using namespace varokin::quote;

// A hardcover with lamination, foil, embossing, UV, both kinds of inner pages and all typed
// texts: the fullest layout-1 sheet a book can have.
QuoteSheetData FullBook(int layout) {
    pricing::JobSpec j;
    j.form = pricing::ProductForm::Hardcover;
    j.sizeStandard = pricing::SizeStandard::Big;
    j.folio = pricing::Folio::K16;
    j.doDesign = j.doPlates = j.doPrinting = true;
    j.coverColors = pricing::ColorScheme::C4_4;
    j.lamination = pricing::Lamination::Gloss;
    j.goldStamping = true;
    j.goldArea = 300;
    j.embossing = true;
    j.uv = pricing::UvKind::Partial;
    j.uvArea = 120;
    j.innerMulti = pricing::InnerMultiColors::C4_4;
    j.pagesMulti = 64;
    j.innerMono = pricing::InnerMonoColors::C1_1;
    j.pagesMono = 16;
    j.binding = pricing::Binding::SewnGlued;
    j.coverPaper = {0, 7, 0};
    j.innerPaper = {1, 3, 2};
    j.plateKind = pricing::PlateKind::PS;
    j.run = 3000;

    pricing::QuoteResult v;
    for (std::size_t i = 0; i < pricing::kQuoteFieldCount; ++i)
        v.SetValue(i, 1234.5678 * static_cast<double>(i + 1));
    // The sample paperback's typed texts, with notes long enough to wrap.
    SheetTypedTexts t = testing::PaperbackFull().typed;
    t.notes = std::string(150, 'n');
    t.otherDescription = "加急";
    SheetMessages messages;
    QuoteSheetData data = BuildQuoteSheet(j, v, t, layout, messages);
    RecomputeSheetTotals(data);
    return data;
}

// One repaint of the quote sheet window: clear the 600 × 1000 buffer, draw layout 1 of a full
// book (amount cells left to the edit boxes), fill the button strip.
void BM_ScreenRepaintLayout1(benchmark::State& state) {
    const QuoteSheetData data = FullBook(1);
    QImage buffer(600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        buffer.fill(Qt::white);
        QPainter painter(&buffer);
        PaintQuoteSheet(painter, data, SheetFields::LeftToEditBoxes, ScreenPaint(0),
                        UiScript::Simplified);
        painter.fillRect(0, 950, 600, 50, QColor(236, 233, 216));
        painter.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_ScreenRepaintLayout1)->Unit(benchmark::kMillisecond);

// The same with every field drawn (a picture without the window: --png).
void BM_DrawAllFields(benchmark::State& state) {
    const QuoteSheetData data = FullBook(static_cast<int>(state.range(0)));
    QImage buffer(600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        buffer.fill(Qt::white);
        QPainter painter(&buffer);
        PaintQuoteSheet(painter, data, SheetFields::Drawn, ScreenPaint(0), UiScript::Simplified);
        painter.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_DrawAllFields)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Building the picture alone (texts, formats, positions), without a surface.
void BM_LayoutOnly(benchmark::State& state) {
    const QuoteSheetData data = FullBook(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutQuoteSheet(data, SheetFields::Drawn, UiScript::Simplified));
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

// In traditional script every text goes through the simplified-to-traditional mapping.
void BM_ScreenRepaintTraditional(benchmark::State& state) {
    const QuoteSheetData data = FullBook(1);
    QImage buffer(600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        buffer.fill(Qt::white);
        QPainter painter(&buffer);
        PaintQuoteSheet(painter, data, SheetFields::LeftToEditBoxes, ScreenPaint(0),
                        UiScript::Traditional);
        painter.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_ScreenRepaintTraditional)->Unit(benchmark::kMillisecond);

// Saving a quote and opening it again: format the record, write the file atomically (with its
// flush to disk), read and parse it back.
void BM_HistoryWriteRead(benchmark::State& state) {
    const QuoteSheetData data = FullBook(1);
    const auto path = std::filesystem::temp_directory_path() /
                      ("varokin-bench-" + std::to_string(::getpid()) + ".his");
    for (auto _ : state) {
        const WriteStatus status = WriteHistoryFile(path, QuoteRecordOf(data),
                                                    HistoryPresenceOf(data), UiScript::Simplified);
        QuoteRecord back = ReadHistoryFile(path, UiScript::Simplified);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_HistoryWriteRead)->Unit(benchmark::kMicrosecond);

// The same without the disk: record, bytes, parse.
void BM_HistorySerializeParse(benchmark::State& state) {
    const QuoteSheetData data = FullBook(1);
    for (auto _ : state) {
        const std::string bytes = SerializeHistoryFile(QuoteRecordOf(data), HistoryPresenceOf(data),
                                                       UiScript::Simplified);
        QuoteRecord back = ParseHistoryFile(bytes, UiScript::Simplified);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_HistorySerializeParse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    varokin::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
