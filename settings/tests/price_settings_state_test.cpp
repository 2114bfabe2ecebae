/*
 * Tests PriceSettingsState, which edits a PriceTable one group of boxes at a time. Only the
 * selected group's boxes are editable. Leaving a tier box checks its order against its neighbours
 * and rebuilds the tier captions, and Confirm parses every box back into a table. Each test opens
 * a state through the fixture and then drives it with SetText, LeaveBox, SelectGroup and Confirm.
 * Afterwards it asserts on the boxes' texts, the focus, and the exact texts and icons that appear
 * in the fixture's MessageRecorder.
 */
#include "platform/messages.h"
#include "settings/box_number.h"
#include "settings/price_settings_state.h"

#include <gtest/gtest.h>

namespace varokin::settings {
namespace {

using pricing::PriceField;
using pricing::PriceTable;

// Turns a field element into a box index: FieldInfo's first member is the field's starting box, so
// element 4 of BookMultiColorTie is that start plus 4.
int Index(PriceField field, int element = 0) {
    return pricing::FieldInfo(field).first + element;
}

// Element 0 of BookMultiColorTie is the start quantity and elements 1 to 4 are the upper bounds;
// on the default table kStart holds 4, kBound1 holds 8 and kBound4 holds 30.
const int kStart = Index(PriceField::BookMultiColorTie, 0);
const int kBound1 = Index(PriceField::BookMultiColorTie, 1);
const int kBound4 = Index(PriceField::BookMultiColorTie, 4);
const int kSingleStart = Index(PriceField::BookSignleColorStart);
const int kTax = Index(PriceField::TaxRate);

// A state on the default table (bounds 4, 8, 15, 20, 30) that records its messages.
class PriceSettingsStateTest : public ::testing::Test {
protected:
    // Always opens in Simplified script; an out-of-range group is not refused here but falls back
    // to group 1 with one message, as IllegalGroupIsRefused checks.
    PriceSettingsState Open(int group, const PriceTable& table = PriceTable::Defaults()) {
        return PriceSettingsState(table, group, UiScript::Simplified);
    }
    MessageRecorder messages;
};

TEST_F(PriceSettingsStateTest, OpeningMakesOnlyTheSelectedGroupEditable) {
    // 印工单价 opens group 5 with the focus in the start quantity.
    const PriceSettingsState state = Open(5);
    EXPECT_EQ(state.SelectedGroup(), 5);
    EXPECT_EQ(state.PreviousGroup(), 0);
    EXPECT_EQ(state.FocusBox(), kStart);
    // Box indices run from 0 to 131, and every box outside group 5 must be read-only.
    for (int i = 0; i < 132; ++i)
        EXPECT_EQ(state.IsEditable(i), GroupOfBox(i) == 5) << i;
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSettingsStateTest, NeverEditableBoxesStayReadOnlyWhenTheirGroupIsSelected) {
    // Each of these groups lists boxes as never editable; selecting the group opens the rest of
    // its boxes, keeps those locked, and still puts the focus on an editable box.
    for (int group : {4, 7, 8, 9, 11, 13}) {
        PriceSettingsState state = Open(1);
        ASSERT_TRUE(state.SelectGroup(group));
        const PriceGroup& g = *FindGroup(group);
        ASSERT_FALSE(g.neverEditable.empty());
        for (int index : g.boxes)
            EXPECT_EQ(state.IsEditable(index), !IsNeverEditable(index)) << index;
        for (int index : g.neverEditable) {
            // SetText on a locked box returns false and leaves the shown value, which is 0 in the
            // default table.
            EXPECT_FALSE(state.SetText(index, "99"));
            EXPECT_EQ(state.Text(index), "0");
        }
        EXPECT_TRUE(state.IsEditable(state.FocusBox()));
    }
}

TEST_F(PriceSettingsStateTest, SelectingGroupsKeepsThePreviousOne) {
    PriceSettingsState state = Open(1);
    ASSERT_TRUE(state.SelectGroup(5));
    EXPECT_EQ(state.SelectedGroup(), 5);
    EXPECT_EQ(state.PreviousGroup(), 1);
    EXPECT_FALSE(state.IsEditable(Index(PriceField::DesignPrice, 0)));
    ASSERT_TRUE(state.SelectGroup(5)); // the same group again changes nothing
    EXPECT_EQ(state.PreviousGroup(), 1);
    ASSERT_TRUE(state.SelectGroup(17));
    EXPECT_EQ(state.PreviousGroup(), 5);
    // Group 17 holds the tax rate, so selecting it moves the focus to the tax box.
    EXPECT_EQ(state.FocusBox(), kTax);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSettingsStateTest, IllegalGroupIsRefused) {
    PriceSettingsState state = Open(3);
    EXPECT_FALSE(state.SelectGroup(0));
    EXPECT_FALSE(state.SelectGroup(18));
    EXPECT_EQ(state.SelectedGroup(), 3);
    // Valid groups run from 1 to 17: both 0 and 18 raise the same message and leave group 3
    // selected.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"非法选项!", "非法选项!"}));
    messages.Clear();
    const PriceSettingsState opened = Open(99);
    EXPECT_EQ(opened.SelectedGroup(), 1);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
}

TEST_F(PriceSettingsStateTest, LeavingTierBoxes) {
    // Each case types into one box, leaves it, and states the expected message, the text left in
    // the box and whether the focus must come back to it.
    struct Case {
        const char* name;
        int box;
        const char* typed;
        const char* message;   // "" = none
        const char* textAfter; // the box's text after leaving it
        bool refocus;
    };
    const Case cases[] = {
        {"bound 1 between its neighbours", kBound1, "10", "", "10", false},
        {"bound 1 up to bound 2", kBound1, "15", "修改印数须介于4于15之间!", "8", true},
        {"start above bound 1", kStart, "30", "起版印数不能大于8!", "4", true},
        {"start equal to bound 1", kStart, "8", "起版印数不能大于8!", "4", true},
        {"start below bound 1", kStart, "6", "", "6", false},
        {"last bound not above bound 4", kBound4, "20", "修改印数须大于20!", "30", true},
        {"cleared box", kBound1, "", "", "8", false},
        {"blank box", kStart, "   ", "", "4", false},
        {"not a number", kBound1, "9x", "四色印工单价 第1档印数上限：请输入一个数字!", "8", true},
        {"single-colour start, any value", kSingleStart, "100", "", "100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        PriceSettingsState state = Open(5);
        // The single-colour start belongs to group 6, so that case switches groups first;
        // otherwise the box would be read-only and the SetText assertion would fail.
        if (c.box == kSingleStart)
            state.SelectGroup(6);
        const auto captionsBefore = state.TierCaptions();
        ASSERT_TRUE(state.SetText(c.box, c.typed));
        const LeaveResult result = state.LeaveBox(c.box);
        EXPECT_EQ(state.Text(c.box), c.textAfter);
        EXPECT_EQ(result.refocus, c.refocus);
        // A restore is inferred from the text differing from what was typed; the cleared and blank
        // cases restore the old value without raising any message.
        EXPECT_EQ(result.textRestored, std::string(c.textAfter) != c.typed);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, c.message);
            EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
        }
        // The working copy holds what the box shows; refused values leave the captions as
        // they were.
        EXPECT_EQ(FormatBoxNumber(state.WorkingCopy().Value(c.box)),
                  FormatBoxNumber(*ParseBoxNumber(state.Text(c.box))));
        // Captions are compared only for refused or restored values, because an accepted bound
        // changes them.
        if (c.refocus || std::string(c.textAfter) != c.typed) {
            EXPECT_EQ(state.TierCaptions(), captionsBefore);
        }
    }
}

TEST_F(PriceSettingsStateTest, AcceptedBoundsRebuildTheCaptions) {
    PriceSettingsState state = Open(5);
    state.SetText(kBound1, "10");
    state.LeaveBox(kBound1);
    // Bound 1 accepted as 10 becomes the lower end of caption 1; caption 5 belongs to the
    // single-colour start and uses the at-least form.
    EXPECT_EQ(state.TierCaptions()[1], "10令≤印数＜");
    state.SetText(kStart, "5");
    state.LeaveBox(kStart);
    EXPECT_EQ(state.TierCaptions()[0], "5令≤印数＜");
    state.SelectGroup(6);
    state.SetText(kSingleStart, "3.5");
    state.LeaveBox(kSingleStart);
    EXPECT_EQ(state.TierCaptions()[5], "印数≥3.5令");
    // The next check uses the accepted values: 10 is now bound 1.
    state.SelectGroup(5);
    state.SetText(Index(PriceField::BookMultiColorTie, 2), "9");
    state.LeaveBox(Index(PriceField::BookMultiColorTie, 2));
    // Bound 2 typed as 9 is checked against the accepted bound 1 of 10 and bound 3 of 20, so it
    // falls below the range and is refused.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"修改印数须介于10于20之间!"});
}

TEST_F(PriceSettingsStateTest, PassingThroughOutOfOrderBoundsDoesNotTrapTheFocus) {
    // A hand-edited file with every bound 0: only changed boxes are checked.
    PriceTable zeros;
    // Leaving a box whose value was never changed runs no order check, so a start equal to bound 1
    // at 0 does not hold the focus.
    PriceSettingsState state = Open(5, zeros);
    EXPECT_FALSE(state.LeaveBox(kStart).refocus);
    EXPECT_FALSE(state.LeaveBox(kBound1).refocus);
    EXPECT_TRUE(messages.Texts().empty());
    // Bounds can be set from the top down.
    for (int k = 4; k >= 0; --k) {
        const int box = Index(PriceField::BookMultiColorTie, k);
        state.SetText(box, std::to_string(4 * (k + 1)));
        EXPECT_FALSE(state.LeaveBox(box).refocus) << k;
    }
    EXPECT_TRUE(messages.Texts().empty());
}

// Boxes outside the tier bounds are not parsed when left, so text such as abc stays until Confirm.
TEST_F(PriceSettingsStateTest, OtherBoxesAreNotCheckedWhenLeft) {
    PriceSettingsState state = Open(2);
    const int box = Index(PriceField::MultiColorPrice, 3);
    state.SetText(box, "abc");
    const LeaveResult result = state.LeaveBox(box);
    EXPECT_FALSE(result.refocus);
    EXPECT_EQ(state.Text(box), "abc");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSettingsStateTest, ConfirmingUntouchedGivesTheSameTable) {
    PriceTable table = PriceTable::Defaults();
    table.TaxRate = 0.07;
    table.BurnGold = 0.00123456789012345678; // more digits than a box shows
    PriceSettingsState state = Open(17, table);
    // Rates are shown as percentages, so a tax of 0.07 reads 7.
    EXPECT_EQ(state.Text(kTax), "7");
    const ConfirmResult result = state.Confirm();
    ASSERT_TRUE(result.table);
    // Untouched boxes must come back exactly as they went in, even for BurnGold, so Confirm does
    // not round values through their shown text.
    EXPECT_EQ(*result.table, table);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSettingsStateTest, ConfirmingReadsEditedBoxes) {
    PriceSettingsState state = Open(15);
    // ImportPrice element 4 is a rate, so 12.5 becomes 0.125, while element 0 is a price that
    // keeps 8800 once the spaces are trimmed.
    state.SetText(Index(PriceField::ImportPrice, 4), "12.5");
    state.SetText(Index(PriceField::ImportPrice, 0), " 8800 ");
    state.SelectGroup(17);
    // The tax is typed while group 17 is selected and survives the later switch to group 5,
    // because edits in other groups are kept.
    state.SetText(kTax, "7");
    state.SelectGroup(5);
    state.SetText(kBound1, "9");
    state.LeaveBox(kBound1);
    const ConfirmResult result = state.Confirm();
    ASSERT_TRUE(result.table);
    PriceTable expected = PriceTable::Defaults();
    expected.ImportPrice[4] = 0.125;
    expected.ImportPrice[0] = 8800;
    expected.TaxRate = 0.07;
    expected.BookMultiColorTie[1] = 9;
    EXPECT_EQ(*result.table, expected);
}

TEST_F(PriceSettingsStateTest, ConfirmRefusesABoxThatIsNotANumber) {
    // Three unparsable inputs: trailing letters, an empty box and a comma used as the decimal
    // separator.
    const std::pair<const char*, int> cases[] = {
        {"12abc", Index(PriceField::MultiColorPrice, 2)},
        {"", Index(PriceField::MultiColorPrice, 7 + 2)},
        {"1,5", Index(PriceField::MultiColorPrice, 0)},
    };
    for (const auto& [text, box] : cases) {
        SCOPED_TRACE(text);
        messages.Clear();
        PriceSettingsState state = Open(2);
        state.SetText(box, text);
        const ConfirmResult result = state.Confirm();
        EXPECT_FALSE(result.table);
        // With no table returned, focusBox names the box that failed, so the caller can put the
        // focus back there.
        EXPECT_EQ(result.focusBox, box);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, BoxName(box) + "：请输入一个数字!");
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(state.Text(box), text); // left for the operator to correct
    }
}

TEST_F(PriceSettingsStateTest, ConfirmChecksATierBoxStillBeingEdited) {
    // Enter pressed in the box: it was never left.
    PriceSettingsState state = Open(5);
    // The box is typed into but never left; Confirm still runs the tier check, refuses 15 because
    // it equals bound 2, and restores 8.
    state.SetText(kBound1, "15");
    const ConfirmResult refused = state.Confirm();
    EXPECT_FALSE(refused.table);
    EXPECT_EQ(refused.focusBox, kBound1);
    EXPECT_EQ(state.Text(kBound1), "8");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"修改印数须介于4于15之间!"});
    // Corrected and confirmed again: accepted.
    state.SetText(kBound1, "12");
    const ConfirmResult accepted = state.Confirm();
    ASSERT_TRUE(accepted.table);
    EXPECT_EQ(accepted.table->BookMultiColorTie[1], 12);
}

TEST_F(PriceSettingsStateTest, TextsAndMessagesInTraditionalScript) {
    PriceSettingsState state(PriceTable::Defaults(), 5, UiScript::Traditional);
    // Captions and messages both pass through ToUiScript, so the expectations are built with the
    // same conversion.
    EXPECT_EQ(state.TierCaptions()[4], ToUiScript("印数≥30令", UiScript::Traditional));
    state.SetText(kStart, "30");
    state.LeaveBox(kStart);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{ToUiScript("起版印数不能大于8!", UiScript::Traditional)});
}

} // namespace
} // namespace varokin::settings
