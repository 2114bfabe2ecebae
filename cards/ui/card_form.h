// The card form: its nineteen edit fields with captions, places and limits, and the conversion
// between the fields and a card. The form widget draws this; the card manager fills and reads it.
#pragma once

#include "cards/card_record.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cardui {

// The edit fields in the form's tab order.
enum class FormField {
    Name,
    Company,
    Dept,
    Job,
    Adress,
    Post,
    Mobile,
    Tel,
    Fax,
    Email,
    QQ,
    Net,
    MSN,
    Native,
    BirthYear,
    BirthMonth,
    BirthDay,
    Famtel,
    Describe,
};
inline constexpr int kFormFieldCount = 19;

// A place in dialog units of the window's template (宋体 10 points).
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One edit field: its caption (simplified script; empty for the month and day, whose markers
// follow them), the caption's place, the edit's place and the limit in full-width characters.
struct FormFieldPlace {
    FormField field;
    std::string_view caption;
    int captionX;
    int captionY;
    DialogRect edit;
    int limit;
};

// Every field in FormField order.
const std::array<FormFieldPlace, kFormFieldCount>& FormFieldTable();

// The other texts of the form with their places (dialog units): the three date markers, the
// two radio buttons, the target group caption and combo box, the same-name notice.
struct FormLabelSpec {
    std::string_view text;
    DialogRect rect;
};
inline constexpr FormLabelSpec kYearMarker{"年", {146, 233, 8, 10}};
inline constexpr FormLabelSpec kMonthMarker{"月", {167, 233, 8, 10}};
inline constexpr FormLabelSpec kDayMarker{"日", {189, 233, 8, 10}};
inline constexpr FormLabelSpec kMaleRadio{"男", {162, 46, 20, 10}};
inline constexpr FormLabelSpec kFemaleRadio{"女", {183, 46, 20, 10}};
inline constexpr FormLabelSpec kGroupCaption{"添加到组:", {297, 47, 36, 10}};
inline constexpr DialogRect kGroupCombo{332, 45, 59, 91};
inline constexpr DialogRect kSameNameNotice{205, 46, 86, 10};
// The search box is a limited edit too.
inline constexpr int kSearchBoxLimit = 1024;
// In-place label editing of group and card names.
inline constexpr int kLabelEditLimit = 12;

// Texts of the form (simplified script).
inline constexpr std::string_view kNameEmptyMessage = "姓名不能为空";
inline constexpr std::string_view kNoTargetGroupMessage = "请选择所添加到的组";
inline constexpr std::string_view kSameNameNoticeFormat = "已存在%d个相同姓名的名片";

// The form's values as the widgets hold them.
struct FormValues {
    std::array<std::string, kFormFieldCount> texts;
    bool female = false;

    std::string& operator[](FormField f) { return texts[static_cast<int>(f)]; }
    const std::string& operator[](FormField f) const { return texts[static_cast<int>(f)]; }
};

// The card field an edit field shows (in cardField); false for the three birthday parts.
bool FormFieldOfCard(FormField field, cards::CardField& cardField);
// Every text of the card in its field, the birthday split into its parts, female from Sex.
void FillForm(FormValues& form, const cards::CardRecord& card);
// Overwrites every field of card from the form: texts as typed, Sex 1 for 女 and 0 otherwise,
// Birthday composed from the three parts.
void StoreForm(const FormValues& form, cards::CardRecord& card);
// The notice text for count cards of the same name.
std::string SameNameNotice(std::size_t count);

} // namespace varokin::cardui
