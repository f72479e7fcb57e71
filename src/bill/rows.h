#pragma once
// The rows a weighed bill is written as, CSV or one JSON object a line: each
// line's columns as read with unit_mass, piece_weight, line_weight (and
// amount, in a priced bill) and error after them, then a total per material
// and the overall total.

#include "line.h"
#include "totals.h"

#include <string>
#include <string_view>
#include <vector>

namespace tav::bill {

enum class Format { Csv, Json };

// The columns of a bill: the six of every bill, and unit_price after them
// when its header names it.
struct Layout {
    bool priced = false;

    std::size_t inputColumns() const { return lineColumns.size() + (priced ? 1 : 0); }
    // Every column of an output row, in order.
    std::vector<std::string_view> outputColumns() const;
};

void appendHeader(std::string& out, Format format, Layout layout);
// Line `number` (from 1) of the bill with its answer.
void appendLine(std::string& out, Format format, Layout layout, std::size_t number, const Line& line,
                const LineAnswer& answer);
// A blank line: no item, and no fault.
void appendBlank(std::string& out, Format format, Layout layout, std::size_t number);
void appendTotals(std::string& out, Format format, Layout layout, const Totals& totals);

} // namespace tav::bill
