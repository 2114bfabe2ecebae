// The quote sheet window as the operator meets it: opened over a priced paperback, scrolled,
// an amount typed, the preview opened. Runs on the offscreen platform unless a display is set.
#include "platform/messages.h"
#include "platform/qt/fonts.h"
#include "quote/tests/sample_quotes.h"
#include "quote/ui/sheet_dlg.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace varokin;
using namespace varokin::quote;

std::unique_ptr<CQuoteSheetDlg> OpenPaperback() {
    const quote::testing::SampleQuote sample = quote::testing::PaperbackFull();
    JobChoices choices(sample.job);
    QuoteSheetInput input{
        &choices, JobNumbersOf(sample.job), sample.values, {}, UiScript::Simplified};
    auto dlg = std::make_unique<CQuoteSheetDlg>(std::move(*OpenQuoteSheet(input)));
    dlg->show();
    dlg->View().repaint(); // the first paint, now
    return dlg;
}

// From the calculator's hand-over (choices, numbers, values) to the window's first paint.
void BM_OpenToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto dlg = OpenPaperback();
        benchmark::DoNotOptimize(dlg->View().Buffer().constBits());
        state.PauseTiming();
        dlg.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

// One line of the scroll bar: position, boxes placed, sheet repainted.
void BM_ScrollStep(benchmark::State& state) {
    auto dlg = OpenPaperback();
    QScrollBar* bar = dlg->View().ScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(++step % 200);
        dlg->View().repaint();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

// Typing an amount: totals recomputed, sheet repainted.
void BM_AmountEditToRepaint(benchmark::State& state) {
    auto dlg = OpenPaperback();
    int value = 6400;
    for (auto _ : state) {
        dlg->View().TypeInto(SheetBox::PrintInner, QString::number(++value));
        dlg->View().repaint();
    }
}
BENCHMARK(BM_AmountEditToRepaint)->Unit(benchmark::kMicrosecond);

// 打印预览: the maximised preview window until its first page is painted.
void BM_PreviewToFirstPage(benchmark::State& state) {
    auto dlg = OpenPaperback();
    SheetPrintOwner owner(dlg->Session(), [] { return kSheetClientWidth; });
    for (auto _ : state) {
        bool painted = false;
        auto* frame = new print::CPrintFrame; // ends itself with the preview
        frame->SetOwner(&owner, dlg.get());
        QObject::connect(frame, &print::CPrintFrame::PreviewPainted, [&] { painted = true; });
        QPrintPreviewDialog* preview = frame->Preview();
        while (!painted)
            QApplication::processEvents();
        preview->repaint();
        state.PauseTiming();
        preview->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewToFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    MessageRecorder quiet; // no message box may block a run
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
