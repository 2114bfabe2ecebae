/*
 * Keeps the editing state of the price settings dialog: a working copy of the table, the text
 * shown in each box, and the last text accepted for each box. Typing changes only the texts.
 * Leaving one of the six tier boxes parses its text and checks it against the tier rules, and a
 * refusal puts back the accepted text. Confirm checks any tier box still pending and then parses
 * every other changed box. Refusals are shown as exclamation messages through Ui.
 */
#include "settings/price_settings_state.h"

#include "platform/messages.h"
#include "settings/box_number.h"

namespace varokin::settings {

namespace {

bool InRange(int index) {
    return index >= 0 && index < static_cast<int>(pricing::kPriceValueCount);
}

std::string NotANumber(int index) {
    std::string text(kNotANumberMessage);
    text.replace(text.find("%s"), 2, BoxName(index));
    return text;
}

} // namespace

PriceSettingsState::PriceSettingsState(const pricing::PriceTable& table, int group, UiScript script)
    : m_script(script), m_copy(table) {
    // Shown and accepted texts start equal, so no box counts as changed until the operator types
    // into it.
    for (int i = 0; i < static_cast<int>(m_texts.size()); ++i)
        m_texts[i] = m_acceptedTexts[i] = FormatBoxNumber(m_copy.Value(i));
    // An illegal group is refused and m_active keeps its initial value.
    if (FindGroup(group))
        m_active = group;
    else
        Refuse(kIllegalGroupMessage);
    RebuildCaptions();
}

bool PriceSettingsState::SelectGroup(int number) {
    if (!FindGroup(number)) {
        Refuse(kIllegalGroupMessage);
        return false;
    }
    // Choosing the group already active keeps the earlier previous group, so the grey highlight
    // does not vanish.
    if (number != m_active) {
        m_previous = m_active;
        m_active = number;
    }
    return true;
}

bool PriceSettingsState::IsEditable(int index) const {
    return InRange(index) && GroupOfBox(index) == m_active && !IsNeverEditable(index);
}

int PriceSettingsState::FocusBox() const {
    // m_active only ever gets numbers that FindGroup accepted, so the lookup is not checked for
    // null.
    return FindGroup(m_active)->focusBox;
}

const std::string& PriceSettingsState::Text(int index) const {
    static const std::string empty;
    return InRange(index) ? m_texts[index] : empty;
}

bool PriceSettingsState::SetText(int index, std::string text) {
    if (!IsEditable(index))
        return false;
    m_texts[index] = std::move(text);
    return true;
}

LeaveResult PriceSettingsState::LeaveBox(int index) {
    TierBox box;
    // Only the six tier boxes are checked on leaving; every other box keeps its text until Confirm
    // parses it.
    if (!FindTierBox(index, &box))
        return {};
    LeaveResult result;
    // An unchanged box is not checked again: bounds that were already out of order (a
    // hand-edited price file) must not trap the focus in a box the operator only passed through.
    if (m_texts[index] != m_acceptedTexts[index]) {
        const std::optional<double> typed = ParseBoxNumber(m_texts[index]);
        // A blank box quietly gets its accepted text back, with no message and no refocus.
        if (IsBlankText(m_texts[index])) {
            m_texts[index] = m_acceptedTexts[index];
            result.textRestored = true;
        } else if (!typed) {
            m_texts[index] = m_acceptedTexts[index];
            Refuse(NotANumber(index));
            result = {true, true};
        } else {
            const double before = m_copy.Value(index);
            // The value is written first so CheckTier sees it against the other bounds; on a
            // refusal the old value is written back, so the copy always holds accepted bounds.
            m_copy.SetValue(index, *typed);
            const TierCheck check = m_copy.CheckTier(box);
            if (check.accepted) {
                m_acceptedTexts[index] = m_texts[index];
            } else {
                m_copy.SetValue(index, before);
                m_texts[index] = m_acceptedTexts[index];
                Refuse(check.message);
                result = {true, true};
            }
        }
    }
    // Captions are rebuilt even after a refusal, because the captions show the tier bounds.
    RebuildCaptions();
    return result;
}

ConfirmResult PriceSettingsState::Confirm() {
    for (int i = 0; i < kTierBoxCount; ++i) {
        const int index = TierBoxIndex(static_cast<TierBox>(i));
        // Only tier boxes with pending text are checked. The first refusal stops the confirm and
        // names that box for the focus.
        if (m_texts[index] != m_acceptedTexts[index] && LeaveBox(index).refocus)
            return {std::nullopt, index};
    }
    // Parsed values go into a copy, so a box that is not a number leaves m_copy unchanged.
    PriceWorkingCopy read = m_copy;
    for (const PriceGroup& group : PriceGroups()) {
        for (int index : group.boxes) {
            if (m_texts[index] == m_acceptedTexts[index])
                continue; // shows the working value: keep it exactly
            const std::optional<double> value = ParseBoxNumber(m_texts[index]);
            if (!value) {
                Refuse(NotANumber(index));
                return {std::nullopt, index};
            }
            read.SetValue(index, *value);
        }
    }
    m_copy = read;
    return {m_copy.ToTable(), kNoBox};
}

void PriceSettingsState::RebuildCaptions() {
    m_captions = m_copy.TierCaptions(m_script);
}

void PriceSettingsState::Refuse(std::string_view simplifiedMessage) const {
    ShowMessage(Ui(simplifiedMessage), MessageIcon::Exclamation);
}

} // namespace varokin::settings
