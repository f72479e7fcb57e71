#pragma once
// The rows a weighed bill is written as, CSV or one JSON object a line: each
// line's columns as read with unit_mass, piece_weight, line_weight and
// error after them, then a total per material and the overall total.

#include "line.h"
#include "totals.h"

#include <array>
#include <string>
#include <string_view>

namespace tav::bill {

enum class Format { Csv, Json };

inline constexpr std::array<std::string_view, 4> answerColumns{"unit_mass", "piece_weight", "line_weight", "error"};

void appendHeader(std::string& out, Format format);
// Line `number` (from 1) of the bill with its answer.
void appendLine(std::string& out, Format format, std::size_t number, const Line& line, const LineAnswer& answer);
// A blank line: no item, and no fault.
void appendBlank(std::string& out, Format format, std::size_t number);
void appendTotals(std::string& out, Format format, const Totals& totals);

} // namespace tav::bill
