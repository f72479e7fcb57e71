#pragma once
// A bill as a file holds it, for a window that edits it: the records read
// into lines with the batch's own rules, and the lines written back. A
// record that does not fit the columns stays as it was read, with what is
// wrong with it, so that opening and saving a file never loses a byte of a
// line; a blank record stays a blank line.

#include "csv.h"
#include "line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::bill {

struct FileLine {
    Line line;
    // The record as read, while its fields do not fit the columns.
    std::optional<std::string> record;
    std::string problem; // why the record does not fit; empty otherwise
};

// One record of a bill as it reads into a line, by the rules that the
// batch and the bill window share.
struct RecordLine {
    enum class Kind { Blank, Header, Line };
    Kind kind = Kind::Line;
    bool priced = false;      // of a header: whether it names unit_price
    Line line;                // the fields that fit the columns
    std::string_view problem; // why the record does not fit; empty when it does
};

class RecordReader {
public:
    // `first`: the bill's first record, which may be its header; `priced`:
    // whether the bill's lines have a price column.
    RecordLine read(std::string_view record, bool first, bool priced);

private:
    FieldParser m_parser;
    std::vector<std::string> m_fields;
};

// Whether a record is a bill's header, and if it is, whether it names a price.
std::optional<bool> headerOf(std::string_view record);

// Every record of UTF-8 text (its byte-order mark, if any, already gone)
// but a header, in order. A part of a bill has no header of its own: with
// `priced` given, every record is a line, read with or without a price.
std::vector<FileLine> readBillText(std::string_view text, std::optional<bool> priced = std::nullopt);

// The header with unit_price and every line, each ending with `lineEnd`. A
// blank line is an empty record; a record kept as read is written as read.
std::string billText(const std::vector<FileLine>& lines, std::string_view lineEnd = "\r\n");

// True when every text of the line is blank: no item, and no fault.
bool isBlank(const Line& line);

} // namespace tav::bill
