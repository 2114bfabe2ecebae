#include "cards/card_xml_reader.h"

#include "cards/card_exchange.h"
#include "cards/card_text_decoder.h"
#include "cards/card_xml_damage.h"
#include "cards/card_xml_plain.h"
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

std::string ValueText(std::string_view raw) {
    return UnescapeCardValue(raw);
}

std::string ValueText(const ZdcString& value) {
    return ValueText(std::string_view(static_cast<char*>(value), value.Length()));
}

// Puts the text of a field's element into the card; Sex is a word ("男" is male) in version
// 1.0 files and a digit ("0" is male) in version 2.0 files.
void SetField(CardRecord& card, CardField field, std::string text, bool sexAsWord) {
    if (std::string* target = TextField(card, field))
        *target = std::move(text);
    else if (sexAsWord)
        card.Sex = text == "男" ? 0 : 1;
    else
        card.Sex = text == "0" ? 0 : 1;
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
        if (Find(record, path.c_str(), value))
            SetField(card, field, ValueText(value), sexAsWord);
    }
    return card;
}

// The card of a plain text's element: each field from the first child of its tag, as the XML
// record's search finds it.
CardRecord PlainCard(const CardLeaves& leaves, bool sexAsWord) {
    CardRecord card;
    for (CardField field : kAllCardFields) {
        const std::string_view tag = FieldTag(field);
        for (const auto& [name, raw] : leaves) {
            if (name == tag) {
                SetField(card, field, ValueText(raw), sexAsWord);
                break;
            }
        }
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

// A group of the file named like the book's default group merges into it (or becomes it when
// the book has none); every other group is appended. defaultGroup is the book's default group
// found before the read began.
void MergeGroup(CardBook& book, std::unique_ptr<CardGroup> group,
                std::optional<std::size_t>& defaultGroup) {
    if (group->Name != book.DefaultGroupName()) {
        book.AppendGroup(std::move(group));
        return;
    }
    if (defaultGroup) {
        AppendCards(book.Group(*defaultGroup), *group);
        return;
    }
    book.AppendGroup(std::move(group));
    defaultGroup = book.GroupCount() - 1;
}

void MergeGroups(CardBook& book, GroupList groups) {
    std::optional<std::size_t> defaultGroup = book.DefaultGroupIndex();
    for (auto& group : groups)
        MergeGroup(book, std::move(group), defaultGroup);
}

// A plain text read in one pass: each group merges into the book as soon as it is complete,
// and no copy of the text or list of its elements is made.
void ReadPlainText(CardBook& book, std::string_view text, bool version1) {
    std::optional<std::size_t> defaultGroup = book.DefaultGroupIndex();
    std::unique_ptr<CardGroup> group;
    if (version1) {
        group = std::make_unique<CardGroup>();
        group->Name = book.DefaultGroupName();
    }
    PlainCardVisitor visitor;
    visitor.GroupStart = [&] { group = std::make_unique<CardGroup>(); };
    visitor.GroupName = [&](std::string_view raw) { group->Name = ValueText(raw); };
    visitor.Card = [&](const CardLeaves& leaves) {
        group->Cards.push_back(std::make_unique<CardRecord>(PlainCard(leaves, version1)));
    };
    visitor.GroupEnd = [&] { MergeGroup(book, std::move(group), defaultGroup); };
    WalkPlainCardText(text, version1, visitor);
    if (version1)
        MergeGroup(book, std::move(group), defaultGroup);
}

// Reads a repaired (or whole) joined text of a known version.
void ReadVersion(CardBook& book, std::string_view text, CardXmlVersion version) {
    const bool version1 = version == CardXmlVersion::V1;
    if (IsPlainCardText(text, version1)) {
        ReadPlainText(book, text, version1);
        return;
    }
    if (!version1) {
        MergeGroups(book, WalkVersion2(text));
        return;
    }
    GroupList groups;
    groups.push_back(WalkVersion1(text, book.DefaultGroupName()));
    MergeGroups(book, std::move(groups));
}

// The checks before a read: nullopt when the text is to be read, else the status.
std::optional<CardFileStatus> Refusal(std::string_view text, CardXmlVersion version) {
    if (text.size() > static_cast<size_t>(INT_MAX))
        return CardFileStatus::CannotOpen; // beyond what the XML record can address
    if (version == CardXmlVersion::Unknown)
        return CardFileStatus::UnknownVersion;
    return std::nullopt;
}

// ReadCardText on a text the reader owns: a cut text is repaired in place.
CardFileStatus ReadOwnedText(CardBook& book, std::string text) {
    const CardXmlVersion version = DetectCardXmlVersion(text);
    if (const auto refused = Refusal(text, version))
        return *refused;
    const std::optional<CardTextCut> cut = FindCardTextCut(text);
    if (cut) {
        text.resize(cut->keep);
        text += cut->closers;
    }
    ReadVersion(book, text, version);
    return cut ? CardFileStatus::Damaged : CardFileStatus::Ok;
}

bool LostLastByte(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") && bytes.size() % 2 != 0;
}

} // namespace

std::string JoinCardFileLines(std::string_view bytes) {
    return DecodeJoinedCardText(bytes);
}

CardXmlVersion DetectCardXmlVersion(std::string_view text) {
    if (text.find(R"(xml version="2.0")") != std::string_view::npos)
        return CardXmlVersion::V2;
    if (text.find(R"(xml version="1.0")") != std::string_view::npos)
        return CardXmlVersion::V1;
    return CardXmlVersion::Unknown;
}

CardFileStatus ReadCardText(CardBook& book, std::string_view joinedText) {
    const CardXmlVersion version = DetectCardXmlVersion(joinedText);
    if (const auto refused = Refusal(joinedText, version))
        return *refused;
    const std::optional<std::string> repaired = RepairCutCardText(joinedText);
    if (repaired)
        joinedText = *repaired;
    ReadVersion(book, joinedText, version);
    return repaired ? CardFileStatus::Damaged : CardFileStatus::Ok;
}

CardFileStatus ReadCardBytes(CardBook& book, std::string_view bytes) {
    const CardFileStatus status = ReadOwnedText(book, DecodeJoinedCardText(bytes));
    if (LostLastByte(bytes) && status == CardFileStatus::Ok)
        return CardFileStatus::Damaged;
    return status;
}

CardFileStatus ReadCardFile(CardBook& book, const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return CardFileStatus::CannotOpen;
    const bool lostLastByte = LostLastByte(*bytes);
    std::string text = DecodeJoinedCardText(*bytes);
    bytes.reset(); // the file's bytes go before the book grows
    const CardFileStatus status = ReadOwnedText(book, std::move(text));
    if (lostLastByte && status == CardFileStatus::Ok)
        return CardFileStatus::Damaged;
    return status;
}

} // namespace varokin::cards
