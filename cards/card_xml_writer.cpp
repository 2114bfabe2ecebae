/*
 * Writes a card book as a version 2.0 card file. BuildCardXml reserves one output string,
 * CardXmlBuilder::Book appends the declaration, the root and each group with its cards, and Take
 * hands the string over. Every value passes through Value, which escapes it only when needed, and
 * then Converted, which appends it as it is or in the legacy code page. ComposeCardXml and
 * EncodeCardFile differ only in that legacy flag, and WriteCardFile writes the encoded form
 * atomically.
 */
#include "cards/card_xml_writer.h"

#include "cards/xml_escape.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <array>
#include <string>
#include <string_view>

namespace varokin::cards {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Builds the version 2.0 text piece by piece. The markup is ASCII and identical in every
// encoding; only values are converted, so the GB18030 form is made in one pass without an
// intermediate UTF-8 copy of a multi-megabyte store.
class CardXmlBuilder {
public:
    // legacy switches the values to code-page conversion; lineBreaks is handed to the escape
    // functions; reserve only sets capacity.
    CardXmlBuilder(bool legacy, LineBreaks lineBreaks, std::size_t reserve)
        : m_legacy(legacy), m_lineBreaks(lineBreaks) {
        m_out.reserve(reserve);
    }

    void Book(const CardBook& book) {
        m_out += R"(<?xml version="2.0" encoding="gb2312" ?>)";
        m_out += kCrLf;
        m_out += "<CardGroups>";
        m_out += kCrLf;
        for (std::size_t g = 0; g < book.GroupCount(); ++g) {
            const CardGroup& group = book.Group(g);
            m_out += "<CardGroup>";
            m_out += kCrLf;
            // Element writes no line end of its own, so the CRLF after GroupName is added here.
            Element("GroupName", group.Name);
            m_out += kCrLf;
            m_out += "<GroupMember>";
            m_out += kCrLf;
            for (const auto& card : group.Cards)
                CardLine(*card);
            m_out += "</GroupMember>";
            m_out += kCrLf;
            m_out += "</CardGroup>";
            m_out += kCrLf;
        }
        m_out += "</CardGroups>";
    }

    // Moves the text out and leaves m_out moved-from, so call it once, after Book.
    std::string Take() { return std::move(m_out); }

private:
    // All fields of a card go on one line, with a CRLF only after the closing tag. Sex has no text
    // field, so it is written as "0" for 0 and "1" for anything else; Sex 2, for example, becomes
    // "1".
    void CardLine(const CardRecord& card) {
        m_out += "<CardInfo>";
        for (CardField field : kAllCardFields) {
            const std::string* text = TextField(card, field);
            Element(FieldTag(field),
                    text ? std::string_view(*text) : std::string_view(card.Sex == 0 ? "0" : "1"));
        }
        m_out += "</CardInfo>";
        m_out += kCrLf;
    }

    // Tags are ASCII and appended without conversion; only the value goes through Value.
    void Element(std::string_view tag, std::string_view value) {
        m_out += '<';
        m_out += tag;
        m_out += '>';
        Value(value);
        m_out += "</";
        m_out += tag;
        m_out += '>';
    }

    void Value(std::string_view value) {
        // Most values need no escaping and are converted straight from the caller's view, with no
        // escaped copy.
        if (NeedsCardEscape(value, m_lineBreaks))
            Converted(EscapeCardValue(value, m_lineBreaks));
        else
            Converted(value);
    }

    // With legacy set, characters the code page cannot hold become '#'.
    void Converted(std::string_view value) {
        if (m_legacy)
            codepage::AppendUtf8AsLegacy(m_out, value, '#');
        else
            m_out += value;
    }

    bool m_legacy;
    LineBreaks m_lineBreaks;
    std::string m_out;
};

// The store writes line breaks as references, so a reread restores them; exchange files keep them
// as typed.
LineBreaks LineBreaksOf(CardXmlUse use) {
    return use == CardXmlUse::Store ? LineBreaks::AsReferences : LineBreaks::AsTyped;
}

std::string BuildCardXml(const CardBook& book, bool legacy, CardXmlUse use) {
    // About 300 bytes of markup per card plus its values; one reservation avoids regrowth.
    CardXmlBuilder builder(legacy, LineBreaksOf(use),
                           128 + book.GroupCount() * 96 + book.TotalCards() * 512);
    builder.Book(book);
    return builder.Take();
}

} // namespace

std::string ComposeCardXml(const CardBook& book, CardXmlUse use) {
    return BuildCardXml(book, false, use);
}

std::string EncodeCardFile(const CardBook& book, CardXmlUse use) {
    return BuildCardXml(book, true, use);
}

CardFileStatus WriteCardFile(const CardBook& book, const std::filesystem::path& path,
                             CardXmlUse use) {
    if (path.empty())
        return CardFileStatus::CannotWrite;
    if (WriteFileAtomically(path, EncodeCardFile(book, use)) != WriteStatus::Ok)
        return CardFileStatus::CannotWrite;
    return CardFileStatus::Ok;
}

} // namespace varokin::cards
