// The card manager window with a shop-sized book and far beyond: opening the window the first
// time (store read, tree built, first paint), one live-search keystroke (search, tree rebuilt,
// repaint), switching tree modes, closing (store written), and the resident memory.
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
#include <random>
#include <string>

namespace {

using namespace varokin;
using namespace varokin::cardui;

const std::filesystem::path kProgramFolder = std::filesystem::path(VAROKIN_BUILD_DIR) / "bin";

cards::CardBook MakeBook(int count) {
    static const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                     "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"};
    static const char* given[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军",
                                  "杰", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英"};
    static const char* towns[] = {"北京市朝阳区", "上海市浦东新区", "广州市天河区", "深圳市南山区",
                                  "杭州市西湖区"};
    cards::CardBook book;
    for (int g = 1; g < 10; ++g)
        book.AddGroup("客户" + std::to_string(g));
    std::mt19937 rng(42);
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<cards::CardRecord>();
        c->Name = std::string(surnames[rng() % 20]) + given[rng() % 20] + given[rng() % 20];
        c->Company = std::string(towns[rng() % 5]).substr(0, 6) + "印刷有限公司";
        c->Dept = "销售部";
        c->Job = "经理";
        c->Adress = std::string(towns[rng() % 5]) + "建设路" + std::to_string(rng() % 999) + "号";
        c->Sex = static_cast<int>(rng() % 2);
        c->Post = std::to_string(100000 + rng() % 800000);
        c->Tel = "010-" + std::to_string(60000000 + rng() % 30000000);
        c->Mobile = std::to_string(13000000000ULL + rng() % 999999999ULL);
        c->Email = "user" + std::to_string(i) + "@example.com";
        c->Birthday = std::to_string(1950 + rng() % 50) + "年" + std::to_string(1 + rng() % 12) +
                      "月" + std::to_string(1 + rng() % 28) + "日";
        c->Describe = "老客户，常印画册和宣传单";
        book.AddCard(static_cast<size_t>(i % 10), std::move(c));
    }
    return book;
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
