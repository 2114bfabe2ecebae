// The model behind the window's message path: clicks go through GridInput as the buttons send
// them, the window's stand-in hands them to the model, shows the dialogs the model asks for and
// keeps what is left for a window.
#include "calcui/grid_input.h"
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/run_dialogs.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varokin::calcui {
namespace {

// Stands in for CCalcDlg: hands every message to the model, runs the dialogs it asks for and
// records what only a window can do.
class ForwardingSink : public GridMessageSink {
public:
    ForwardingSink(CalculatorModel& model, std::vector<WindowRequest>& requests)
        : m_model(model), m_requests(requests) {}
    void Send(const GridMessage& message) override {
        const WindowRequest left =
            RunDialogs(m_model, m_model.HandleMessage(message.message, message.param));
        if (left.kind != WindowRequest::Kind::None)
            m_requests.push_back(left);
    }

private:
    CalculatorModel& m_model;
    std::vector<WindowRequest>& m_requests;
};

class MessagePathTest : public ::testing::Test {
protected:
    MessagePathTest() { model.MakeReady(); }

    void Click(int button) { input.Mouse(button, MouseAction::Press); }
    void Type(std::string_view digits) {
        for (const char digit : digits)
            Click(digit - '0');
        Click(kConfirmKey);
    }

    MessageRecorder recorder;
    CalculatorModel model;
    std::vector<WindowRequest> requests;
    ForwardingSink sink{model, requests};
    GridInput input{model.Grid(), sink};
};

TEST_F(MessagePathTest, PaperbackThroughTheWindowsMessagePath) {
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
    input.Mouse(kConfirmKey, MouseAction::DoubleClick);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"印数不能为0!"});
    recorder.Clear();
    Type("3000");
    Click(kCalculate);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(model.InputLine(), "合计:42276元,单价:14.092元");

    Click(kOtherItems);
    Type("500");
    EXPECT_EQ(model.InputLine(), "合计:42776元,单价:14.258元");

    Click(kQuoteSheet);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, WindowRequest::Kind::OpenQuoteSheet);
    EXPECT_EQ(model.State(kQuoteSheet), ButtonState::Pressed);
}

TEST_F(MessagePathTest, LockClearAndKeyboard) {
    input.Mouse(kPriceLock, MouseAction::DoubleClick);
    EXPECT_FALSE(model.PricesLocked());
    input.Mouse(kFirstPriceButton + 2, MouseAction::DoubleClick);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].settingsPage, 5);

    Click(kSingleSheet);
    recorder.QueueAnswer(MessageAnswer::Cancel);
    Click(kClearScreen);
    EXPECT_TRUE(model.IsSelected(kSingleSheet));
    Click(kClearScreen);
    EXPECT_FALSE(model.IsSelected(kSingleSheet));
    EXPECT_EQ(model.CurrentHint(), 101);

    EXPECT_FALSE(input.KeyClick(3)); // keys are not offered yet
}

TEST_F(MessagePathTest, WebLinksAskForTheHelpPage) {
    Click(kFirstWebLink + 5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (WindowRequest{WindowRequest::Kind::OpenWebPage, kFirstWebLink + 5, 0}));
}

} // namespace
} // namespace varokin::calcui
