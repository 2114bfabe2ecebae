/*
 * Splits CSV text into records as its pieces arrive. Feed holds text back until the first line end
 * to choose the separator. Parse then runs a character state machine over quotes, separators and
 * line ends, fills a reused vector of cells and hands each record to the sink. State carries over
 * between pieces, so a "" pair or a CR LF split across Feed calls still reads as one. Finish
 * parses a text with no line end and emits a last record that has no line end.
 */
#include "cards/csv_records.h"

namespace varokin::cards {
namespace {

// "a\tb,c" keeps ','; only a tab line with no comma selects '\t'.
char SeparatorOf(std::string_view firstLine) {
    const bool tabs = firstLine.find(',') == std::string_view::npos &&
                      firstLine.find('\t') != std::string_view::npos;
    return tabs ? '\t' : ',';
}

} // namespace

CsvRecordReader::CsvRecordReader(RecordSink sink) : m_sink(std::move(sink)) {}

void CsvRecordReader::Feed(std::string_view piece) {
    if (m_separatorKnown) {
        Parse(piece);
        return;
    }
    const std::size_t end = piece.find_first_of("\r\n");
    m_firstLine.append(piece.substr(0, end));
    if (end == std::string_view::npos)
        return;
    m_separator = SeparatorOf(m_firstLine);
    m_separatorKnown = true;
    const std::string firstLine = std::move(m_firstLine);
    m_firstLine = std::string();
    // The kept first line followed by piece.substr(end) gives the exact text. The rest starts with
    // the line end, which ends the first record.
    Parse(firstLine);
    Parse(piece.substr(end));
}

void CsvRecordReader::Finish() {
    if (!m_separatorKnown) { // the whole text is one line
        const std::string text = std::move(m_firstLine);
        m_firstLine = std::string();
        m_separator = SeparatorOf(text);
        m_separatorKnown = true;
        Parse(text);
    }
    // For "\"ab" this is true; for "\"ab\"" the closing quote is still pending as m_quoteSeen, so
    // it is false.
    m_endedInsideQuotes = m_quoted && !m_quoteSeen;
    m_quoteSeen = false; // a quote at the very end closes the cell
    m_quoted = false;
    // A text ending in a line end leaves nothing pending and adds no empty record.
    if (m_any || !Cell().empty())
        EndRecord();
}

void CsvRecordReader::Parse(std::string_view piece) {
    for (const char c : piece) {
        if (m_crSeen) {
            m_crSeen = false;
            if (c == '\n')
                continue;
        }
        // "" inside quotes is a literal quote; any other character ends the quoted part and is
        // then handled as unquoted below.
        if (m_quoteSeen) {
            m_quoteSeen = false;
            if (c == '"') {
                Cell() += '"';
                continue;
            }
            m_quoted = false;
        }
        if (m_quoted) {
            if (c == '"')
                m_quoteSeen = true;
            else
                Cell() += c;
            continue;
        }
        if (c == '"') {
            m_quoted = true;
            m_any = true;
        } else if (c == m_separator) {
            EndCell();
            m_any = true;
        } else if (c == '\r' || c == '\n') {
            EndRecord();
            m_crSeen = c == '\r';
        } else {
            Cell() += c;
            m_any = true;
        }
    }
}

void CsvRecordReader::EndCell() {
    // The vector grows only beyond the widest record so far; otherwise the slot is cleared and
    // reused.
    ++m_count;
    if (m_count == m_cells.size())
        m_cells.emplace_back();
    else
        m_cells[m_count].clear();
}

void CsvRecordReader::EndRecord() {
    m_sink(std::span<const std::string>(m_cells.data(), m_count + 1));
    m_count = 0;
    m_cells[0].clear();
    m_any = false;
}

} // namespace varokin::cards
