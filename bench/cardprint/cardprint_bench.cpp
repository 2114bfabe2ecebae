// Card printing at shop size: one list page and one card page drawn on a 300 dpi A4 page and
// into a preview page, and the print preview of 1,000 and 100,000 cards from the moment the
// operator presses 打印预览 to the moment the preview window has its pages.
#include "cards/print/card_print_job.h"
#include "cards/print/tests/card_pointers.h"
#include "platform/qt/fonts.h"
#include "quote/print/print_frame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

using varokin::cards::testing::Pointers;

using namespace varokin::cards;

// The fixed seed 7 builds the same names and numbers on every run, so timings compare across runs.
// Each name is three characters drawn from ten surnames and ten given names.
std::vector<CardRecord> MakeCards(int count) {
    static const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    static const char* given[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军"};
    std::mt19937 rng(7);
    std::vector<CardRecord> cards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CardRecord& c = cards[static_cast<std::size_t>(i)];
        c.Name = std::string(surnames[rng() % 10]) + given[rng() % 10] + given[rng() % 10];
        c.Company = "上海市浦东新区印刷有限公司";
        c.Dept = "销售部";
        c.Job = "经理";
        c.Adress = "上海市浦东新区建设路" + std::to_string(rng() % 999) + "号";
        c.Post = std::to_string(100000 + rng() % 800000);
        c.Tel = "021-" + std::to_string(60000000 + rng() % 30000000);
        c.Fax = "021-" + std::to_string(60000000 + rng() % 30000000);
        c.Email = "user" + std::to_string(i) + "@example.com";
        // Adding up to 999,999,998 to 13,000,000,000 keeps every mobile number at 11 digits.
        c.Mobile = std::to_string(13000000000ULL + rng() % 999999999ULL);
        c.QQ = std::to_string(10000 + rng() % 9000000);
        c.MSN = "user" + std::to_string(i) + "@hotmail.com";
        c.Net = "www.example.com";
    }
    return cards;
}

// Card sets are built once per count and kept for the process, so the benchmarks that share a
// count reuse one set.
const std::vector<CardRecord>& CardsOf(int count) {
    static std::map<int, std::vector<CardRecord>> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, MakeCards(count)).first;
    return it->second;
}

CardPrintJob JobOf(PrintMode mode, int cards) {
    const auto list = Pointers(CardsOf(cards));
    return mode == PrintMode::List ? MakeListPrintJob(list, varokin::UiScript::Simplified)
                                   : MakeCardPrintJob(list, varokin::UiScript::Simplified);
}

// One page: range(0) 0 = list, 1 = cards; range(1) 0 = a 300 dpi A4 image, 1 = a picture (what
// the preview records each page into).
void BM_OnePage(benchmark::State& state) {
    // range(0) picks list or card mode, and range(1) picks image or picture, following the Args
    // pairs registered below.
    const PrintMode mode = state.range(0) == 0 ? PrintMode::List : PrintMode::Card;
    const CardPrintJob job = JobOf(mode, 1000);
    const bool picture = state.range(1) == 1;
    const int dpi = 300;
    // 2480 × 3508 pixels is A4 (210 × 297 mm) at 300 dpi, since 210 / 25.4 × 300 ≈ 2480. The
    // dots-per-metre values, 300 / 0.0254 ≈ 11811, record that resolution in the image.
    QImage image(2480, 3508, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    PageGeometry geometry;
    geometry.pageWidth = image.width();
    geometry.pageHeight = image.height();
    int page = 1;
    for (auto _ : state) {
        if (picture) {
            QPicture recorded;
            QPainter painter(&recorded);
            PaintJobPage(painter, job, page, geometry);
            painter.end();
            benchmark::DoNotOptimize(recorded.size());
        } else {
            // The image is reused, so each page is drawn on a fresh white fill rather than over
            // the previous page.
            image.fill(Qt::white);
            QPainter painter(&image);
            PaintJobPage(painter, job, page, geometry);
        }
        // Cycles through the job's pages: with 3 pages the order is 1, 2, 3, 1.
        page = page % job.PageCount() + 1;
    }
    state.SetLabel(std::string(mode == PrintMode::List ? "list page" : "card page") +
                   (picture ? ", preview picture" : ", 300 dpi image"));
}
BENCHMARK(BM_OnePage)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// 打印预览 pressed → the preview window holds every page of the job and is shown.
void BM_Preview(benchmark::State& state) {
    // range(1) is the card count: 1,000 or 100,000.
    const PrintMode mode = state.range(0) == 0 ? PrintMode::List : PrintMode::Card;
    const int cards = static_cast<int>(state.range(1));
    const CardPrintJob job = JobOf(mode, cards);
    int pages = 0;
    for (auto _ : state) {
        // Owner and frame are built inside the loop, so each iteration times a whole preview from
        // the start, as a press of the button would.
        CardPrintOwner owner(job);
        auto* frame = new varokin::print::CPrintFrame;
        frame->SetOwner(&owner);
        QObject::connect(frame, &varokin::print::CPrintFrame::PreviewPainted,
                         [&pages](int n) { pages = n; });
        QPrintPreviewDialog* preview = frame->Preview();
        // One pass of processEvents lets the preview's queued work run inside the timed part.
        QCoreApplication::processEvents();
        // Closing the preview and deleting it are kept out of the timing. Sending DeferredDelete
        // now carries out the posted deletions, so they do not pile up over the iterations.
        state.PauseTiming();
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.SetLabel(std::string(mode == PrintMode::List ? "list" : "cards") + ", " +
                   std::to_string(cards) + " cards");
}
BENCHMARK(BM_Preview)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMillisecond);
// At 100,000 cards only list mode runs, and only once.
BENCHMARK(BM_Preview)->Args({0, 100000})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Runs offscreen unless the caller chose a platform, so the benchmark needs no display.
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    varokin::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
