/*
 * Maps the card form's edit fields to card fields and back. FormFieldTable gives each edit its
 * caption, placement and limit, and FormFieldOfCard links an edit to a text field of the card.
 * FillForm and StoreForm use that link to move values between a CardRecord and FormValues. The
 * three birthday edits have no card field of their own: they are split from Birthday and composed
 * back into it through the birthday helpers. SameNameNotice puts a count into the notice format.
 */
#include "cards/ui/card_form.h"

#include "cards/birthday.h"

namespace varokin::cardui {

const std::array<FormFieldPlace, kFormFieldCount>& FormFieldTable() {
    // Rows follow FormField order, and each row names its field so the order can be checked. The
    // columns are caption, caption x and y in dialog units, edit rectangle, and limit. Month and
    // day have empty captions at 0,0 because their 月 and 日 markers are separate labels.
    static const std::array<FormFieldPlace, kFormFieldCount> table = {{
        {FormField::Name, "姓名：", 99, 46, {123, 45, 35, 12}, 6},
        {FormField::Company, "单位：", 99, 61, {123, 59, 90, 12}, 16},
        {FormField::Dept, "部门：", 99, 76, {123, 74, 90, 12}, 12},
        {FormField::Job, "职位：", 222, 76, {245, 74, 91, 12}, 10},
        {FormField::Adress, "地址：", 99, 92, {123, 90, 213, 12}, 25},
        {FormField::Post, "邮编：", 99, 105, {123, 103, 32, 12}, 6},
        {FormField::Mobile, "手机：", 99, 118, {123, 116, 51, 12}, 6},
        {FormField::Tel, "电话：", 99, 131, {123, 129, 66, 12}, 10},
        {FormField::Fax, "传真：", 99, 144, {123, 142, 66, 12}, 10},
        {FormField::Email, "Email：", 93, 157, {123, 155, 108, 12}, 12},
        {FormField::QQ, "QQ：", 106, 170, {123, 168, 53, 12}, 5},
        {FormField::Net, "网址：", 99, 183, {123, 181, 108, 12}, 12},
        {FormField::MSN, "MSN：", 101, 196, {123, 194, 108, 12}, 12},
        {FormField::Native, "籍贯：", 99, 219, {123, 217, 72, 12}, 9},
        {FormField::BirthYear, "生日：", 99, 233, {123, 231, 21, 12}, 2},
        {FormField::BirthMonth, "", 0, 0, {154, 231, 12, 12}, 1},
        {FormField::BirthDay, "", 0, 0, {176, 231, 12, 12}, 1},
        {FormField::Famtel, "家庭电话：", 202, 232, {240, 231, 69, 12}, 10},
        {FormField::Describe, "其它：", 99, 247, {123, 245, 213, 23}, 500},
    }};
    return table;
}

bool FormFieldOfCard(FormField field, cards::CardField& cardField) {
    using cards::CardField;
    // There is no default case, so each FormField is listed explicitly. The trailing return false
    // covers values outside the enum, such as an out-of-range int cast to FormField.
    switch (field) {
    case FormField::Name:
        cardField = CardField::Name;
        return true;
    case FormField::Company:
        cardField = CardField::Company;
        return true;
    case FormField::Dept:
        cardField = CardField::Dept;
        return true;
    case FormField::Job:
        cardField = CardField::Job;
        return true;
    case FormField::Adress:
        cardField = CardField::Adress;
        return true;
    case FormField::Post:
        cardField = CardField::Post;
        return true;
    case FormField::Mobile:
        cardField = CardField::Mobile;
        return true;
    case FormField::Tel:
        cardField = CardField::Tel;
        return true;
    case FormField::Fax:
        cardField = CardField::Fax;
        return true;
    case FormField::Email:
        cardField = CardField::Email;
        return true;
    case FormField::QQ:
        cardField = CardField::QQ;
        return true;
    case FormField::Net:
        cardField = CardField::Net;
        return true;
    case FormField::MSN:
        cardField = CardField::MSN;
        return true;
    case FormField::Native:
        cardField = CardField::Native;
        return true;
    case FormField::Famtel:
        cardField = CardField::Famtel;
        return true;
    case FormField::Describe:
        cardField = CardField::Describe;
        return true;
    case FormField::BirthYear:
    case FormField::BirthMonth:
    case FormField::BirthDay:
        return false;
    }
    return false;
}

void FillForm(FormValues& form, const cards::CardRecord& card) {
    // Looping over ints relies on the enum's implicit numbering 0 to 18 in declaration order. The
    // birthday parts return false and are skipped here.
    for (int i = 0; i < kFormFieldCount; ++i) {
        cards::CardField cardField{};
        if (FormFieldOfCard(static_cast<FormField>(i), cardField))
            form.texts[i] = *cards::TextField(card, cardField);
    }
    // Birthday is not copied as one text; it is split so that year, month and day each fill their
    // own edit.
    const cards::BirthdayParts parts = cards::SplitBirthday(card.Birthday);
    form[FormField::BirthYear] = parts.year;
    form[FormField::BirthMonth] = parts.month;
    form[FormField::BirthDay] = parts.day;
    // Any nonzero Sex shows as female. StoreForm writes back only 0 or 1, so a value such as 2
    // becomes 1 after a fill and store.
    form.female = card.Sex != 0;
}

void StoreForm(const FormValues& form, cards::CardRecord& card) {
    // Every mapped text is overwritten, including empty ones, so a blank edit clears that value on
    // the card.
    for (int i = 0; i < kFormFieldCount; ++i) {
        cards::CardField cardField{};
        if (FormFieldOfCard(static_cast<FormField>(i), cardField))
            *cards::TextField(card, cardField) = form.texts[i];
    }
    card.Sex = form.female ? 1 : 0;
    // Birthday is rebuilt from the three edits on every store, so whatever ComposeBirthday makes
    // of blank parts replaces the old text.
    card.Birthday = cards::ComposeBirthday(form[FormField::BirthYear], form[FormField::BirthMonth],
                                           form[FormField::BirthDay]);
}

std::string SameNameNotice(std::size_t count) {
    std::string text(kSameNameNoticeFormat);
    // The single %d is replaced with the decimal count, so 3 gives 已存在3个相同姓名的名片. No printf is
    // involved, so a size_t needs no cast.
    const std::size_t at = text.find("%d");
    text.replace(at, 2, std::to_string(count));
    return text;
}

} // namespace varokin::cardui
