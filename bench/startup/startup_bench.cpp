// bench_startup: how long the program takes from process start to its first painted window,
// offscreen, compared with a bare Qt window in the same run, and how much memory it holds then.
//
// Each iteration starts a fresh copy of this program in child mode ("--child calculator" or
// "--child bare") with the parent's clock reading; the child starts Qt exactly as the program
// does, shows its window, and at the end of the first paint reports the elapsed time and its
// resident memory through standard output.
#include "app/calc_app.h"
#include "calcui/button_layout.h"
#include "platform/folders.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Reports once, right after the first paint of the watched window has been handled.
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(std::int64_t startNs) : m_startNs(startNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // A zero timer runs after the paint (children included) and the flush are done.
            QTimer::singleShot(0, [this] {
                std::printf("%lld %ld\n", static_cast<long long>(NowNs() - m_startNs),
                            ResidentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::int64_t m_startNs;
    bool m_seen = false;
};

int RunChild(const std::string& kind, std::int64_t startNs) {
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FirstPaintProbe probe(startNs);
    if (kind == "bare" || kind == "bare-text") {
        // The same size; "bare-text" also shows one line of Chinese, so that it pays for the
        // font system as the calculator does.
        QWidget window;
        window.resize(varokin::kBackWidth, varokin::kBackHeight);
        QLabel label(&window);
        if (kind == "bare-text") {
            varokin::InstallFontSubstitutions();
            label.setFont(varokin::FaceFont(QStringLiteral("黑体"), 12));
            label.setText(QStringLiteral("Varokin 印刷报价"));
            label.move(20, 20);
        }
        window.installEventFilter(&probe);
        window.show();
        return application.exec();
    }
    // As the program's main(), with a guard name of its own so a running Varokin is no obstacle.
    std::setlocale(LC_NUMERIC, "C");
    varokin::InstallFontSubstitutions();
    varokin::InstallQtDialogHandlers();
    varokin::CCalcApp app;
    app.MainWindow().installEventFilter(&probe);
    varokin::StartOptions options;
    options.instanceName = "VarokinBench-" + std::to_string(::getpid());
    if (!app.InitInstance(options))
        return 1;
    return application.exec();
}

struct ChildReport {
    double seconds = 0;
    long residentKb = 0;
    bool ok = false;
};

ChildReport SpawnChild(const char* kind) {
    ChildReport report;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return report;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string self = (varokin::ProgramFolder() / "bench_startup").string();
    const std::int64_t start = NowNs();
    const std::string startText = std::to_string(start);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                    const_cast<char*>(kind), const_cast<char*>(startText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[128] = {};
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer - 1);
        long long elapsed = 0;
        if (n > 0 && std::sscanf(buffer, "%lld %ld", &elapsed, &report.residentKb) == 2) {
            report.seconds = elapsed / 1e9;
            report.ok = true;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        report.ok = report.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(pipeFds[0]);
    return report;
}

void StartupToFirstPaint(benchmark::State& state, const char* kind) {
    double residentKb = 0;
    int runs = 0;
    for (auto _ : state) {
        const ChildReport report = SpawnChild(kind);
        if (!report.ok) {
            state.SkipWithError("the child did not report its first paint");
            return;
        }
        state.SetIterationTime(report.seconds);
        residentKb += static_cast<double>(report.residentKb);
        ++runs;
    }
    state.counters["rss_MiB"] = runs ? residentKb / runs / 1024.0 : 0.0;
}

void BM_StartupCalculator(benchmark::State& state) {
    StartupToFirstPaint(state, "calculator");
}
void BM_StartupBareWindow(benchmark::State& state) {
    StartupToFirstPaint(state, "bare");
}

void BM_StartupBareWindowWithText(benchmark::State& state) {
    StartupToFirstPaint(state, "bare-text");
}

BENCHMARK(BM_StartupBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupBareWindowWithText)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupCalculator)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], std::strtoll(argv[3], nullptr, 10));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
