// The calculator priced and commanded by clicks in the real window: the display it paints, the
// hint frame, tooltips, the price lock and settings, price files, the help page, the interface
// script and the first-run tip.
#include "calcui/display_painter.h"
#include "calcui/hint_frame.h"
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/window_messages.h"
#include "calcui/script_toggle.h"
#include "calcui/tip/first_run_tip.h"
#include "calcui/tip/tip_dlg.h"
#include "cards/card_store.h"
#include "cards/ui/card_list_ctrl.h"
#include "cards/ui/card_manager_dlg.h"
#include "cards/ui/card_tree_ctrl.h"
#include "cards/ui/form_panel.h"
#include "cards/ui/skin_button.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "pricing/price_table.h"
#include "settings/price_settings_dlg.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace varokin {
namespace {

using namespace calcui;
using testing::WindowTest;

// The display as the window last painted it.
std::string ShownRows(const CCalcDlg& dlg) {
    // The model's job rows are joined with no separator, so the expected strings below are one
    // unbroken run of text.
    std::string rows;
    for (const std::string& row : dlg.Model().JobRows())
        rows += row;
    return rows;
}

// One operator step: a click, or a number typed on the keypad and confirmed.
struct Step {
    int button;         // -1 for a number
    const char* number; // digits, then 确定
    int hint;           // the hint frame blinking after the step
};

class CalcWindowTest : public WindowTest {
protected:
    // Runs the steps in order. After each step, the model's current hint, the window's frame
    // region and the running hint timer must all match the hint given for that step.
    void Run(const std::vector<Step>& steps) {
        for (std::size_t n = 0; n < steps.size(); ++n) {
            if (steps[n].button >= 0)
                ClickButton(steps[n].button);
            else
                TypeNumber(steps[n].number);
            // The trace is opened after the click or typed number, so only the checks carry the
            // step number, which counts from 1.
            SCOPED_TRACE("step " + std::to_string(n + 1));
            EXPECT_EQ(dlg.Model().CurrentHint(), steps[n].hint);
            // Comparing with HintFrameRegion ties the painted frame to the hint number, not to
            // anything the window keeps apart from it.
            EXPECT_EQ(dlg.HintFrame(), HintFrameRegion(steps[n].hint));
            EXPECT_TRUE(dlg.HintTimer().isActive());
        }
    }
    // The window shows exactly the model's three lines.
    void ExpectDisplayShowsTheModel() {
        // Every line the window last painted must equal the model's current text for that line.
        const DisplayTexts& shown = dlg.ShownDisplay();
        EXPECT_EQ(shown.jobRows, dlg.Model().JobRows());
        EXPECT_EQ(shown.summary, dlg.Model().SummaryLine());
        EXPECT_EQ(shown.input, dlg.Model().InputLine());
    }
    QImage Picture() {
        // processEvents lets pending repaints finish before grab; converting to RGB32 gives one
        // pixel format for the comparisons.
        QApplication::processEvents();
        return dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void SaveScreenshot(const char* name) {
        const QString folder = QStringLiteral(VAROKIN_BUILD_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(Picture().save(folder + "/" + name));
    }
};

TEST_F(CalcWindowTest, PaperbackPricedByClicksAndKeys) {
    // Each step names the frame expected to blink after it; steps with button -1 type the digits
    // and then confirm.
    const std::vector<Step> steps{
        {kPaperback, "", 102},
        {kFirstSizeStandard, "", 102},
        {kFirstFolio, "", 103}, // 16开
        {kDesign, "", 104},
        {kPlates, "", 104},
        {kPrinting, "", 104},
        {kFirstCoverColors, "", 105}, // 4+0
        {kCoverGloss, "", 105},
        {kCoverPaperKey, "", 112},
        {kFirstPaperOrigin, "", 112},     // 进口
        {kFirstPaperWeight + 7, "", 112}, // 157 g
        {kFirstPaperType, "", 106},       // 铜版
        {kFirstInnerMulti, "", 117},      // 4+4
        {-1, "64", 108},
        {kSewnGlued, "", 110},
        {kInnerPaperKey, "", 112},
        {kFirstPaperOrigin + 1, "", 112}, // 国产
        {kFirstPaperWeight + 3, "", 112}, // 90 g
        {kFirstPaperType + 2, "", 111},   // 胶版
        {kFirstPlateKind, "", 115},       // PS
        {kRunKey, "", 117},
        {-1, "3000", 116},
        {kCalculate, "", 118},
    };
    Run(steps);
    EXPECT_TRUE(recorder.Messages().empty());
    const std::string input = dlg.Model().InputLine();
    // rfind(..., 0) == 0 checks that the input line starts with the total.
    EXPECT_EQ(input.rfind("合计:42276元", 0), 0u) << input;
    EXPECT_NE(input.find(",单价:14.092元"), std::string::npos) << input;
    EXPECT_EQ(ShownRows(dlg), "｜平装本｜大度16开｜版式设计+制版+印刷装订｜封面:4+0，+光胶"
                              "｜封面用纸:进口157g铜版｜内页:总64P；4+4色=64P；有线胶装"
                              "｜内页用纸:国产90g胶版｜PS版印刷,印数:3000册｜");
    // The five charges add up to the total: 20700 + 7920 + 5760 + 1455 + 6441 = 42276, and 42276 /
    // 3000 copies gives the unit price 14.092.
    EXPECT_EQ(dlg.Model().SummaryLine(),
              "设计费=20700,制版费=7920,印工费=5760,后工序费=1455,材料费=6441,其他项目:0,计税:0");
    ExpectDisplayShowsTheModel();
    // The run typed on the keyboard prices the same.
    ClickButton(kCalculate);
    ClickButton(kRunKey);
    ClickButton(kRunKey);
    // Enter is sent with KeypadModifier, as keypad Enter, and the digits with no modifier; the
    // input line afterwards must be identical to the clicked run.
    for (const int key : {Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_Enter})
        PressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    ClickButton(kCalculate);
    EXPECT_EQ(dlg.Model().InputLine(), input);
    ExpectDisplayShowsTheModel();
}

TEST_F(CalcWindowTest, SingleSheetPricedByClicks) {
    const std::vector<Step> steps{
        {kSingleSheet, "", 102},
        {kFirstSizeStandard + 1, "", 102}, // 正度
        {kFirstFolio + 1, "", 103},        // 12开
        {kDesign, "", 113},
        {kPlates, "", 113},
        {kPrinting, "", 113},
        {kFirstSheetColors + 5, "", 114}, // 5+4
        {kSheetGloss, "", 114},
        {kSheetGold, "", 117},
        {-1, "300", 114},
        {kSheetFolding, "", 114},
        {kSheetPaperKey, "", 112},
        {kFirstPaperOrigin + 1, "", 112},  // 国产
        {kFirstPaperWeight + 10, "", 112}, // 250 g
        {kFirstPaperType + 1, "", 111},    // 哑粉
        {kFirstPlateKind + 1, "", 115},    // CTP
        {kRunKey, "", 117},
        {-1, "20000", 116},
        {kCalculate, "", 118},
    };
    Run(steps);
    EXPECT_TRUE(recorder.Messages().empty());
    // The unit price is 20801 / 20000 = 1.04005, shown here as 1.04.
    EXPECT_EQ(dlg.Model().InputLine(), "合计:20801元,单价:1.04元");
    EXPECT_EQ(ShownRows(dlg), "｜单张｜正度12开｜版式设计+制版+印刷装订"
                              "｜单张:5+4色+光胶(双面)+烫金(面积300 C㎡)+折页"
                              "｜用纸:国产250g哑粉｜CTP版印刷,印数:20000份｜");
    ExpectDisplayShowsTheModel();
}

TEST_F(CalcWindowTest, FreshStart) {
    // At a fresh start all three display lines are empty, hint 101 blinks on a 1000 ms timer, and
    // the cursor timer is idle.
    EXPECT_TRUE(dlg.ShownDisplay().jobRows.empty());
    EXPECT_TRUE(dlg.ShownDisplay().summary.empty());
    EXPECT_TRUE(dlg.ShownDisplay().input.empty());
    EXPECT_EQ(dlg.Model().CurrentHint(), 101);
    EXPECT_EQ(dlg.HintFrame(), HintFrameRegion(101));
    EXPECT_TRUE(dlg.HintTimer().isActive());
    EXPECT_EQ(dlg.HintTimer().interval(), 1000);
    EXPECT_FALSE(dlg.CursorTimer().isActive());
    EXPECT_EQ(dlg.Button(kPriceLock)->toolTip(), QStringLiteral("双击解锁，重新设置单价"));
    EXPECT_EQ(dlg.Button(kHistory)->toolTip(), QStringLiteral("单击打开历史报价"));
    EXPECT_TRUE(dlg.Button(kFirstPriceButton)->toolTip().isEmpty()); // unavailable
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(CalcWindowTest, HintFrameBlinksOrangeAndLeavesTheBackgroundBehind) {
    const QRegion frame = dlg.HintFrame();
    ASSERT_FALSE(frame.isEmpty());
    const QImage& back = dlg.Background();
    // The lambda walks every pixel of the frame region's rectangles. It counts a pixel when its
    // RGB, with alpha masked off by 0xFFFFFF, equals the frame colour in the lit phase or the
    // background pixel in the unlit phase.
    const auto countPixels = [&](const QImage& picture, bool orange) {
        int matching = 0, total = 0;
        for (const QRect& r : frame)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++total) {
                    const QRgb expected = orange ? HintFrameColor().rgb() : back.pixel(x, y);
                    matching += (picture.pixel(x, y) & 0xFFFFFF) == (expected & 0xFFFFFF);
                }
        return std::pair(matching, total);
    };

    // The test ticks by hand; on a busy machine the real 1000 ms timer could tick in between.
    QSignalBlocker realTicks(const_cast<QTimer*>(&dlg.HintTimer()));
    int ticks = 0, highlighted = 0;
    // The loop ends when the model stops the hint timer; the ASSERT_LT caps it at 30 ticks so a
    // timer that never stops cannot hang the test.
    while (dlg.HintTimer().isActive()) {
        dlg.OnHintTick();
        ++ticks;
        const QImage picture = Picture();
        const auto [matching, total] = countPixels(picture, dlg.Model().HintHighlighted());
        EXPECT_EQ(matching, total) << "tick " << ticks;
        highlighted += dlg.Model().HintHighlighted();
        ASSERT_LT(ticks, 30);
    }
    // Nine ticks from 9 down to 0 and the one below: about ten seconds, five of them lit.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(highlighted, 5);
    // The blinking ends in the unlit phase, so the background is left showing.
    EXPECT_FALSE(dlg.Model().HintHighlighted());

    // A click starts the next hint: its own frame, the timer running again.
    ClickButton(kPaperback);
    EXPECT_EQ(dlg.HintFrame(), HintFrameRegion(102));
    EXPECT_TRUE(dlg.HintTimer().isActive());
}

TEST_F(CalcWindowTest, InputCursorBlinksInTheDisplay) {
    OpenPagesInput();
    // Typing a digit into the opened pages input starts the cursor timer.
    ClickButton(6);
    EXPECT_TRUE(dlg.CursorTimer().isActive());
    EXPECT_EQ(dlg.CursorTimer().interval(), 1000);
    // Before any tick the cursor place shows a space; each OnCursorTick swaps the space and the
    // underscore.
    EXPECT_EQ(dlg.ShownDisplay().input, "内页:4+4色P数=6 ");
    dlg.OnCursorTick();
    EXPECT_EQ(dlg.ShownDisplay().input, "内页:4+4色P数=6_");
    dlg.OnCursorTick();
    EXPECT_EQ(dlg.ShownDisplay().input, "内页:4+4色P数=6 ");
    ClickButton(4);
    ClickButton(kConfirmKey);
    EXPECT_FALSE(dlg.CursorTimer().isActive());
    // Confirming stops the cursor timer, and the line ends with the P unit where the cursor was.
    EXPECT_EQ(dlg.ShownDisplay().input, "内页:4+4色P数=64P");
}

TEST_F(CalcWindowTest, TooltipsFollowEveryClick) {
    ClickAll({kSingleSheet, kFirstSizeStandard + 1, kFirstFolio + 1, kPrinting, kFirstSheetColors,
              kSheetGloss});
    // The single-sided button's tooltip names the side that the next click selects and flips after
    // each click.
    EXPECT_EQ(dlg.Button(kSingleSided)->toolTip(), QStringLiteral("再点击，为单面"));
    ClickButton(kSingleSided);
    EXPECT_EQ(dlg.Button(kSingleSided)->toolTip(), QStringLiteral("再点击，为双面"));
    DoubleClick(kPriceLock);
    EXPECT_EQ(dlg.Button(kPriceLock)->toolTip(), QStringLiteral("双击锁定"));
    // Once prices are unlocked, the price, settings and import buttons get double-click tooltips.
    EXPECT_EQ(dlg.Button(kFirstPriceButton)->toolTip(), QStringLiteral("双击弹出单价设置"));
    EXPECT_EQ(dlg.Button(kLastSettingsButton)->toolTip(), QStringLiteral("双击弹出税率设置"));
    EXPECT_EQ(dlg.Button(kImportPrices)->toolTip(), QStringLiteral("双击导入单价文件"));
}

TEST_F(CalcWindowTest, PriceSettingsOnlyWhileUnlockedAndLockedAgainAfterwards) {
    // Locked: a double-click on 设计单价 opens nothing.
    bool opened = false;
    // A singleShot(0) runs as soon as the event loop turns, including inside a modal dialog's
    // loop. It rejects any visible settings dialog, so one that opens by mistake cannot block the
    // test, and it records that one opened.
    QTimer::singleShot(0, [&opened] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<settings::CPriceSettingsDlg*>(w); d && d->isVisible()) {
                opened = true;
                d->reject();
            }
    });
    DoubleClick(kFirstPriceButton);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Received(WindowMessage::OpenPriceSettings).empty());

    // Unlocked: it opens at the button's group; cancelling changes nothing and locks again.
    DoubleClick(kPriceLock);
    ASSERT_FALSE(dlg.Model().PricesLocked());
    int group = 0;
    WhenPriceSettingsShow([&group](QWidget& dialog) {
        auto& settings = static_cast<settings::CPriceSettingsDlg&>(dialog);
        // The handler records the group the dialog opened at, then rejects the dialog.
        group = settings.State().SelectedGroup();
        settings.reject();
    });
    const pricing::PriceTable before = dlg.Model().Prices();
    DoubleClick(kFirstPriceButton);
    // kFirstPriceButton opens the dialog at group 1; kLastSettingsButton, below, opens it at group
    // 17.
    EXPECT_EQ(group, 1);
    EXPECT_EQ(dlg.Model().Prices(), before);
    EXPECT_TRUE(dlg.Model().PricesLocked());
    // After the dialog closes the lock is on again, so the price button is back to Unavailable.
    EXPECT_EQ(dlg.Button(kFirstPriceButton)->State(), ButtonState::Unavailable);
    EXPECT_EQ(dlg.Button(kPriceLock)->toolTip(), QStringLiteral("双击解锁，重新设置单价"));
    EXPECT_TRUE(recorder.Messages().empty());

    // Confirmed: 税率 at 10 %, saved with the first-save notice, and it prices the next job.
    DoubleClick(kPriceLock);
    WhenPriceSettingsShow([&group](QWidget& dialog) {
        auto& settings = static_cast<settings::CPriceSettingsDlg&>(dialog);
        group = settings.State().SelectedGroup();
        // The tax-rate box is found through the field's info; selectAll makes the typed 10 replace
        // the old text, and 10 % is stored as 0.10.
        QLineEdit* tax = settings.BoxEdit(pricing::FieldInfo(pricing::PriceField::TaxRate).first);
        ASSERT_NE(tax, nullptr);
        tax->selectAll();
        QTest::keyClicks(tax, "10");
        settings.accept();
    });
    DoubleClick(kLastSettingsButton);
    EXPECT_EQ(group, 17);
    EXPECT_DOUBLE_EQ(dlg.Model().Prices().TaxRate, 0.10);
    EXPECT_TRUE(dlg.Model().PricesLocked());
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"单价设置成功!"});

    // Loading the saved profile into fresh defaults shows that the rate reached the file and not
    // only the model.
    pricing::PriceTable stored = pricing::PriceTable::Defaults();
    EXPECT_EQ(stored.LoadProfile("test", root), pricing::PriceLoadStatus::Loaded);
    EXPECT_DOUBLE_EQ(stored.TaxRate, 0.10);

    ClickAll({kSingleSheet, kFirstSizeStandard + 1, kFirstFolio + 1, kDesign});
    ClickButton(kFirstSheetColors + 5);
    ClickButton(kCalculate);
    ClickButton(kTax);
    // For this job the tax is DesignTotal × 0.10, with the rate taken from the confirmed settings.
    EXPECT_DOUBLE_EQ(dlg.Model().Result().Tax, dlg.Model().Result().DesignTotal * 0.10);
}

TEST_F(CalcWindowTest, ClearingAndCancellingKeepsTheThreeLines) {
    PricePaperback();
    const DisplayTexts before = dlg.ShownDisplay();
    ASSERT_FALSE(before.summary.empty());
    recorder.QueueAnswer(MessageAnswer::Cancel);
    ClickButton(kClearScreen);
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"清除屏幕显示内容!"});
    // Cancel leaves the three lines exactly as they were, and the clear-screen button goes back to
    // Available.
    EXPECT_EQ(dlg.ShownDisplay(), before);
    EXPECT_EQ(dlg.Button(kClearScreen)->State(), ButtonState::Available);

    ClickButton(kClearScreen); // OK
    EXPECT_EQ(dlg.ShownDisplay(), DisplayTexts{});
    // OK empties all three lines, returns to hint 101 and returns the choice buttons to their
    // starting states.
    EXPECT_EQ(dlg.HintFrame(), HintFrameRegion(101));
    EXPECT_EQ(dlg.Button(kPaperback)->State(), ButtonState::Available);
    EXPECT_EQ(dlg.Button(kCalculate)->State(), ButtonState::Unavailable);
}

TEST_F(CalcWindowTest, PriceFilesExportedAndImportedThroughTheFileDialog) {
    DoubleClick(kPriceLock);
    const std::filesystem::path file = root / "shop prices.ini";
    // The queued name answers the export's file dialog, which must be a save dialog filtered on
    // *.ini.
    recorder.QueueFileName(file);
    DoubleClick(kExportPrices);
    ASSERT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_TRUE(recorder.FileDialogs()[0].save);
    EXPECT_NE(recorder.FileDialogs()[0].filter.find("*.ini"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(file));

    // The exported file is edited directly, setting TaxRate to 0.13, so the import can be seen to
    // read that file.
    WritePrivateProfileString("TaxRate", "TaxRate", "0.13", file);
    recorder.QueueFileName(file);
    DoubleClick(kImportPrices);
    EXPECT_FALSE(recorder.FileDialogs()[1].save);
    EXPECT_DOUBLE_EQ(dlg.Model().Prices().TaxRate, 0.13);
    EXPECT_TRUE(recorder.Messages().empty());
}

// Receives the URLs the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    // Keeps each URL in order instead of handing it to the desktop.
    void Open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(CalcWindowTest, WebButtonsOpenTheHelpPage) {
    UrlCatcher catcher;
    // setUrlHandler sends file: URLs to catcher.Open instead of the system, so no browser starts;
    // the handler is removed before the checks.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    ClickButton(kFirstWebLink + 5); // 使用帮助
    ClickButton(kLastWebLink);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Two clicks give two URLs, and the first one must point at help/index.html.
    ASSERT_EQ(catcher.urls.size(), 2u);
    EXPECT_TRUE(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("help/index.html")))
        << catcher.urls[0].toString().toStdString();
    EXPECT_TRUE(recorder.Messages().empty());
    // The web button returns to Available after opening the page.
    EXPECT_EQ(dlg.Button(kFirstWebLink + 5)->State(), ButtonState::Available);
}

// The card manager arrives with a later window: its button only takes its state. 历史报价 asks
// for a file first; cancelled, it opens nothing and its button is normal again. (The quote
// windows themselves are tested in quote_windows_test.cpp.)
TEST_F(CalcWindowTest, ACancelledHistoryOpensNoWindowWhileTheCardManagerDoes) {
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    ClickButton(kHistory);
    // 历史报价 asks through the recorder's file dialog, exactly once.
    EXPECT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_EQ(dlg.Button(kHistory)->State(), ButtonState::Available);
    CGridButton* cards = dlg.Button(kCardManager);
    QTest::mouseClick(cards, Qt::LeftButton, {}, cards->rect().center());
    EXPECT_EQ(cards->State(), ButtonState::Pressed);
    EXPECT_TRUE(recorder.Messages().empty());
    // The card manager is the one window of these that exists.
    ASSERT_NE(dlg.CardManager(), nullptr);
    // There is exactly one more top-level widget, the card manager; the cancelled history added
    // none.
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore + 1);
}

TEST_F(CalcWindowTest, CardManagerOpensBesideTheCalculatorOnceAndReportsItsClosing) {
    dlg.move(60, 40);
    CGridButton* cards = dlg.Button(kCardManager);
    QTest::mouseClick(cards, Qt::LeftButton, {}, cards->rect().center());
    cardui::CCardManagerDlg* manager = dlg.CardManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    // The manager opens at the calculator's position plus (25, 185), 748 × 535 in size; with the
    // calculator at (60, 40), it opens at (85, 225).
    EXPECT_EQ(manager->geometry(), QRect(dlg.pos() + QPoint(25, 185), QSize(748, 535)));
    EXPECT_EQ(cards->State(), ButtonState::Pressed);

    manager->PressButton(cardui::kBtnClose);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(Received(WindowMessage::CardManagerClosed).size(), 1u);
    EXPECT_EQ(cards->State(), ButtonState::Available);
    EXPECT_TRUE(std::filesystem::exists(root / "usertj.nc")); // the store, written on closing

    dlg.move(100, 90);
    QTest::mouseClick(cards, Qt::LeftButton, {}, cards->rect().center());
    // The second click returns the same pointer, placed anew against the moved window: (125, 275)
    // for a calculator at (100, 90).
    EXPECT_EQ(dlg.CardManager(), manager); // created once per run
    EXPECT_EQ(manager->pos(), dlg.pos() + QPoint(25, 185));
    EXPECT_TRUE(manager->isVisible());
}

// The 简/繁 switch reaches a card manager that is already open: captions, list headers, form
// captions, menus and messages change at once; names are the operator's and stay; the book
// goes back to the store it came from.
TEST_F(CalcWindowTest, ScriptSwitchReachesAnOpenCardManagerAtOnce) {
    cards::CardBook book;
    book.AddGroup("客户");
    auto card = std::make_unique<cards::CardRecord>();
    card->Name = "张三";
    card->Sex = 1;
    book.AddCard(1, std::move(card));
    // The store is written with one group holding one card before the manager opens, so the list
    // has one row to show.
    ASSERT_EQ(cards::SaveCardStore(book, root / "usertj.nc"), cards::CardFileStatus::Ok);
    CGridButton* cardsButton = dlg.Button(kCardManager);
    QTest::mouseClick(cardsButton, Qt::LeftButton, {}, cardsButton->rect().center());
    cardui::CCardManagerDlg* manager = dlg.CardManager();
    ASSERT_NE(manager, nullptr);
    // Top-level index 1 is the added group, with one item before it in the tree.
    manager->Tree()->setCurrentItem(manager->Tree()->topLevelItem(1)); // 客户: its list shows
    ASSERT_TRUE(manager->List()->isVisible());

    // What the window shows that is the program's own text, read off the widgets.
    const auto shown = [manager] {
        QStringList texts;
        for (int b : {cardui::kBtnTreeMode, cardui::kBtnShowList, cardui::kBtnImport,
                      cardui::kBtnBackup, cardui::kBtnListPrint})
            texts << manager->Button(b)->Caption();
        QAbstractItemModel* list = manager->List()->model();
        for (int column : {1, 2, 6})
            texts << list->headerData(column, Qt::Horizontal).toString();
        texts << list->index(0, 1).data().toString() << manager->List()->toolTip();
        // Form captions in place order, each one a text of its own.
        QList<QLabel*> labels = manager->Form()->findChildren<QLabel*>();
        // Sorting by (y, x) puts the labels in place order, so the two readings compare the same
        // label at each index.
        std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        for (const QLabel* label : labels)
            texts << label->text();
        texts << manager->Form()->Female()->text() << manager->windowTitle();
        return texts;
    };
    const QStringList simplified = shown();
    EXPECT_TRUE(simplified.contains(QStringLiteral("列表显示")));
    EXPECT_TRUE(simplified.contains(QStringLiteral("单位")));
    const auto tree = [manager] {
        QStringList texts;
        for (int i = 0; i < manager->Tree()->topLevelItemCount(); ++i)
            texts << manager->Tree()->topLevelItem(i)->text(0);
        return texts;
    };
    const QStringList treeBefore = tree();

    CScriptToggle* toggle = dlg.ScriptSwitch();
    // A click at three quarters of the toggle's width selects traditional; a click at one quarter,
    // used later, selects simplified.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() * 3 / 4, 9));
    ASSERT_EQ(dlg.Script(), UiScript::Traditional);
    QStringList expected;
    for (const QString& text : simplified)
        expected << QString::fromStdString(ToUiScript(text.toStdString(), UiScript::Traditional));
    const QStringList traditional = shown();
    ASSERT_EQ(traditional.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(traditional[i].toStdString(), expected[i].toStdString()) << i;
    EXPECT_TRUE(traditional.contains(QStringLiteral("列表顯示")));
    EXPECT_TRUE(traditional.contains(QStringLiteral("單位")));
    EXPECT_TRUE(traditional.contains(QStringLiteral("性別")));
    EXPECT_TRUE(traditional.last().contains(QStringLiteral("管理系統")));
    EXPECT_EQ(tree(), treeBefore);             // group and card names are the operator's text
    EXPECT_TRUE(manager->List()->isVisible()); // nothing else changed
    EXPECT_EQ(manager->List()->model()->rowCount(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(manager->grab().save(QStringLiteral(VAROKIN_BUILD_DIR) +
                                     "/screenshots/cards_switched_traditional.png"));

    // Roots()[1] is the group selected above; the last entry of its context menu must come out
    // converted.
    const auto menu = manager->Model().TreeMenuAt(manager->Model().Tree().Roots()[1].get());
    EXPECT_EQ(menu.back().text, ToUiScript("删除该组", UiScript::Traditional));
    EXPECT_NE(menu.back().text, "删除该组");
    recorder.Clear();
    // An empty search raises one message box, and its text must be in the traditional script.
    manager->Model().SearchEnter("");
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{ToUiScript("搜索内容不能为空", UiScript::Traditional)}));
    EXPECT_NE(recorder.Texts().front(), "搜索内容不能为空");

    // Closed in the new script, the book goes back to the store it was read from.
    manager->PressButton(cardui::kBtnClose);
    // Closing writes no usertf.nc; reloading usertj.nc still finds the one card.
    EXPECT_FALSE(std::filesystem::exists(root / "usertf.nc"));
    cards::CardBook stored;
    ASSERT_EQ(cards::LoadCardStore(stored, root / "usertj.nc"), cards::CardFileStatus::Ok);
    EXPECT_EQ(stored.TotalCards(), 1u);

    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() / 4, 9));
    // Switching back reproduces the first reading exactly.
    EXPECT_EQ(shown(), simplified);
}

TEST_F(CalcWindowTest, ScriptSwitchTurnsEveryLabelTraditionalAndBack) {
    PricePaperback();
    CScriptToggle* toggle = dlg.ScriptSwitch();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->geometry(), CScriptToggle::Place());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() * 3 / 4, 9));
    // The SetUiScript message carries the chosen script's enum value as its argument.
    EXPECT_EQ(Received(WindowMessage::SetUiScript),
              (std::vector<GridMessage>{
                  {WindowMessage::SetUiScript, static_cast<int>(UiScript::Traditional)}}));
    EXPECT_EQ(dlg.Script(), UiScript::Traditional);
    EXPECT_EQ(toggle->Script(), UiScript::Traditional);
    EXPECT_EQ(dlg.Model().ColumnCaptions(), (std::vector<std::string>{"單張", "封面", "內頁"}));
    EXPECT_EQ(dlg.Model().PriceLabel(), "設置單價");
    EXPECT_EQ(dlg.Model().LockLabel(), "雙擊解鎖");
    EXPECT_EQ(dlg.Button(kCalculate)->Caption(), QStringLiteral("算價格"));
    EXPECT_EQ(dlg.Button(kPriceLock)->toolTip(), QStringLiteral("雙擊解鎖，重新設置單價"));
    EXPECT_NE(dlg.ShownDisplay().input.find("合計:42276元"), std::string::npos);
    // The ｜ bars and the characters each take 3 bytes in UTF-8, so the first 15 bytes are the five
    // characters ｜平裝本｜.
    EXPECT_EQ(dlg.ShownDisplay().jobRows.front().substr(0, 15), "｜平裝本｜");
    // Message boxes follow, title included.
    recorder.QueueAnswer(MessageAnswer::Cancel);
    ClickButton(kClearScreen);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "清除屏幕顯示內容!");
    // MessageScript reports the script the message boxes use, so the title and text follow the
    // switch.
    EXPECT_EQ(MessageScript(), UiScript::Traditional);
    // Qt's own dialogs too.
    const auto openText = [] {
        // A fresh QDialogButtonBox's Open button shows Qt's own translated text, so the check
        // shows that Qt's translation switched as well.
        return QDialogButtonBox(QDialogButtonBox::Open).button(QDialogButtonBox::Open)->text();
    };
    EXPECT_TRUE(openText().startsWith(QStringLiteral("開啟"))) << openText().toStdString();

    // The same script again changes nothing; the other half switches back.
    received.clear();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() * 3 / 4, 9));
    // A click on the half that is already selected leaves the script as it is.
    EXPECT_EQ(dlg.Script(), UiScript::Traditional);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() / 4, 9));
    EXPECT_EQ(dlg.Script(), UiScript::Simplified);
    EXPECT_EQ(dlg.Button(kCalculate)->Caption(), QStringLiteral("算价格"));
    EXPECT_EQ(MessageScript(), UiScript::Simplified);
    EXPECT_TRUE(openText().startsWith(QStringLiteral("打开"))) << openText().toStdString();
}

// Not checks: the priced paperback in both scripts, for a person to look at.
TEST_F(CalcWindowTest, SavesScreenshotsOfThePricedPaperback) {
    PricePaperback();
    dlg.OnHintTick(); // the frame of hint 118 in its lit phase
    SaveScreenshot("paperback-simplified.png");
    dlg.SetScript(UiScript::Traditional);
    SaveScreenshot("paperback-traditional.png");
    dlg.SetScript(UiScript::Simplified);
    DoubleClick(kPriceLock);
    OpenPagesInput();
    ClickButton(6);
    SaveScreenshot("calculator-typing.png");
}

// Not a check: the outline frames lit, cover finishing (105) and single-sheet colours (113).
TEST_F(CalcWindowTest, SavesScreenshotsOfOutlineFrames) {
    ClickAll({kPaperback, kFirstSizeStandard, kFirstFolio, kPrinting, kFirstCoverColors});
    // One tick puts the frame into its lit phase before the picture is taken.
    dlg.OnHintTick();
    SaveScreenshot("hint-cover-finishing.png");
    // The queued OK answers the clear-screen box, which resets the window for the second job.
    recorder.QueueAnswer(MessageAnswer::Ok);
    ClickButton(kClearScreen);
    ClickAll({kSingleSheet, kFirstSizeStandard, kFirstFolio, kPrinting});
    dlg.OnHintTick();
    SaveScreenshot("hint-sheet-colours.png");
}

TEST(FirstRunTipTest, OfferedAtReadyUntilDeclined) {
    MessageRecorder recorder;
    const std::filesystem::path root = testing::DataRootForTest();
    // The same profile runs twice with a fresh window each time: the first run must offer the tip
    // and store the refusal, and the second must offer none.
    for (const bool declined : {false, true}) {
        CCalcDlg dlg;
        std::vector<GridMessage> received;
        QObject::connect(&dlg, &CCalcDlg::MessageReceived,
                         [&received](const GridMessage& message) { received.push_back(message); });
        ASSERT_EQ(dlg.Create({ProgramFolder(), "Varokin", "tipper", root}).status,
                  CreateStatus::Ok);
        dlg.show();
        dlg.MakeReady();
        SCOPED_TRACE(declined);
        if (declined) {
            EXPECT_EQ(dlg.FirstRunTip(), nullptr);
            // The declined run is the last one; break leaves the loop after its check.
            break;
        }
        CTipDlg* tip = dlg.FirstRunTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->isVisible());
        // Ticking the box and closing tells the window (1224) and stores the choice.
        tip->NeverAgainBox()->setChecked(true);
        tip->close();
        QApplication::processEvents();
        EXPECT_FALSE(received.empty());
        EXPECT_EQ(received.back(), (GridMessage{WindowMessage::FirstRunTipChoice, 1}));
    }
    // Removing the data root deletes the stored choice, so the next run of this test starts from
    // the beginning again.
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace varokin

#include "calc_window_test.moc"
