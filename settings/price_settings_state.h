// Everything the price settings dialog decides, without a window: the texts of the 132 boxes,
// which group is selected (and which was before, for the caption colours), which boxes may be
// edited, where the focus goes, the checks when a tier box is left, and reading every box when
// the operator confirms. The dialog only draws this state and routes its events here.
#pragma once

#include "platform/script.h"
#include "pricing/price_table.h"
#include "settings/price_groups.h"
#include "settings/price_working_copy.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace varokin::settings {

// The message when a group number outside 1..17 is asked for.
inline constexpr std::string_view kIllegalGroupMessage = "非法选项!";
// The message for a box that does not hold a number; "%s" is the box's name (BoxName).
inline constexpr std::string_view kNotANumberMessage = "%s：请输入一个数字!";

// What leaving a box changed.
struct LeaveResult {
    bool textRestored = false; // the box's previous text was put back: show Text(index) again
    bool refocus = false;      // a refusal: put the focus back into the box and select its text
};

// What "确定" gave.
struct ConfirmResult {
    std::optional<pricing::PriceTable> table; // the edited table; nullopt when refused
    int focusBox = kNoBox; // on a refusal: the box that was refused (focus and select it)
};

class PriceSettingsState {
public:
    // Opens on the table at group (1..17). Any other group shows kIllegalGroupMessage and opens
    // at group 1. Every box shows its value (FormatBoxNumber); the tier captions are built.
    PriceSettingsState(const pricing::PriceTable& table, int group, UiScript script);

    UiScript Script() const { return m_script; }
    // A built-in text in the dialog's script.
    std::string Ui(std::string_view simplified) const { return ToUiScript(simplified, m_script); }

    // Selects group 1..17: its boxes become editable, the active group becomes the previous one
    // (unless it is the same group). Any other number shows kIllegalGroupMessage and changes
    // nothing; false then.
    bool SelectGroup(int number);
    int SelectedGroup() const { return m_active; }
    // The group selected before the current one (caption on grey); 0 when there is none.
    int PreviousGroup() const { return m_previous; }

    // True for the boxes of the selected group, except its never-editable ones.
    bool IsEditable(int index) const;
    // The selected group's focus box.
    int FocusBox() const;

    // The text a box shows; "" outside 0..131.
    const std::string& Text(int index) const;
    // The operator changed a box's text. Ignored (false) for boxes that are not editable.
    bool SetText(int index, std::string text);

    // The working copy as of the last accepted tier edit (and of "确定").
    const PriceWorkingCopy& WorkingCopy() const { return m_copy; }
    // The six tier captions in the dialog's script, rebuilt after every tier box is left.
    const std::array<std::string, kTierCaptionCount>& TierCaptions() const { return m_captions; }

    // The focus left a box. Only the six tier boxes react, and only when their text changed:
    // an empty box gets its previous text back; a text that is not a number, or a value out of
    // order with its neighbouring bounds, is refused with a message (exclamation icon) and the
    // previous value comes back. The tier captions are rebuilt in every case.
    LeaveResult LeaveBox(int index);

    // "确定": a tier box still being edited is checked as if it were left; then every box is read
    // as a number. The first box that is not a number is refused with kNotANumberMessage naming
    // it. Boxes whose text was not changed keep their exact values.
    ConfirmResult Confirm();

private:
    void RebuildCaptions();
    void Refuse(std::string_view simplifiedMessage) const;

    UiScript m_script;
    PriceWorkingCopy m_copy;
    std::array<std::string, pricing::kPriceValueCount> m_texts;
    // The text each box had when it was last accepted (the opening text for every other box).
    std::array<std::string, pricing::kPriceValueCount> m_acceptedTexts;
    std::array<std::string, kTierCaptionCount> m_captions;
    int m_active = 1;
    int m_previous = 0;
};

} // namespace varokin::settings
