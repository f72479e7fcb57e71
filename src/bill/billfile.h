#pragma once
// A bill as a file holds it, for a window that edits it: the records read
// into lines with the batch's own rules, and the lines written back. A
// record that does not fit the columns stays as it was read, with what is
// wrong with it, so that opening and saving a file never loses a byte of a
// line; a blank record stays a blank line.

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
