// The card manager window with a shop-sized book and far beyond: opening the window the first
// time (store read, tree built, first paint), one live-search keystroke (search, tree rebuilt,
// repaint), switching tree modes, closing (store written), and the resident memory.
#include "bench/support/shop_cards.h"
#include "cards/card_store.h"
#include "cards/ui/card_manager_dlg.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace varokin;
using namespace varokin::cardui;

const std::filesystem::path kProgramFolder = std::filesystem::path(VAROKIN_BUILD_DIR) / "bin";

// The fields a shop fills most, names from twenty surnames and twenty given-name characters.
cards::CardBook MakeBook(int count) {
    return benchsupport::ShopCardBook(count, {.namePool = 20, .everyField = false});
}

// A data folder holding a store of count cards, written once per size.
std::filesystem::path FolderWith(int count) {
    static std::map<int, std::filesystem::path> folders;
    auto it = folders.find(count);
    if (it != folders.end())
        return it->second;
    const auto folder =
        std::filesystem::temp_directory_path() / ("varokin-cardwin-bench-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    cards::SaveCardStore(MakeBook(count), cards::StorePathIn(folder, UiScript::Simplified));
    return folders.emplace(count, folder).first->second;
}

CardManagerSetup SetupFor(int count) {
    const auto folder = FolderWith(count);
    return {cards::StorePathIn(folder, UiScript::Simplified), folder / "backup",
            UiScript::Simplified};
}

void Paint(CCardManagerDlg& dlg) {
    dlg.repaint();
    QApplication::processEvents();
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void BM_OpenWindow(benchmark::State& state) {
    const CardManagerSetup setup = SetupFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CCardManagerDlg dlg;
        dlg.Create(setup, kProgramFolder);
        dlg.OpenAt(QPoint(0, 0));
        Paint(dlg);
        state.PauseTiming();
        dlg.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One character typed into the search box: the texts alternate so that every keystroke finds
// a different set of cards (a surname: about 500 of 10,000; its pinyin initial plus a given
// name's: fewer).
void BM_Keystroke(benchmark::State& state) {
    CCardManagerDlg dlg;
    dlg.Create(SetupFor(static_cast<int>(state.range(0))), kProgramFolder);
    dlg.OpenAt(QPoint(0, 0));
    Paint(dlg);
    const std::string texts[] = {"张", "zw", "李", "lf"};
    int i = 0;
    for (auto _ : state) {
        dlg.Model().SearchTyped(texts[i++ % 4]);
        dlg.Refresh();
        Paint(dlg);
    }
}
BENCHMARK(BM_Keystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first pinyin keystroke of a run ("zs", search + tree + repaint), typed pauseMs after the
// window opened, with the event loop running meanwhile as it does while the operator reaches for
// the search box. The character tables are loaded once per process, so only the first run in a
// process measures anything: run each argument pair on its own
// (--benchmark_filter='BM_FirstKeystroke/10000/1000$').
void BM_FirstKeystroke(benchmark::State& state) {
    const int pauseMs = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        CCardManagerDlg dlg;
        dlg.Create(SetupFor(static_cast<int>(state.range(0))), kProgramFolder);
        dlg.OpenAt(QPoint(0, 0));
        Paint(dlg);
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < pauseMs)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        dlg.Model().SearchTyped("zs");
        dlg.Refresh();
        Paint(dlg);
    }
}
BENCHMARK(BM_FirstKeystroke)
    ->Args({10000, 0})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What the window does on its own thread once an import has been read in the background:
// merge the imported book (range(0) cards) into a window of 10,000 cards, rebuild the tree,
// repaint. The reading itself runs on a worker and is the store read measured in cards_bench.
void BM_ApplyImport(benchmark::State& state) {
    const auto file = FolderWith(static_cast<int>(state.range(0))) /
                      std::string(cards::StoreFileName(UiScript::Simplified));
    for (auto _ : state) {
        CCardManagerDlg dlg;
        dlg.Create(SetupFor(10000), kProgramFolder);
        dlg.OpenAt(QPoint(0, 0));
        Paint(dlg);
        ImportedBook imported = ReadImportFile(file, UiScript::Simplified);
        QElapsedTimer timer;
        timer.start();
        dlg.Model().ApplyImport(std::move(imported));
        dlg.Refresh();
        Paint(dlg);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ApplyImport)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The worker's part of an import: the file (a card XML of range(0) cards under a name that
// does not say its kind, so its content decides) read into a book of its own.
void BM_ReadImportFile(benchmark::State& state) {
    const auto file = FolderWith(static_cast<int>(state.range(0))) /
                      std::string(cards::StoreFileName(UiScript::Simplified));
    for (auto _ : state) {
        ImportedBook imported = ReadImportFile(file, UiScript::Simplified);
        benchmark::DoNotOptimize(imported);
    }
}
BENCHMARK(BM_ReadImportFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SwitchTreeMode(benchmark::State& state) {
    CCardManagerDlg dlg;
    dlg.Create(SetupFor(10000), kProgramFolder);
    dlg.OpenAt(QPoint(0, 0));
    Paint(dlg);
    for (auto _ : state) {
        dlg.PressButton(kBtnTreeMode);
        Paint(dlg);
    }
}
BENCHMARK(BM_SwitchTreeMode)->Unit(benchmark::kMillisecond);

void BM_Close(benchmark::State& state) {
    CCardManagerDlg dlg;
    dlg.Create(SetupFor(10000), kProgramFolder);
    for (auto _ : state) {
        state.PauseTiming();
        dlg.OpenAt(QPoint(0, 0));
        Paint(dlg);
        state.ResumeTiming();
        dlg.PressButton(kBtnClose);
    }
}
BENCHMARK(BM_Close)->Unit(benchmark::kMillisecond);

// Resident memory of the process with the window open on 10,000 cards (a counter; the time is
// the open itself).
void BM_ResidentWith10000(benchmark::State& state) {
    for (auto _ : state) {
        CCardManagerDlg dlg;
        dlg.Create(SetupFor(10000), kProgramFolder);
        dlg.OpenAt(QPoint(0, 0));
        Paint(dlg);
        state.counters["RSS_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    }
}
BENCHMARK(BM_ResidentWith10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    MessageRecorder quiet; // no message boxes while measuring
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
