// CSV records (RFC 4180: "," separated, double quotes, "" inside quotes, line breaks inside
// quoted cells; CR LF, LF or CR between records) read from text handed over piece by piece, so
// that a large file is never held as one decoded text nor as a table of all its cells.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

class CsvRecordReader {
public:
    // Receives each record's cells; they are valid only during the call.
    using RecordSink = std::function<void(std::span<const std::string>)>;

    explicit CsvRecordReader(RecordSink sink);

    // The next piece of the text. The separator is "," unless the first line holds no "," but
    // a tab; until the first line has ended, pieces are only kept.
    void Feed(std::string_view piece);
    // The end of the text: a last record without a line end is handed over.
    void Finish();
    // After Finish: the text ended inside a quoted cell, which took in every row after its
    // opening quote.
    bool EndedInsideQuotes() const { return m_endedInsideQuotes; }

private:
    void Parse(std::string_view piece);
    void EndCell();
    void EndRecord();
    std::string& Cell() { return m_cells[m_count]; }

    RecordSink m_sink;
    std::string m_firstLine; // the text seen before the separator is known
    bool m_separatorKnown = false;
    char m_separator = ',';
    std::vector<std::string> m_cells{1}; // the current record's cells (reused)
    std::size_t m_count = 0;             // cells of the current record before Cell()
    bool m_quoted = false;
    bool m_quoteSeen = false; // a '"' inside quotes, waiting for the next character
    bool m_crSeen = false;    // a CR ended a record; an LF right after belongs to it
    bool m_any = false;       // something (a cell or a separator) belongs to the current record
    bool m_endedInsideQuotes = false;
};

} // namespace varokin::cards
