// bench_calcclick: one click on the calculator window, from the mouse event to the end of the
// repaint it causes (the buttons whose state changed, the display, the hint frame), offscreen.
//
// The window is the program's own, with the generated skin from bin/res and its data in a
// temporary folder. A click is sent to the button as the toolkit delivers it; then the event
// loop runs until the posted repaints are done. Paints per click are counted so that a click
// that repainted nothing cannot pass for a fast one.
#include "calcui/calc_dlg.h"
#include "calcui/grid_button.h"
#include "calcui/logic/grid_buttons.h"
#include "calcui/tip/first_run_tip.h"
#include "calcui/tip/tip_dlg.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace varokin;

// Counts the paint events of a window and its children.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A calculator window ready for a first job, shown offscreen and painted once.
class Calculator {
public:
    Calculator() {
        m_root = std::filesystem::temp_directory_path() /
                 ("varokin-bench-calcclick-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root);
        StoreFirstRunTipChoice(TipSettingsFile({m_root, "bench", ProgramFolder()}), true);
        m_created =
            dlg.Create({ProgramFolder(), "Varokin", "bench", m_root}).status == CreateStatus::Ok;
        dlg.show();
        dlg.MakeReady();
        for (int i = 0; i < calcui::kButtonCount; ++i)
            dlg.Button(i)->installEventFilter(&counter);
        dlg.installEventFilter(&counter);
        Settle();
    }
    ~Calculator() { std::filesystem::remove_all(m_root); }

    bool Created() const { return m_created; }

    // Press and release on the middle of the button, then every posted repaint.
    void Click(int index) {
        CGridButton* button = dlg.Button(index);
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        Settle();
    }

    static void Settle() { QApplication::processEvents(); }

    MessageRecorder recorder; // a refused number would otherwise wait for an answer
    CCalcDlg dlg;
    PaintCounter counter;

private:
    std::filesystem::path m_root;
    bool m_created = false;
};

void ReportPaints(benchmark::State& state, const Calculator& calculator) {
    state.counters["paints/click"] =
        benchmark::Counter(calculator.counter.paints, benchmark::Counter::kAvgIterations);
}

// 平装本 chosen and released in turn: every product-form transition changes a dozen buttons,
// the job line and the hint frame.
void BM_ClickChoiceAndRepaint(benchmark::State& state) {
    Calculator calculator;
    if (!calculator.Created()) {
        state.SkipWithError("skin missing: build varokin_skin first");
        return;
    }
    calculator.counter.paints = 0;
    for (auto _ : state)
        calculator.Click(calcui::kPaperback);
    ReportPaints(state, calculator);
}
BENCHMARK(BM_ClickChoiceAndRepaint)->Unit(benchmark::kMicrosecond);

// A digit typed and taken back on the keypad: the input line and the key repainted.
void BM_TypeDigitAndRepaint(benchmark::State& state) {
    Calculator calculator;
    if (!calculator.Created()) {
        state.SkipWithError("skin missing: build varokin_skin first");
        return;
    }
    for (const int button : {calcui::kPaperback, calcui::kFirstSizeStandard, calcui::kFirstFolio,
                             calcui::kDesign, calcui::kFirstCoverColors, calcui::kFirstInnerMulti})
        calculator.Click(button);
    calculator.counter.paints = 0;
    bool digit = true;
    for (auto _ : state) {
        calculator.Click(digit ? 6 : calcui::kBackspaceKey);
        digit = !digit;
    }
    ReportPaints(state, calculator);
}
BENCHMARK(BM_TypeDigitAndRepaint)->Unit(benchmark::kMicrosecond);

// 算价格 pressed and released on the priced paperback: the calculation, the summary line, the
// hint frame moving between 116 and 118. Argument 0: simplified script; 1: traditional, where
// every display text also goes through the script mapping.
void BM_CalculateAndRepaint(benchmark::State& state) {
    Calculator calculator;
    if (!calculator.Created()) {
        state.SkipWithError("skin missing: build varokin_skin first");
        return;
    }
    using namespace calcui;
    for (const int button : {kPaperback,
                             kFirstSizeStandard,
                             kFirstFolio,
                             kDesign,
                             kPlates,
                             kPrinting,
                             kFirstCoverColors,
                             kCoverGloss,
                             kCoverPaperKey,
                             kFirstPaperOrigin,
                             kFirstPaperWeight + 7,
                             kFirstPaperType,
                             kFirstInnerMulti,
                             6,
                             4,
                             kConfirmKey,
                             kSewnGlued,
                             kInnerPaperKey,
                             kFirstPaperOrigin + 1,
                             kFirstPaperWeight + 3,
                             kFirstPaperType + 2,
                             kFirstPlateKind,
                             kRunKey,
                             3,
                             0,
                             0,
                             0,
                             kConfirmKey})
        calculator.Click(button);
    calculator.dlg.SetScript(static_cast<UiScript>(state.range(0)));
    Calculator::Settle();
    calculator.counter.paints = 0;
    for (auto _ : state)
        calculator.Click(kCalculate);
    ReportPaints(state, calculator);
    if (!calculator.recorder.Messages().empty())
        state.SkipWithError("the paperback did not price without messages");
}
BENCHMARK(BM_CalculateAndRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
