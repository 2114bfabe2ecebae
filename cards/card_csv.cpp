#include "cards/card_csv.h"

#include "cards/card_text_decoder.h"
#include "cards/csv_records.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>

namespace varokin::cards {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using text::Trim;

bool IsBlank(std::span<const std::string> record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& cell) { return Trim(cell).empty(); });
}

// The field a header cell names, trying the simplified and traditional captions and the tags.
std::optional<CardField> FieldOfHeader(std::string_view cell) {
    cell = Trim(cell);
    for (CardField field : kAllCardFields) {
        if (cell == FieldCaption(field) || Lower(cell) == Lower(FieldTag(field)))
            return field;
    }
    if (cell.empty())
        return std::nullopt;
    // Mapped once: the script converter is far slower than a comparison.
    static const std::vector<std::string> traditional = [] {
        std::vector<std::string> captions;
        for (CardField field : kAllCardFields)
            captions.push_back(ToUiScript(FieldCaption(field), UiScript::Traditional));
        return captions;
    }();
    for (CardField field : kAllCardFields) {
        if (cell == traditional[static_cast<size_t>(field)])
            return field;
    }
    return std::nullopt;
}

std::int32_t SexOfCell(std::string_view cell) {
    const std::string word = Lower(Trim(cell));
    return word == "女" || word == "f" || word == "female" ? 1 : 0;
}

bool NeedsQuotes(std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") != std::string_view::npos)
        return true;
    return !cell.empty() && (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '\t' ||
                             cell.back() == '\t');
}

void AppendCell(std::string& out, std::string_view cell) {
    if (!NeedsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The cards of a CSV text handed over piece by piece: a leading byte-order mark is skipped, the
// first non-blank record is the header, every later non-blank record a card, built as soon as
// its record ends.
class CardCsvReader {
public:
    CardCsvReader() : m_records([this](std::span<const std::string> record) { Take(record); }) {}

    void Feed(std::string_view piece) {
        while (!m_markChecked && !piece.empty()) {
            const size_t take = std::min(kMark.size() - m_head.size(), piece.size());
            m_head.append(piece.substr(0, take));
            piece.remove_prefix(take);
            if (m_head.size() == kMark.size())
                PassHead();
        }
        if (!piece.empty())
            m_records.Feed(piece);
    }

    // The cards, or nullopt when the text has no header row naming a card field.
    std::optional<CardList> Finish() {
        if (!m_markChecked)
            PassHead();
        m_records.Finish();
        if (!m_known)
            return std::nullopt;
        return std::move(m_cards);
    }
    // After Finish: a quote was left open, so the rows after it are one cell of the last card.
    bool Damaged() const { return m_records.EndedInsideQuotes(); }

private:
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";

    void PassHead() {
        m_markChecked = true;
        if (m_head != kMark)
            m_records.Feed(m_head);
        m_head = std::string();
    }

    void Take(std::span<const std::string> record) {
        if (IsBlank(record))
            return;
        if (!m_headerSeen) {
            m_headerSeen = true;
            for (const std::string& cell : record) {
                m_columns.push_back(FieldOfHeader(cell));
                m_known = m_known || m_columns.back().has_value();
            }
            return;
        }
        if (!m_known)
            return;
        auto card = std::make_unique<CardRecord>();
        for (size_t i = 0; i < record.size() && i < m_columns.size(); ++i) {
            if (!m_columns[i])
                continue;
            if (*m_columns[i] == CardField::Sex)
                card->Sex = SexOfCell(record[i]);
            else
                *TextField(*card, *m_columns[i]) = record[i]; // a copy of its own size
        }
        NameAfterCompany(*card);
        m_cards.push_back(std::move(card));
    }

    CsvRecordReader m_records;
    std::string m_head; // the first bytes, until it is known whether they are the mark
    bool m_markChecked = false;
    bool m_headerSeen = false;
    bool m_known = false; // the header names a card field
    std::vector<std::optional<CardField>> m_columns;
    CardList m_cards;
};

} // namespace

const std::vector<CardField>& CardListColumns() {
    static const std::vector<CardField> columns = {
        CardField::Name,   CardField::Sex,     CardField::Company, CardField::Dept,
        CardField::Job,    CardField::Mobile,  CardField::Tel,     CardField::Fax,
        CardField::Email,  CardField::Adress,  CardField::Post,    CardField::Net,
        CardField::QQ,     CardField::MSN,     CardField::Native,  CardField::Birthday,
        CardField::Famtel, CardField::Describe};
    return columns;
}

std::vector<std::vector<std::string>> ParseCsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    CsvRecordReader reader([&records](std::span<const std::string> record) {
        records.emplace_back(record.begin(), record.end());
    });
    reader.Feed(text);
    reader.Finish();
    return records;
}

std::optional<std::vector<CardRecord>> ParseCardCsv(std::string_view text) {
    CardCsvReader reader;
    reader.Feed(text);
    auto cards = reader.Finish();
    if (!cards)
        return std::nullopt;
    std::vector<CardRecord> out;
    out.reserve(cards->size());
    for (auto& card : *cards)
        out.push_back(std::move(*card));
    return out;
}

std::string ComposeCardCsv(const std::vector<const CardRecord*>& cards, UiScript script) {
    std::string out = "\xEF\xBB\xBF";
    out.reserve(cards.size() * 256 + 128);
    const auto& columns = CardListColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendCell(out, ToUiScript(FieldCaption(columns[i]), script));
    }
    out += "\r\n";
    const std::string male = ToUiScript(SexWord(0), script);
    const std::string female = ToUiScript(SexWord(1), script);
    for (const CardRecord* card : cards) {
        if (!card)
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += ',';
            const std::string* text = TextField(*card, columns[i]);
            AppendCell(out, text ? *text : (card->Sex == 0 ? male : female));
        }
        out += "\r\n";
    }
    return out;
}

ImportOutcome ImportCsvFile(CardBook& book, const std::filesystem::path& path,
                            std::string_view groupName) {
    ImportOutcome outcome;
    // Read a piece at a time: the cards take several times the file's size already.
    CardCsvReader reader;
    if (!DecodeForeignFileInPieces(path, kCardFileLimit,
                                   [&reader](std::string_view piece) { reader.Feed(piece); })) {
        outcome.status = CardFileStatus::CannotOpen;
        return outcome;
    }
    auto cards = reader.Finish();
    if (!cards || cards->empty()) {
        outcome.status = CardFileStatus::NotRecognised;
        return outcome;
    }
    outcome.cards = cards->size();
    ImportCards(book, std::move(*cards), groupName);
    // What was read stays, but the operator must hear that the rows after the quote are lost.
    if (reader.Damaged())
        outcome.status = CardFileStatus::Damaged;
    return outcome;
}

CardFileStatus ExportCsvFile(const CardBook& book, const std::filesystem::path& path) {
    if (path.empty() ||
        WriteFileAtomically(path, ComposeCardCsv(AllCards(book), book.Script())) != WriteStatus::Ok)
        return CardFileStatus::CannotWrite;
    return CardFileStatus::Ok;
}

} // namespace varokin::cards
