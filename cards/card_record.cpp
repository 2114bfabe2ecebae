/*
 * Maps each CardField to its card XML tag, its simplified caption and its CardRecord member
 * through one table indexed by the enum value; every accessor here reads that table.
 */
#include "cards/card_record.h"

namespace varokin::cards {
namespace {

struct FieldInfo {
    std::string_view tag;
    std::string_view caption;
    std::string CardRecord::*text; // nullptr for Sex
};

// Rows must keep the enum's order, because Info indexes by the enum's value: CardField::Sex is 5,
// and row 5 is the Sex row, whose null member makes TextField return nullptr.
constexpr std::array<FieldInfo, kCardFieldCount> kFields = {{
    {"Company", "单位", &CardRecord::Company},
    {"Dept", "部门", &CardRecord::Dept},
    {"Name", "姓名", &CardRecord::Name},
    {"Job", "职位", &CardRecord::Job},
    {"Adress", "地址", &CardRecord::Adress},
    {"Sex", "性别", nullptr},
    {"Post", "邮编", &CardRecord::Post},
    {"Tel", "电话", &CardRecord::Tel},
    {"Fax", "传真", &CardRecord::Fax},
    {"Email", "Email", &CardRecord::Email},
    {"Mobile", "手机", &CardRecord::Mobile},
    {"QQ", "QQ", &CardRecord::QQ},
    {"MSN", "MSN", &CardRecord::MSN},
    {"Net", "网址", &CardRecord::Net},
    {"Birthday", "生日", &CardRecord::Birthday},
    {"Native", "籍贯", &CardRecord::Native},
    {"Famtel", "家庭电话", &CardRecord::Famtel},
    {"Describe", "其它", &CardRecord::Describe},
}};

const FieldInfo& Info(CardField field) {
    return kFields[static_cast<size_t>(field)];
}

} // namespace

std::string_view FieldTag(CardField field) {
    return Info(field).tag;
}

std::string_view FieldCaption(CardField field) {
    return Info(field).caption;
}

std::string* TextField(CardRecord& card, CardField field) {
    auto member = Info(field).text;
    // Callers such as ComposeCardCsv treat nullptr as Sex and write its word instead of a text.
    return member ? &(card.*member) : nullptr;
}

const std::string* TextField(const CardRecord& card, CardField field) {
    auto member = Info(field).text;
    return member ? &(card.*member) : nullptr;
}

std::string_view SexWord(std::int32_t sex) {
    // Any value other than 0 gives "女", matching the rule that every non-zero Sex is female.
    return sex == 0 ? "男" : "女";
}

} // namespace varokin::cards
