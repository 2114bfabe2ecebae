#include "cards/card_xml_reader.h"

#include "cards/card_exchange.h"
#include "cards/card_xml_damage.h"
#include "cards/xml_escape.h"
#include "common/xml_rec.h"
#include "common/zdc_string.h"
#include "platform/codepage.h"

#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace varokin::cards {
namespace {

using GroupList = std::vector<std::unique_ptr<CardGroup>>;

std::string DecodeCardBytes(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
        std::u16string units;
        units.reserve(bytes.size() / 2);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return codepage::Utf16ToUtf8(units);
    }
    // Files saved as UTF-8 by an editor carry a mark; read as GB18030 they would be garbled.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return codepage::Utf16ToUtf8(codepage::Utf8ToUtf16(bytes));
    }
    return codepage::LegacyToUtf8(bytes);
}

std::string ValueText(const ZdcString& value) {
    return UnescapeCardValue(std::string_view(static_cast<char*>(value), value.Length()));
}

// One record per element walk, as the format's nesting asks: a found element's whole text is
// searched with a record of its own, so sibling walks never disturb each other.
bool Find(L_CXmlRec& record, const char* path, ZdcString& value) {
    return record.FindFirst(path, value) > 0;
}

// Fills the fields whose tags exist under elementPath ("CardInfo" or "Card").
CardRecord ReadCard(ZdcString& wholeNode, const char* element, bool sexAsWord) {
    L_CXmlRec record(wholeNode);
    CardRecord card;
    ZdcString value;
    std::string path;
    for (CardField field : kAllCardFields) {
        path.assign(element).append("/").append(FieldTag(field));
        if (!Find(record, path.c_str(), value))
            continue;
        std::string text = ValueText(value);
        if (std::string* target = TextField(card, field))
            *target = std::move(text);
        else if (sexAsWord)
            card.Sex = text == "男" ? 0 : 1;
        else
            card.Sex = text == "0" ? 0 : 1;
    }
    return card;
}

GroupList WalkVersion2(std::string_view text) {
    GroupList groups;
    ZdcString whole(text.data(), static_cast<int>(text.size()));
    L_CXmlRec document(whole);
    ZdcString value;
    ZdcString attributes;
    ZdcString node;
    for (int at = document.FindFirst("CardGroups/CardGroup", value); at >= 0;
         at = document.FindNext(value, attributes)) {
        auto group = std::make_unique<CardGroup>();
        document.GetWholeNode(node);
        L_CXmlRec groupRecord(node);
        if (Find(groupRecord, "CardGroup/GroupName", value))
            group->Name = ValueText(value);
        if (Find(groupRecord, "CardGroup/GroupMember", value)) {
            ZdcString memberNode;
            groupRecord.GetWholeNode(memberNode);
            L_CXmlRec members(memberNode);
            ZdcString cardNode;
            for (int c = members.FindFirst("GroupMember/CardInfo", value); c >= 0;
                 c = members.FindNext(value, attributes)) {
                members.GetWholeNode(cardNode);
                group->Cards.push_back(
                    std::make_unique<CardRecord>(ReadCard(cardNode, "CardInfo", false)));
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::unique_ptr<CardGroup> WalkVersion1(std::string_view text, const std::string& groupName) {
    auto group = std::make_unique<CardGroup>();
    group->Name = groupName;
    ZdcString whole(text.data(), static_cast<int>(text.size()));
    L_CXmlRec document(whole);
    ZdcString value;
    ZdcString attributes;
    ZdcString cardNode;
    for (int at = document.FindFirst("CardGroups/Card", value); at >= 0;
         at = document.FindNext(value, attributes)) {
        document.GetWholeNode(cardNode);
        group->Cards.push_back(std::make_unique<CardRecord>(ReadCard(cardNode, "Card", true)));
    }
    return group;
}

void AppendCards(CardGroup& target, CardGroup& source) {
    for (auto& card : source.Cards)
        target.Cards.push_back(std::move(card));
    source.Cards.clear();
}

// The default group of the file merges into the book's; every other group is appended.
void MergeGroups(CardBook& book, GroupList groups) {
    std::optional<std::size_t> defaultGroup = book.DefaultGroupIndex();
    for (auto& group : groups) {
        if (group->Name != book.DefaultGroupName()) {
            book.AppendGroup(std::move(group));
            continue;
        }
        if (defaultGroup) {
            AppendCards(book.Group(*defaultGroup), *group);
            continue;
        }
        book.AppendGroup(std::move(group));
        defaultGroup = book.GroupCount() - 1;
    }
}

} // namespace

std::string JoinCardFileLines(std::string_view bytes) {
    const std::string text = DecodeCardBytes(bytes);
    std::string joined;
    joined.reserve(text.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        size_t keep = end;
        if (!last && keep > start && text[keep - 1] == '\r')
            --keep; // CR LF
        else if (last && keep > start && text[keep - 1] == '\r')
            --keep; // a final lone CR
        joined.append(text, start, keep - start);
        start = last ? end : end + 1;
    }
    return joined;
}

CardXmlVersion DetectCardXmlVersion(std::string_view text) {
    if (text.find(R"(xml version="2.0")") != std::string_view::npos)
        return CardXmlVersion::V2;
    if (text.find(R"(xml version="1.0")") != std::string_view::npos)
        return CardXmlVersion::V1;
    return CardXmlVersion::Unknown;
}

CardFileStatus ReadCardText(CardBook& book, std::string_view joinedText) {
    if (joinedText.size() > static_cast<size_t>(INT_MAX))
        return CardFileStatus::CannotOpen; // beyond what the XML record can address
    const CardXmlVersion version = DetectCardXmlVersion(joinedText);
    if (version == CardXmlVersion::Unknown)
        return CardFileStatus::UnknownVersion;
    const std::optional<std::string> repaired = RepairCutCardText(joinedText);
    if (repaired)
        joinedText = *repaired;
    if (version == CardXmlVersion::V2) {
        MergeGroups(book, WalkVersion2(joinedText));
    } else {
        GroupList groups;
        groups.push_back(WalkVersion1(joinedText, book.DefaultGroupName()));
        MergeGroups(book, std::move(groups));
    }
    return repaired ? CardFileStatus::Damaged : CardFileStatus::Ok;
}

CardFileStatus ReadCardBytes(CardBook& book, std::string_view bytes) {
    const CardFileStatus status = ReadCardText(book, JoinCardFileLines(bytes));
    const bool lostLastByte = bytes.starts_with("\xFF\xFE") && bytes.size() % 2 != 0;
    if (lostLastByte && status == CardFileStatus::Ok)
        return CardFileStatus::Damaged;
    return status;
}

CardFileStatus ReadCardFile(CardBook& book, const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return CardFileStatus::CannotOpen;
    return ReadCardBytes(book, *bytes);
}

} // namespace varokin::cards
