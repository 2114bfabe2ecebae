#include "cards/card_xml_writer.h"

#include "cards/gb18030_codec.h"
#include "cards/xml_escape.h"
#include "platform/atomic_file.h"

#include <string_view>

namespace varokin::cards {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void AppendElement(std::string& out, std::string_view tag, std::string_view value) {
    out += '<';
    out += tag;
    out += '>';
    if (value.find_first_of("<>&") == std::string_view::npos)
        out += value;
    else
        out += EscapeCardValue(value);
    out += "</";
    out += tag;
    out += '>';
}

void AppendCardLine(std::string& out, const CardRecord& card) {
    out += "<CardInfo>";
    for (CardField field : kAllCardFields) {
        const std::string* text = TextField(card, field);
        AppendElement(out, FieldTag(field),
                      text ? std::string_view(*text) : std::string_view(card.Sex == 0 ? "0" : "1"));
    }
    out += "</CardInfo>";
    out += kCrLf;
}

} // namespace

std::string ComposeCardXml(const CardBook& book) {
    std::string out;
    // About 300 bytes of markup per card plus its values; one reservation avoids regrowth.
    out.reserve(128 + book.GroupCount() * 96 + book.TotalCards() * 512);
    out += R"(<?xml version="2.0" encoding="gb2312" ?>)";
    out += kCrLf;
    out += "<CardGroups>";
    out += kCrLf;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        const CardGroup& group = book.Group(g);
        out += "<CardGroup>";
        out += kCrLf;
        AppendElement(out, "GroupName", group.Name);
        out += kCrLf;
        out += "<GroupMember>";
        out += kCrLf;
        for (const auto& card : group.Cards)
            AppendCardLine(out, *card);
        out += "</GroupMember>";
        out += kCrLf;
        out += "</CardGroup>";
        out += kCrLf;
    }
    out += "</CardGroups>";
    return out;
}

std::string EncodeCardFile(const CardBook& book) {
    return Utf8ToGb18030(ComposeCardXml(book), '#');
}

CardFileStatus WriteCardFile(const CardBook& book, const std::filesystem::path& path) {
    if (path.empty())
        return CardFileStatus::CannotWrite;
    if (WriteFileAtomically(path, EncodeCardFile(book)) != WriteStatus::Ok)
        return CardFileStatus::CannotWrite;
    return CardFileStatus::Ok;
}

} // namespace varokin::cards
