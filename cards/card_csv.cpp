#include "cards/card_csv.h"

#include "platform/atomic_file.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>

namespace varokin::cards {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using text::Trim;

char DetectSeparator(std::string_view text) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view first = text.substr(0, end);
    if (first.find(',') == std::string_view::npos && first.find('\t') != std::string_view::npos)
        return '\t';
    return ',';
}

bool IsBlank(const std::vector<std::string>& record) {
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
    const char separator = DetectSeparator(text);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false;
    bool any = false; // something (a cell or a separator) belongs to the current record
    const auto endRecord = [&] {
        record.push_back(std::move(cell));
        cell.clear();
        records.push_back(std::move(record));
        record.clear();
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            record.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
        } else {
            cell += c;
            any = true;
        }
    }
    if (any || !cell.empty())
        endRecord();
    return records;
}

std::optional<std::vector<CardRecord>> ParseCardCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const auto records = ParseCsvRecords(text);
    size_t row = 0;
    while (row < records.size() && IsBlank(records[row]))
        ++row;
    if (row == records.size())
        return std::nullopt;
    std::vector<std::optional<CardField>> columns;
    bool known = false;
    for (const std::string& cell : records[row]) {
        columns.push_back(FieldOfHeader(cell));
        known = known || columns.back().has_value();
    }
    if (!known)
        return std::nullopt;
    std::vector<CardRecord> cards;
    for (++row; row < records.size(); ++row) {
        const auto& record = records[row];
        if (IsBlank(record))
            continue;
        CardRecord card;
        for (size_t i = 0; i < record.size() && i < columns.size(); ++i) {
            if (!columns[i])
                continue;
            if (*columns[i] == CardField::Sex)
                card.Sex = SexOfCell(record[i]);
            else
                *TextField(card, *columns[i]) = record[i];
        }
        cards.push_back(std::move(card));
    }
    return cards;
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
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        outcome.status = CardFileStatus::CannotOpen;
        return outcome;
    }
    auto cards = ParseCardCsv(DecodeForeignText(*bytes));
    if (!cards || cards->empty()) {
        outcome.status = CardFileStatus::NotRecognised;
        return outcome;
    }
    outcome.cards = cards->size();
    ImportCards(book, std::move(*cards), groupName);
    return outcome;
}

CardFileStatus ExportCsvFile(const CardBook& book, const std::filesystem::path& path) {
    if (path.empty() ||
        WriteFileAtomically(path, ComposeCardCsv(AllCards(book), book.Script())) != WriteStatus::Ok)
        return CardFileStatus::CannotWrite;
    return CardFileStatus::Ok;
}

} // namespace varokin::cards
