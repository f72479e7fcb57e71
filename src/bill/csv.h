#pragma once
// CSV as spreadsheets save it (RFC 4180): records, fields and rows.
//
// A record ends at a line end, which may be LF, CR LF or a lone CR (older
// spreadsheets on some desktops end lines with CR alone). A quoted field may
// hold line ends, but only when its closing quote stands where a field ends;
// otherwise the record is its first line, so that one stray quote never
// swallows the lines after it. Fields keep their text as read, blanks
// included.

#include <csv.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tav::bill {

// Cuts bytes fed in pieces into records, without their line ends. The
// file's own byte-order mark, at its very start, is no part of the first
// record. Linear in the input, however long a record is.
class RecordSplitter {
public:
    // Calls `record(std::string_view)` for every record the bytes end.
    template <typename Record> void feed(std::string_view bytes, Record&& record)
    {
        m_buffer.append(bytes);
        m_text = m_buffer;
        std::string_view next;
        while (nextRecord(next, false))
            record(next);
        consume();
    }
    // Ends the input: the last record, if it has no line end.
    template <typename Record> void finish(Record&& record)
    {
        m_text = m_buffer;
        std::string_view next;
        while (nextRecord(next, true))
            record(next);
        consume();
    }

    // A whole input held in memory, in place of feed and finish: each record
    // is a view into `text`, and nothing is copied.
    template <typename Record> void split(std::string_view text, Record&& record)
    {
        m_text = text;
        std::string_view next;
        while (nextRecord(next, true))
            record(next);
        m_text = {};
        m_start = m_scan = 0;
    }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    bool nextRecord(std::string_view& record, bool ended);
    void consume();
    // Starts the next record after the line end at `at`.
    void restartAfterLineEnd(std::size_t at);

    std::string m_buffer;
    std::string_view m_text;                        // what is being read: m_buffer, or the text given to split
    std::size_t m_start = 0;                        // where the current record begins
    std::size_t m_scan = 0;                         // how far it has been read
    std::size_t m_firstLineEnd = std::string::npos; // within quotes, of the current record
    State m_state = State::FieldStart;
    bool m_markChecked = false;
    bool m_afterCr = false; // an LF right here ends nothing: it finishes CR LF
};

// The fields of one record, through libcsv; false when the record breaks
// the rules (a quote inside an unquoted field, text after a closing quote, a
// quote not closed).
class FieldParser {
public:
    FieldParser();
    ~FieldParser();
    FieldParser(const FieldParser&) = delete;
    FieldParser& operator=(const FieldParser&) = delete;

    bool parse(std::string_view record, std::vector<std::string>& fields);

private:
    static void field(void* text, std::size_t length, void* self);
    void reset();

    csv_parser m_parser{};
    std::vector<std::string>* m_fields = nullptr;
};

// Appends one field, quoted where a reader would otherwise change it.
void appendCsvField(std::string& out, std::string_view field);
// Appends the fields with commas between them and `lineEnd` after them.
void appendCsvRow(std::string& out, const std::vector<std::string>& fields, std::string_view lineEnd = "\n");

} // namespace tav::bill
