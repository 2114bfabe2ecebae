// The model behind the window's message path: clicks go through GridInput as the buttons send
// them, the bridge hands them to the model and passes the window's requests on.
#include "calcui/grid_input.h"
#include "calcui/logic/bridge/calc_logic_bridge.h"
#include "calcui/logic/grid_buttons.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin::calcui {
namespace {

// Stands in for CCalcDlg: passes every message on to the logic.
class ForwardingSink : public GridMessageSink {
public:
    explicit ForwardingSink(CalcLogic& logic) : m_logic(logic) {}
    void Send(const GridMessage& message) override { m_logic.OnGridMessage(message); }

private:
    CalcLogic& m_logic;
};

// Wires the chain the window uses. GridInput turns mouse actions on the model's grid into
// messages, ForwardingSink hands them to the bridge, and every window request the bridge passes on
// lands in requests. The recorder answers the dialogs shown on the way.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        // MakeReady comes first, so the product forms can be clicked at all.
        model.MakeReady();
        bridge.SetRequestHandler([this](const WindowRequest& r) { requests.push_back(r); });
    }

    void Click(int button) { input.Mouse(button, MouseAction::Press); }
    // Each character picks the key of the same index ('6' - '0' = 6), and 确定 then confirms.
    void Type(std::string_view digits) {
        for (const char digit : digits)
            Click(digit - '0');
        Click(kConfirmKey);
    }

    MessageRecorder recorder;
    CalculatorModel model;
    CalcLogicBridge bridge{model};
    ForwardingSink sink{bridge};
    GridInput input{model.Grid(), sink};
    std::vector<WindowRequest> requests;
};

TEST_F(BridgeTest, PaperbackThroughTheWindowsMessagePath) {
    for (const int button :
         {kPaperback, kFirstSizeStandard, kFirstFolio, kDesign, kPlates, kPrinting,
          kFirstCoverColors, kCoverGloss, kCoverPaperKey, kFirstPaperOrigin, kFirstPaperWeight + 7,
          kFirstPaperType, kFirstInnerMulti})
        Click(button);
    Type("64");
    for (const int button : {kSewnGlued, kInnerPaperKey, kFirstPaperOrigin + 1,
                             kFirstPaperWeight + 3, kFirstPaperType + 2, kFirstPlateKind, kRunKey})
        Click(button);
    // A double-click on 确定 through the window's rules confirms (and rejects) once.
    Click(kConfirmKey);
    // The press just before it confirms an empty run, and the double-click adds no second confirm,
    // so exactly one 印数不能为0! is recorded.
    input.Mouse(kConfirmKey, MouseAction::DoubleClick);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"印数不能为0!"});
    recorder.Clear();
    Type("3000");
    Click(kCalculate);
    EXPECT_TRUE(recorder.Messages().empty());
    // 42276 over 3000 copies gives 14.092 per copy.
    EXPECT_EQ(model.InputLine(), "合计:42276元,单价:14.092元");

    Click(kOtherItems);
    Type("500");
    // The 500 extra lifts the total from 42276 to 42776.
    EXPECT_EQ(model.InputLine(), "合计:42776元,单价:14.258元");

    Click(kQuoteSheet);
    // Dialogs are handled before the handler sees anything, so requests holds only the quote sheet
    // request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, WindowRequest::Kind::OpenQuoteSheet);
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Pressed);
}

TEST_F(BridgeTest, LockClearAndKeyboard) {
    input.Mouse(kPriceLock, MouseAction::DoubleClick);
    EXPECT_FALSE(model.PricesLocked());
    // With the lock open, the third price button (102 + 2 = 104) asks for settings page 5.
    input.Mouse(kFirstPriceButton + 2, MouseAction::DoubleClick);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].settingsPage, 5);

    Click(kSingleSheet);
    // Cancel keeps the single sheet. The next clear has no queued answer, so it is taken as OK and
    // clears.
    recorder.QueueAnswer(MessageAnswer::Cancel);
    Click(kClearScreen);
    EXPECT_TRUE(model.IsSelected(kSingleSheet));
    Click(kClearScreen);
    EXPECT_FALSE(model.IsSelected(kSingleSheet));
    EXPECT_EQ(model.CurrentHint(), 101);

    EXPECT_FALSE(input.KeyClick(3)); // keys are not offered yet
}

TEST_F(BridgeTest, WebLinksAskForTheHelpPage) {
    Click(kFirstWebLink + 5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (WindowRequest{WindowRequest::Kind::OpenWebPage, kFirstWebLink + 5, 0}));
}

} // namespace
} // namespace varokin::calcui
