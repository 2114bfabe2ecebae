// The calculator's quote windows, opened by clicks: 报价单 (99) over the priced paperback and
// 历史报价 (101) over the file it saved.
#include "calcui/tests/window_fixture.h"
#include "pricing/money.h"
#include "quote/sheet_format.h"
#include "quote/ui/sheet_dlg.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace varokin::testing {
namespace {

using calcui::WindowMessage;
namespace fs = std::filesystem;

// Grid indexes of the three buttons these tests click.
constexpr int kQuoteSheetButton = 99;
constexpr int kHistoryButton = 101;
constexpr int kClearScreenButton = 100;

// Runs action on the modal sheet window of type T as soon as it shows, then closes it; reports
// a failure when none shows.
template <typename T> void WhenSheetShows(bool& shown, std::function<void(T& window)> action) {
    // The zero-delay timer runs once control returns to the event loop, which happens while the
    // modal window is open. shown is captured by reference, so the caller's bool must stay alive
    // until the timer fires.
    QTimer::singleShot(0, [&shown, action] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // If the active modal widget is not of type T, shown stays false and the action is
        // skipped.
        shown = window != nullptr;
        if (!window)
            return;
        action(*window);
        // Closes the window only if the action has not, so the modal loop ends and the click that
        // opened it can return.
        if (window->isVisible())
            window->close();
    });
}

class QuoteWindowsTest : public WindowTest {};

TEST_F(QuoteWindowsTest, PaperbackQuoteIsEditedSavedAndReopened) {
    PricePaperback();
    ASSERT_GT(dlg.Model().Result().GrandTotal, 0);
    const fs::path file = root / "paperback.his";
    // Kept as a copy so later checks compare against the values from before the sheet edits.
    const pricing::QuoteResult priced = dlg.Model().Result();

    std::vector<QString> shownBoxes;
    bool shown = false;
    WhenSheetShows<quote::CQuoteSheetDlg>(shown, [&](quote::CQuoteSheetDlg& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("报价单"));
        EXPECT_EQ(dlg.Model().State(kQuoteSheetButton), ButtonState::Pressed);
        const quote::QuoteSheetData& data = sheet.Session().Data();
        EXPECT_EQ(data.header.productForm, "平装本");
        EXPECT_EQ(data.whole.total, quote::WholeYuanOf(priced).total);
        EXPECT_TRUE(recorder.Messages().empty());

        quote::CSheetView& view = sheet.View();
        view.TypeInto(quote::SheetBox::BusinessName, QStringLiteral("年度画册"));
        const quote::WholeYuan before = data.whole;
        const std::string unitBefore = quote::UnitPriceText(data);
        // Formatting with 15 significant digits keeps the typed amount exactly 100 above the
        // priced one: print and total each grow by 100 and the unit price text changes, but tax
        // stays the same.
        view.TypeInto(quote::SheetBox::PrintInner,
                      QString::number(priced.PrintInner + 100, 'g', 15));
        EXPECT_EQ(data.whole.print, before.print + 100);
        EXPECT_EQ(data.whole.total, before.total + 100);
        EXPECT_NE(quote::UnitPriceText(data), unitBefore);
        EXPECT_EQ(data.whole.tax, before.tax);

        // Layout 2 hides the PrintInner box. After switching back to layout 1, the box is either
        // visible again or placed within 70 pixels of the bottom edge.
        QTest::mouseClick(view.LayoutButton(2), Qt::LeftButton);
        EXPECT_FALSE(view.Box(quote::SheetBox::PrintInner)->isVisible());
        QTest::mouseClick(view.LayoutButton(1), Qt::LeftButton);
        EXPECT_TRUE(view.Box(quote::SheetBox::PrintInner)->isVisible() ||
                    view.Box(quote::SheetBox::PrintInner)->y() >= view.height() - 70);

        // Queued before Save so the recorder answers the file dialog with this path.
        recorder.QueueFileName(file);
        QTest::mouseClick(view.CommandButton(quote::SheetCommand::Save), Qt::LeftButton);
        EXPECT_TRUE(fs::exists(file));
        // Stores each box's shown text in AllSheetBoxes order, so the history viewer can be
        // compared box by box later.
        for (quote::SheetBox box : quote::AllSheetBoxes())
            shownBoxes.push_back(view.BoxTextShown(box));
        QTest::mouseClick(view.CommandButton(quote::SheetCommand::Close), Qt::LeftButton);
    });
    // Returns only after the modal sheet has closed, and shown then tells whether the timed action
    // ran.
    ClickButton(kQuoteSheetButton);
    ASSERT_TRUE(shown) << ::testing::PrintToString(recorder.Texts()) << " state "
                       << static_cast<int>(dlg.Model().State(kQuoteSheetButton)) << " opened "
                       << Received(WindowMessage::OpenQuoteSheet).size();
    // Closing the sheet sends exactly one QuoteSheetClosed and returns button 99 from Pressed to
    // Available.
    EXPECT_EQ(Received(WindowMessage::QuoteSheetClosed).size(), 1u);
    EXPECT_EQ(dlg.Model().State(kQuoteSheetButton), ButtonState::Available);
    // Edits on the sheet never change the calculator's values.
    EXPECT_EQ(dlg.Model().Result().PrintInner, priced.PrintInner);

    // 历史报价 is offered on a clear screen.
    ClickButton(kClearScreenButton);
    // The history button must be Available, otherwise the click would be ignored.
    ASSERT_EQ(dlg.Model().State(kHistoryButton), ButtonState::Available);
    shown = false;
    // Queued before the click so the file dialog that History opens picks the file saved above.
    recorder.QueueFileName(file);
    WhenSheetShows<quote::CHistoryViewerDlg>(shown, [&](quote::CHistoryViewerDlg& viewer) {
        EXPECT_EQ(dlg.Model().State(kHistoryButton), ButtonState::Pressed);
        EXPECT_EQ(viewer.windowTitle(),
                  QStringLiteral("历史记录 - ") + QString::fromStdString(file.string()));
        // Walks shownBoxes in the same order it was filled.
        std::size_t i = 0;
        for (quote::SheetBox box : quote::AllSheetBoxes()) {
            const QString saved = shownBoxes[i++];
            // Tax and other items are kept as whole 元 in the file.
            if (box == quote::SheetBox::Tax || box == quote::SheetBox::OtherAmount)
                EXPECT_EQ(viewer.View().BoxTextShown(box).toDouble(), std::trunc(saved.toDouble()));
            else
                EXPECT_EQ(viewer.View().BoxTextShown(box), saved) << static_cast<int>(box);
        }
    });
    ClickButton(kHistoryButton);
    ASSERT_TRUE(shown) << ::testing::PrintToString(recorder.Texts()) << " dialogs "
                       << recorder.FileDialogs().size() << " state "
                       << static_cast<int>(dlg.Model().State(kHistoryButton));
    EXPECT_EQ(Received(WindowMessage::HistoryClosed).size(), 1u);
    EXPECT_EQ(dlg.Model().State(kHistoryButton), ButtonState::Available);
}

// 历史报价 without a file, or with one that is no quote: no window, the button back to normal.
TEST_F(QuoteWindowsTest, HistoryOpensNothingWithoutAGoodFile) {
    const fs::path bad = root / "bad.his";
    // A file whose product form is X, which the history loader must refuse.
    ASSERT_EQ(WriteFileAtomically(bad, "[Product]\r\nProductForm=X\r\n"), WriteStatus::Ok);
    const struct {
        const char* name;
        std::optional<fs::path> file;
        std::vector<std::string> messages;
    } cases[] = {{"cancelled", std::nullopt, {}}, {"bad file", bad, {"产品形式非法!"}}};
    // Counts HistoryClosed across cases, because received is not cleared between iterations;
    // recorder.Clear clears only the recorder.
    std::size_t closed = 0;
    for (const auto& c : cases) {
        recorder.Clear();
        recorder.QueueFileName(c.file);
        bool shown = false;
        WhenSheetShows<quote::CHistoryViewerDlg>(shown, [](quote::CHistoryViewerDlg&) {});
        ClickButton(kHistoryButton);
        // Runs the queued timer while this iteration's shown still exists; otherwise the timer
        // would later write through a reference to a variable already gone.
        QApplication::processEvents();
        EXPECT_FALSE(shown) << c.name;
        EXPECT_EQ(recorder.Texts(), c.messages) << c.name;
        EXPECT_EQ(Received(WindowMessage::HistoryClosed).size(), ++closed) << c.name;
        EXPECT_EQ(dlg.Model().State(kHistoryButton), ButtonState::Available) << c.name;
    }
}

} // namespace
} // namespace varokin::testing
