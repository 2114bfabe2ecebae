/*
 * Generates the text of a card file: an XML declaration, a CardGroups root, then for each group a
 * CardGroup with a GroupName and a GroupMember list of CardInfo elements. Each card carries the
 * eighteen fields of kFields in that order, with values that FieldValue derives from the card's
 * running number, so the output for a given pair of counts is always the same.
 */
#include "bench/xml/card_file.h"

#include <array>

namespace bench {
namespace {

// Field order of every CardInfo; the elements are written in exactly this order.
constexpr std::array<const char*, 18> kFields = {
    "Company", "Dept",   "Name", "Job", "Adress", "Sex",      "Post",   "Tel",    "Fax",
    "Email",   "Mobile", "QQ",   "MSN", "Net",    "Birthday", "Native", "Famtel", "Describe"};

std::string FieldValue(const char* field, int card) {
    const std::string n = std::to_string(card);
    const std::string name = field;
    if (name == "Sex")
        return card % 2 == 0 ? "0" : "1";
    if (name == "Company")
        return "北京印刷厂" + n;
    if (name == "Name")
        return "张三" + n;
    if (name == "Adress")
        return "北京市海淀区中关村大街" + n + "号";
    // Telephone-like fields are zero-padded to seven digits after "010-6", e.g. card 42 gives
    // "010-60000042"; numbers of seven digits or more get no padding.
    if (name == "Tel" || name == "Fax" || name == "Mobile" || name == "Famtel")
        return "010-6" + std::string(7 - std::min<size_t>(7, n.size()), '0') + n;
    if (name == "Email")
        return "user" + n + "@example.com";
    if (name == "Describe")
        return "老客户，彩色印刷 " + n;
    // Fields without a case of their own get their name plus the number, e.g. "QQ7".
    return name + n;
}

} // namespace

std::string MakeCardFile(int cards, int groups) {
    std::string text = "<?xml version=\"2.0\" encoding=\"gb2312\" ?>\r\n<CardGroups>\r\n";
    // Only a size hint of roughly 700 bytes per card; a longer text still grows as needed.
    text.reserve(static_cast<size_t>(cards) * 700 + 256);
    int card = 0;
    for (int g = 0; g < groups; ++g) {
        text += "<CardGroup>\r\n<GroupName>组" + std::to_string(g) +
                "</GroupName>\r\n<GroupMember>\r\n";
        // Even spread with the remainder going to the first groups: 25 cards over 10 groups gives
        // 3 to each of groups 0-4 and 2 to each of groups 5-9; card numbers keep counting across
        // groups.
        const int inGroup = cards / groups + (g < cards % groups ? 1 : 0);
        for (int c = 0; c < inGroup; ++c, ++card) {
            text += "<CardInfo>";
            for (const char* field : kFields) {
                text.append("<").append(field).append(">");
                text += FieldValue(field, card);
                text.append("</").append(field).append(">");
            }
            text += "</CardInfo>\r\n";
        }
        text += "</GroupMember>\r\n</CardGroup>\r\n";
    }
    // The root's end tag has no trailing line break.
    return text + "</CardGroups>";
}

} // namespace bench
