// The numeric input panel: the digit buffer, and confirming numbers against the job's rules.
#include "calcui/logic/grid_buttons.h"
#include "calcui/logic/keypad.h"
#include "calcui/logic/window_messages.h"
#include "click_script.h"

#include <string>
#include <vector>

namespace varokin::calcui::testing {
namespace {

using pricing::Folio;

// Keys edit a digit buffer. A zero typed while the buffer is empty is dropped, only seven digits
// are kept, and Value is the parsed number, 0 when empty. Keys 5, backspace, 0 give "": the
// backspace empties the buffer, so the 0 is leading again.
TEST(KeypadBuffer, KeysEditTheDigits) {
    struct Case {
        std::vector<int> keys; // 0..9 digits, 11 backspace
        std::string digits;
        std::int32_t value;
    };
    const std::vector<Case> cases{
        {{0}, "", 0}, // a leading zero is ignored
        {{0, 0, 7}, "7", 7},
        {{1, 0, 0}, "100", 100},
        {{9, 9, 9, 9, 9, 9, 9}, "9999999", 9999999},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "1234567", 1234567}, // the eighth digit is ignored
        {{kBackspaceKey}, "", 0},                       // backspace on empty
        {{4, 2, kBackspaceKey}, "4", 4},
        {{5, kBackspaceKey, 0}, "", 0}, // zero after clearing is leading
    };
    for (const Case& c : cases) {
        // Each case gets a new keypad opened on the run slot, so every case starts from an empty
        // buffer.
        Keypad keypad;
        keypad.Open(InputSlot::Run);
        for (const int key : c.keys)
            key == kBackspaceKey ? (void)keypad.Backspace() : (void)keypad.TypeDigit(key);
        EXPECT_EQ(keypad.Digits(), c.digits);
        EXPECT_EQ(keypad.Value(), c.value);
    }
}

// Up to the run slot of a paperback: every choice before it made.
class RunSlotTest : public ModelTest {
protected:
    // The fixture makes every paperback choice in order up to the run key, leaving the run slot
    // open for typing.
    RunSlotTest() {
        PaperbackUpToInnerPages();
        model.Click(kFirstInnerMulti);
        TypeNumber(model, "64");
        ClickAll(model, {kSewnGlued, kInnerPaperKey, kFirstPaperOrigin + 1, WeightButton(90),
                         kFirstPaperType + 2, kFirstPlateKind, kRunKey});
    }
};

TEST_F(RunSlotTest, TypingShowsTheDigitsAndTheCursor) {
    EXPECT_EQ(model.ActiveSlot(), InputSlot::Run);
    EXPECT_TRUE(model.CursorBlinking());
    // The digits are typed without confirming. The leading 0 is dropped, so "0100" gives 100. The
    // last key typed, 0, shows pressed and key 1 is available again.
    TypeNumber(model, "0100", false);
    EXPECT_EQ(model.InputLine(), "印数=100 ");
    EXPECT_EQ(model.State(1), ButtonState::Available);
    EXPECT_EQ(model.State(0), ButtonState::Pressed);

    // Each CursorTick returns true while the cursor blinks and swaps the trailing space for an
    // underscore and back.
    EXPECT_TRUE(model.CursorTick());
    EXPECT_EQ(model.InputLine(), "印数=100_");
    EXPECT_TRUE(model.CursorTick());
    EXPECT_EQ(model.InputLine(), "印数=100 ");

    // Confirming stores the value in Numbers and puts the unit after it. The slot closes, the
    // cursor stops and every keypad key becomes unavailable.
    model.Click(kConfirmKey);
    EXPECT_EQ(model.Numbers().run, 100);
    EXPECT_EQ(model.InputLine(), "印数=100册");
    EXPECT_FALSE(model.CursorBlinking());
    EXPECT_FALSE(model.CursorTick());
    EXPECT_EQ(model.ActiveSlot(), InputSlot::None);
    for (int key = 0; key <= kLastKey; ++key)
        EXPECT_EQ(model.State(key), ButtonState::Unavailable);
}

TEST_F(RunSlotTest, EmptyRunIsRejectedAndTheSlotStaysOpen) {
    // Confirming with no digits is rejected with an exclamation. The slot stays open with all keys
    // available, run stays 0, and calculate stays unavailable.
    TypeNumber(model, "");
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"印数不能为0!"});
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(model.InputLine(), "印数= ");
    EXPECT_EQ(model.CurrentHint(), 117);
    EXPECT_EQ(model.ActiveSlot(), InputSlot::Run);
    EXPECT_EQ(model.Numbers().run, 0);
    for (int key = 0; key <= kLastKey; ++key)
        EXPECT_EQ(model.State(key), ButtonState::Available);
    EXPECT_EQ(model.State(kCalculate), ButtonState::Unavailable);

    // Only a confirmed non-zero run makes calculate available.
    TypeNumber(model, "3000");
    EXPECT_EQ(model.Numbers().run, 3000);
    EXPECT_EQ(model.State(kCalculate), ButtonState::Available);
}

TEST_F(RunSlotTest, ReleasingTheRunEndsIt) {
    TypeNumber(model, "3000");
    // A second click on the run key releases it. Run goes back to 0, calculate is withdrawn, the
    // hint moves to 115 and the cursor stops.
    model.Click(kRunKey);
    EXPECT_EQ(model.Numbers().run, 0);
    EXPECT_EQ(model.State(kCalculate), ButtonState::Unavailable);
    EXPECT_EQ(model.CurrentHint(), 115);
    EXPECT_FALSE(model.CursorBlinking());
}

// Numbers rejected by the job's rules: the message, the slot's prompt, the field back to 0.
TEST_F(ModelTest, RejectedNumbersShowTheSlotPrompt) {
    struct Case {
        int form;
        Folio folio;
        int slotButton;
        std::string number;
        std::string message; // "" when accepted
        std::string line;    // input line afterwards
    };
    // Pages 6, 10 and 0 are rejected while 4 is accepted, so a page count must be a positive
    // multiple of four. A saddle-stitched job also refuses 68. On a 16-folio cover 598 is accepted
    // and 599 rejected, for gold, silver and partial UV alike. A 2-folio single sheet allows 5039
    // but not 5040.
    const std::vector<Case> cases{
        {kPaperback, Folio::K16, kFirstInnerMulti, "6", "4+4色P数须为4的倍数!", "内页:4+4色P数= "},
        {kPaperback, Folio::K16, kFirstInnerMulti + 2, "0", "6+6色P数须为4的倍数!",
         "内页:6+6色P数= "},
        {kPaperback, Folio::K16, kFirstInnerMulti, "4", "", "内页:4+4色P数=4P"},
        {kPaperback, Folio::K16, kInnerMono22, "10", "2+2色P数须为4的倍数!", "内页:2+2色P数= "},
        {kSaddleStitched, Folio::K16, kFirstInnerMulti, "68", "内页P数最好不大于64P!",
         "内页:4+4色P数= "},
        {kPaperback, Folio::K16, kCoverGold, "598", "", "封面:烫金,面积(C㎡)=598 C㎡"},
        {kPaperback, Folio::K16, kCoverGold, "599", "烫金面积超出了满版面积!",
         "封面:烫金,面积(C㎡)= "},
        {kPaperback, Folio::K16, kCoverSilver, "599", "烫银面积超出了满版面积!",
         "封面:烫银,面积(C㎡)= "},
        {kPaperback, Folio::K16, kCoverPartialUv, "599", "局部UV超出了满版面积!",
         "封面:UV面积(C㎡)= "},
        {kPaperback, Folio::K16, kCoverPartialUv, "598", "", "封面:UV,面积(C㎡)=598 C㎡"},
        {kSingleSheet, Folio::K2, kSheetGold, "5039", "", "单张:烫金,面积(C㎡)=5039 C㎡"},
        {kSingleSheet, Folio::K2, kSheetSilver, "5040", "烫银面积超出了满版面积!",
         "单张:烫银,面积(C㎡)= "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + " on " + std::to_string(c.slotButton));
        MessageRecorder messages;
        // Each case has its own model and recorder, made ready before its clicks, so no messages
        // or state carry over between cases.
        DialogModel fresh;
        fresh.MakeReady();
        // Inner-page slot buttons lie from kFirstInnerMulti to kInnerMono22. The other slots are
        // finishing slots.
        const bool inner = c.slotButton >= kFirstInnerMulti && c.slotButton <= kInnerMono22;
        if (inner) // inner colours follow the cover colours when nothing is printed
            ClickAll(fresh, {c.form, kFirstSizeStandard, FolioButton(c.folio), kDesign,
                             kFirstCoverColors});
        else // finishing comes with printing
            ClickAll(fresh, {c.form, kFirstSizeStandard, FolioButton(c.folio), kPrinting});
        fresh.Click(c.slotButton);
        // Every slot opened here sets hint 117 before typing.
        ASSERT_EQ(fresh.CurrentHint(), 117);
        TypeNumber(fresh, c.number);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(fresh.ActiveSlot(), InputSlot::None);
        } else {
            ASSERT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(fresh.CurrentHint(), 117);
            ASSERT_NE(fresh.ActiveSlot(), InputSlot::None);
            // A rejection empties the typed digits and sets the open slot's field back to 0.
            // SlotField reads that field in a copy of Numbers.
            EXPECT_TRUE(fresh.TypedDigits().empty());
            JobNumbers numbers = fresh.Numbers();
            EXPECT_EQ(*SlotField(numbers, fresh.ActiveSlot()), 0);
        }
        EXPECT_EQ(fresh.InputLine(), c.line);
    }
}

// A booklet's mono pages count against the 64-page limit together with the multicolour pages.
TEST_F(ModelTest, SaddleStitchedPageLimitCountsBothGroups) {
    for (const int form : {kSaddleStitched, kPaperback}) {
        MessageRecorder messages;
        DialogModel fresh;
        fresh.MakeReady();
        ClickAll(fresh, {form, kFirstSizeStandard, FolioButton(Folio::K16), kDesign,
                         kFirstCoverColors, kFirstInnerMulti});
        // 48 pages alone pass for both forms.
        TypeNumber(fresh, "48");
        fresh.Click(kInnerMono11);
        TypeNumber(fresh, "20");
        // Adding 20 mono pages makes 48 + 20 = 68. That is over 64 for the saddle-stitched form,
        // so the 20 is refused and pagesMono stays 0, while the paperback keeps it.
        if (form == kSaddleStitched) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{"内页P数最好不大于64P!"});
            EXPECT_EQ(fresh.Numbers().pagesMono, 0);
        } else {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(fresh.Numbers().pagesMono, 20);
        }
    }
}

// Without a size standard or folio a number cannot be judged: it is discarded.
TEST_F(ModelTest, NumberWithoutSizeStandardIsDiscarded) {
    model.Click(kPaperback);
    // Only a form is chosen, yet the select message still opens the gold area slot.
    model.HandleMessage(WindowMessage::Select, kCoverGold);
    EXPECT_EQ(model.ActiveSlot(), InputSlot::GoldArea);
    TypeNumber(model, "300");
    // Without a size standard the number gets an information message and is discarded. The slot
    // stays open with confirm available.
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"未选择大正度!"});
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(model.Numbers().goldArea, 0);
    EXPECT_EQ(model.ActiveSlot(), InputSlot::GoldArea);
    EXPECT_EQ(model.State(kConfirmKey), ButtonState::Available);
    EXPECT_EQ(model.InputLine(), "封面:烫金,面积(C㎡)= ");

    recorder.Clear();
    // With the size standard now chosen but no folio, the next message names the folio. The size
    // standard is checked first.
    model.HandleMessage(WindowMessage::Select, kFirstSizeStandard);
    model.HandleMessage(WindowMessage::Select, kCoverGold);
    TypeNumber(model, "300");
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"未选择开度!"});
}

TEST_F(ModelTest, KeyWithoutAnOpenSlotIsRefused) {
    // A keypad key selected with no open slot gives an information message and leaves every key
    // unavailable.
    model.HandleMessage(WindowMessage::Select, 5);
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"m_iInputSeat非法!"});
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Information);
    for (int key = 0; key <= kLastKey; ++key)
        EXPECT_EQ(model.State(key), ButtonState::Unavailable);
}

// Any other choice while typing takes the keypad away.
TEST_F(ModelTest, OtherChoiceWhileTypingClosesTheKeys) {
    PaperbackUpToInnerPages();
    model.Click(kCoverGold);
    // The digits are typed but not confirmed. Choosing emboss then drops them, and the input line
    // shows only the new choice.
    TypeNumber(model, "12", false);
    model.Click(kCoverEmboss);
    EXPECT_FALSE(model.CursorBlinking());
    for (int key = 0; key <= kLastKey; ++key)
        EXPECT_EQ(model.State(key), ButtonState::Unavailable);
    EXPECT_EQ(model.InputLine(), "封面:凹凸");
}

} // namespace
} // namespace varokin::calcui::testing
