// The window's commands: clearing the screen, the price lock and settings, price files, and the
// buttons that open other windows.
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/window_messages.h"
#include "click_script.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace varokin::calcui::testing {
namespace {

using pricing::Folio;
using Kind = WindowRequest::Kind;

using testing_support::TempFolder;

// A priced job is followed by a cancelled clear and then an accepted one. Cancel must leave every
// line and selection as it was. OK restores the ready layout but keeps the stored numbers.
TEST_F(ModelTest, ClearScreenAsksFirst) {
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    model.Click(kCalculate);
    const std::string job = model.JobLine(), input = model.InputLine(),
                      summary = model.SummaryLine();
    ASSERT_FALSE(summary.empty());

    // Only this clear gets Cancel. The second clear finds no queued answer and is taken as OK.
    recorder.QueueAnswer(MessageAnswer::Cancel);
    model.Click(kClearScreen);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "清除屏幕显示内容!");
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(recorder.Messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(model.State(kClearScreen), ButtonState::Available);
    EXPECT_EQ(model.JobLine(), job);
    EXPECT_EQ(model.InputLine(), input);
    EXPECT_EQ(model.SummaryLine(), summary);
    EXPECT_TRUE(model.IsSelected(kCalculate));

    const pricing::QuoteResult result = model.Result();
    model.Click(kClearScreen); // answered OK
    EXPECT_EQ(model.JobLine(), "");
    EXPECT_EQ(model.InputLine(), "");
    EXPECT_EQ(model.SummaryLine(), "");
    EXPECT_EQ(model.CurrentHint(), 101);
    // Up to kTax only the product forms kPaperback..kSingleSheet are offered again, as after
    // MakeReady.
    for (int i = 0; i <= kTax; ++i) {
        const bool form = i >= kPaperback && i <= kSingleSheet;
        EXPECT_EQ(model.State(i), form ? ButtonState::Available : ButtonState::Unavailable) << i;
    }
    // Clear screen waits until a form is chosen; the forms row is what reopens it.
    EXPECT_EQ(model.State(kClearScreen), ButtonState::Unavailable);
    EXPECT_EQ(model.State(kHistory), ButtonState::Available);
    // The values stay until new choices overwrite them.
    EXPECT_EQ(model.Result(), result);
    EXPECT_EQ(model.Numbers().pagesMulti, 64);
}

// Prices start locked. While locked, double-clicks on the price buttons and on import return an
// empty request and open no file dialog.
TEST_F(ModelTest, LockAndUnlockThePriceButtons) {
    EXPECT_TRUE(model.PricesLocked());
    EXPECT_EQ(model.DoubleClick(kFirstPriceButton), WindowRequest{});
    EXPECT_EQ(model.DoubleClick(kImportPrices), WindowRequest{});
    EXPECT_TRUE(recorder.FileDialogs().empty());

    model.DoubleClick(kPriceLock); // answers although unavailable
    EXPECT_FALSE(model.PricesLocked());
    EXPECT_EQ(model.LockLabel(), "双击锁定");
    EXPECT_EQ(model.Tooltip(kPriceLock), "双击锁定");
    for (int i = kFirstPriceButton; i <= kPriceLock; ++i) {
        EXPECT_EQ(model.State(i), ButtonState::Available) << i;
        EXPECT_TRUE(model.MouseEnabled(i)) << i;
    }

    // Each price button asks for its own settings page, carried in the request together with the
    // button.
    const std::array<std::pair<int, int>, 7> pages{
        {{102, 1}, {103, 2}, {104, 5}, {105, 7}, {106, 15}, {107, 14}, {108, 17}}};
    for (const auto& [button, page] : pages)
        EXPECT_EQ(model.DoubleClick(button),
                  (WindowRequest{Kind::OpenPriceSettings, button, page}));
    // A single click does nothing on a price button.
    EXPECT_EQ(model.Click(kFirstPriceButton), WindowRequest{});

    // ToggleLock through the message path closes the lock again.
    model.HandleMessage(WindowMessage::ToggleLock);
    EXPECT_TRUE(model.PricesLocked());
    EXPECT_EQ(model.LockLabel(), "双击解锁");
    for (int i = kFirstPriceButton; i <= kPriceLock; ++i)
        EXPECT_EQ(model.State(i), ButtonState::Unavailable) << i;
    // The loop stops at kExportPrices: the lock itself stays mouse-enabled, so a double-click can
    // open it again.
    for (int i = kFirstPriceButton; i <= kExportPrices; ++i)
        EXPECT_FALSE(model.MouseEnabled(i)) << i;
}

// A confirmed table must take effect while a cancelled one must not, and in both cases the buttons
// lock again.
TEST_F(ModelTest, PriceSettingsResult) {
    const pricing::PriceTable defaults = model.Prices();
    pricing::PriceTable edited = defaults;
    edited.TaxRate = 0.17;

    // Cancelled: nothing changes, the lock closes again.
    model.SetPricesLocked(false);
    model.PriceSettingsClosed(std::nullopt);
    EXPECT_EQ(model.Prices(), defaults);
    EXPECT_TRUE(model.PricesLocked());

    // Confirmed: the table prices the next job, and the lock closes again. Storing it is the
    // settings command's business, so the model says nothing.
    model.SetPricesLocked(false);
    model.PriceSettingsClosed(edited);
    EXPECT_DOUBLE_EQ(model.Prices().TaxRate, 0.17);
    EXPECT_TRUE(model.PricesLocked());
    for (int i = kFirstPriceButton; i <= kPriceLock; ++i)
        EXPECT_EQ(model.State(i), ButtonState::Unavailable) << i;
    EXPECT_TRUE(recorder.Messages().empty());

    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    ClickAll(model, {kCalculate, kTax});
    // With rate 0.17, the tax on this job's base of 20700 is 3519.
    EXPECT_DOUBLE_EQ(model.Result().Tax, 20700 * 0.17);
}

// The export writes the whole table. After one key is changed in the file, the import takes
// TaxRate 0.2 while the other prices keep their exported values.
TEST_F(ModelTest, ExportThenImportPriceFile) {
    TempFolder folder;
    const auto file = folder.Path() / "prices.ini";
    model.SetPricesLocked(false);

    // Each file dialog takes the next queued name; with none queued, the dialog counts as
    // cancelled.
    recorder.QueueFileName(file);
    model.DoubleClick(kExportPrices);
    ASSERT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_TRUE(recorder.FileDialogs()[0].save);
    EXPECT_EQ(recorder.FileDialogs()[0].defaultExtension, "ini");
    EXPECT_NE(recorder.FileDialogs()[0].filter.find("*.ini"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(file));

    // Change the file, import it: the table takes the new value.
    WritePrivateProfileString("TaxRate", "TaxRate", "0.2", file);
    recorder.QueueFileName(file);
    model.HandleMessage(WindowMessage::ImportPrices);
    EXPECT_FALSE(recorder.FileDialogs()[1].save);
    EXPECT_DOUBLE_EQ(model.Prices().TaxRate, 0.2);
    // PsPlate is still 50: only the changed key differs from what was exported.
    EXPECT_DOUBLE_EQ(model.Prices().PsPlate, 50);
    EXPECT_TRUE(recorder.Messages().empty());

    // A file that cannot be read is reported; the prices stay.
    recorder.QueueFileName(folder.Path() / "missing.ini");
    model.DoubleClick(kImportPrices);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"无法读取单价文件!"});
    EXPECT_DOUBLE_EQ(model.Prices().TaxRate, 0.2);

    // Cancelled dialogs do nothing.
    model.DoubleClick(kImportPrices);
    model.DoubleClick(kExportPrices);
    // Only the earlier unreadable-file message remains; the two cancelled dialogs added none.
    EXPECT_EQ(recorder.Texts().size(), 1u);
}

// A plain file stands where a folder is needed, so the export path cannot be created and the
// failure is reported.
TEST_F(ModelTest, ExportFailureIsReported) {
    TempFolder folder;
    const auto blocker = folder.Path() / "file";
    WritePrivateProfileString("x", "y", "z", blocker);
    recorder.QueueFileName(blocker / "prices.ini"); // a folder that cannot exist
    model.ExportPrices();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // rfind at position 0 returning 0 means the text starts with the failure message; more may
    // follow.
    EXPECT_EQ(recorder.Messages()[0].text.rfind("单价文件保存失败!", 0), 0u);
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
}

// An empty file, a binary file and a file with other sections are all refused. The table stays at
// its defaults and each message names the file.
TEST_F(ModelTest, ImportRefusesAFileWithoutPriceSectionsAndKeepsThePrices) {
    TempFolder folder;
    const auto file = folder.Path() / "not-prices.his";
    const std::string_view cases[] = {
        "",
        std::string_view("\x00\x01\xFF\xFE binary", 11),
        "[OperationName]\r\nOperationName=x\r\n[Product]\r\nProductForm=x\r\n",
    };
    for (std::string_view bytes : cases) {
        ASSERT_EQ(WriteFileAtomically(file, bytes), WriteStatus::Ok);
        recorder.Clear();
        recorder.QueueFileName(file);
        model.ImportPrices();
        EXPECT_EQ(model.Prices(), pricing::PriceTable::Defaults());
        ASSERT_EQ(recorder.Messages().size(), 1u);
        // The message has to contain the full path, not only a generic text.
        EXPECT_NE(recorder.Messages()[0].text.find(file.string()), std::string::npos);
        EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    }
}

// ScopedUnreadable keeps the file unreadable only inside the block. The export then names the file
// and leaves its content untouched.
TEST_F(ModelTest, ExportIntoAFileThatCannotBeReadLeavesItAndNamesIt) {
    TempFolder folder;
    const auto file = folder.Path() / "prices.ini";
    const std::string before = "[Extra]\r\nKeep=1\r\n";
    ASSERT_EQ(WriteFileAtomically(file, before), WriteStatus::Ok);
    {
        testing_support::ScopedUnreadable unreadable(file);
        recorder.QueueFileName(file);
        model.ExportPrices();
    }
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages()[0].text.find(file.string()), std::string::npos);
    // The bytes written before the export are still there afterwards.
    EXPECT_EQ(ReadWholeFile(file).value_or(""), before);
}

// History and the quote sheet stay pressed while their windows are open and go back to available
// on their closing message. The card manager answers the release, not the press.
TEST_F(ModelTest, ButtonsThatOpenWindows) {
    struct Case {
        int button;
        Kind kind;
    };
    EXPECT_EQ(model.Click(kHistory), (WindowRequest{Kind::OpenHistory, kHistory, 0}));
    EXPECT_EQ(model.State(kHistory), ButtonState::Pressed);
    // HistoryClosed from the window is what makes 历史报价 available again.
    model.HandleMessage(WindowMessage::HistoryClosed);
    EXPECT_EQ(model.State(kHistory), ButtonState::Available);

    EXPECT_EQ(model.Click(kMinimize), (WindowRequest{Kind::Minimize, kMinimize, 0}));
    EXPECT_EQ(model.Click(kClose), (WindowRequest{Kind::Close, kClose, 0}));
    EXPECT_EQ(model.Click(kFirstWebLink + 3),
              (WindowRequest{Kind::OpenWebPage, kFirstWebLink + 3, 0}));

    // The press alone asks for nothing; only ButtonUp opens the card manager.
    EXPECT_EQ(model.Click(kCardManager), WindowRequest{});
    EXPECT_EQ(model.ButtonUp(kCardManager),
              (WindowRequest{Kind::OpenCardManager, kCardManager, 0}));
    EXPECT_EQ(model.State(kCardManager), ButtonState::Pressed);
    EXPECT_EQ(model.ButtonUp(kCardManager).kind, Kind::OpenCardManager); // in every state
    model.HandleMessage(WindowMessage::CardManagerClosed);
    EXPECT_EQ(model.State(kCardManager), ButtonState::Available);

    // The quote sheet only once a price has been calculated.
    EXPECT_EQ(model.Click(kQuoteSheet), WindowRequest{});
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    model.Click(kCalculate);
    EXPECT_EQ(model.Click(kQuoteSheet), (WindowRequest{Kind::OpenQuoteSheet, kQuoteSheet, 0}));
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Pressed);
    model.QuoteSheetClosed();
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Available);

    // OfferFirstRunTip is handed straight back as a request of the same kind.
    EXPECT_EQ(model.HandleMessage(WindowMessage::OfferFirstRunTip).kind, Kind::OfferFirstRunTip);
}

// Message 1133 cancels the extra amount just as releasing 其他项目 does.
TEST_F(ModelTest, CancelOtherAmountMessage) {
    // In this job the design fee of 20700 is the whole base, as the summary line in
    // TaxOnTheExtraAmount shows.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    ClickAll(model, {kCalculate, kOtherItems});
    TypeNumber(model, "1000");
    ASSERT_EQ(model.Result().OtherAmount, 1000);
    // Cancelling drops the 1000 and deselects 其他项目, so the line shows only the base.
    model.HandleMessage(WindowMessage::CancelOtherAmount);
    EXPECT_EQ(model.Result().OtherAmount, 0);
    EXPECT_FALSE(model.IsSelected(kOtherItems));
    EXPECT_EQ(model.InputLine(), "合计:20700元");
    // Arriving again does nothing more.
    model.HandleMessage(WindowMessage::CancelOtherAmount);
    EXPECT_EQ(model.InputLine(), "合计:20700元");
}

// Tax and extra amount work on the stored amounts: tax = (base + extra) x rate.
TEST_F(ModelTest, TaxOnTheExtraAmount) {
    // With tax on and an extra 1000: (20700 + 1000) × 0.07 = 1519, and the grand total is 21700 ×
    // 1.07 = 23219.
    ClickAll(model, {kPaperback, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                     kFirstCoverColors, kFirstInnerMulti});
    TypeNumber(model, "64");
    ClickAll(model, {kCalculate, kTax, kOtherItems});
    TypeNumber(model, "1000");
    // The tax is figured on the stored base plus the extra, not on the base alone.
    EXPECT_DOUBLE_EQ(model.Result().Tax, (20700 + 1000) * 0.07);
    EXPECT_DOUBLE_EQ(model.Result().GrandTotal, (20700 + 1000) * 1.07);
    EXPECT_EQ(model.SummaryLine(), "设计费=20700,制版费=0,印工费=0,后工序费=0,材料费=0,"
                                   "其他项目:+1000,计税:1519");
    // Releasing 计税 zeroes the tax and brings the grand total back to 21700.
    model.Click(kTax);
    EXPECT_EQ(model.Result().Tax, 0);
    EXPECT_DOUBLE_EQ(model.Result().GrandTotal, 21700);
    EXPECT_EQ(model.InputLine(), "合计:21700元");

    // 计税 on, then a new calculation: releasing 算价格 took 计税 away, so no tax comes back
    // with the next extra amount.
    ClickAll(model, {kTax, kCalculate, kCalculate, kOtherItems});
    EXPECT_FALSE(model.Job().withTax);
    EXPECT_EQ(model.Result().Tax, 0);
    // The typing prompt after 其他项目 shows the untaxed base with nothing typed yet.
    EXPECT_EQ(model.InputLine(), "合计:20700元  其他项目:+ ");
}

// The model itself shows nothing: what it wants shown or asked comes back as a value, and the
// answer goes back in through Answer / FileChosen.
TEST_F(ModelTest, DialogsComeBackAsValues) {
    using Kind = WindowRequest::Kind;
    // A plain CalculatorModel, not a DialogModel: nothing passes through RunDialogs, so each
    // request has to be answered by hand.
    CalculatorModel plain;
    plain.MakeReady();

    // A question and its follow-up: Cancel gives 100 back, OK clears.
    plain.Click(kSingleSheet);
    WindowRequest asked = plain.Click(kClearScreen);
    EXPECT_EQ(asked.kind, Kind::Ask);
    EXPECT_EQ(asked.question, Question::ClearScreen);
    EXPECT_EQ(asked.text, "清除屏幕显示内容!");
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
    // Clear screen is pressed while its question is open and returns to available once answered.
    EXPECT_EQ(plain.State(kClearScreen), ButtonState::Pressed);
    EXPECT_EQ(plain.Answer(Question::ClearScreen, MessageAnswer::Cancel), WindowRequest{});
    EXPECT_EQ(plain.State(kClearScreen), ButtonState::Available);
    EXPECT_TRUE(plain.IsSelected(kSingleSheet));
    plain.Click(kClearScreen);
    plain.Answer(Question::ClearScreen, MessageAnswer::Ok);
    EXPECT_FALSE(plain.IsSelected(kSingleSheet));
    EXPECT_EQ(plain.CurrentHint(), 101);

    // A message in the interface script, with the state change already made.
    plain.SetScript(UiScript::Traditional);
    plain.Click(kPaperback);
    plain.Click(kFirstSizeStandard);
    plain.Click(FolioButton(Folio::K16));
    // A paper origin clicked with no paper key pressed. The selection is still made, and the
    // message comes back in the traditional script.
    const WindowRequest told = plain.HandleMessage(WindowMessage::Select, kFirstPaperOrigin);
    EXPECT_EQ(told.kind, Kind::ShowMessage);
    EXPECT_EQ(told.text, "請點擊用紙鍵!");
    EXPECT_EQ(told.icon, MessageIcon::Information);
    EXPECT_TRUE(plain.IsSelected(kFirstPaperOrigin));
    // Handed out once: the next event starts with nothing to say.
    EXPECT_EQ(plain.Click(kFirstSizeStandard + 1), WindowRequest{});

    // A file name: cancelled does nothing, an unreadable file is a message.
    plain.SetPricesLocked(false);
    const WindowRequest file = plain.DoubleClick(kImportPrices);
    EXPECT_EQ(file.kind, Kind::AskFileName);
    EXPECT_EQ(file.question, Question::ImportPrices);
    EXPECT_FALSE(file.fileDialog.save);
    EXPECT_EQ(file.fileDialog.filter, "單價文件 (*.ini)");
    // A nullopt name is a cancelled dialog and asks for nothing more.
    EXPECT_EQ(plain.FileChosen(Question::ImportPrices, std::nullopt), WindowRequest{});
    TempFolder folder;
    const WindowRequest unreadable =
        plain.FileChosen(Question::ImportPrices, folder.Path() / "missing.ini");
    EXPECT_EQ(unreadable.kind, Kind::ShowMessage);
    EXPECT_EQ(unreadable.text, "無法讀取單價文件!");
    // Export asks for a save dialog, unlike import.
    EXPECT_EQ(plain.DoubleClick(kExportPrices).fileDialog.save, true);

    // Nothing of it went through the process-wide message path.
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_TRUE(recorder.FileDialogs().empty());
}

} // namespace
} // namespace varokin::calcui::testing
