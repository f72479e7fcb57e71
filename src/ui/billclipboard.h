#pragma once
// Rows of a bill to and from a spreadsheet, as the clipboard carries them:
// tab-separated cells, one row a line, a cell holding a tab, a line end or
// a quote in quotes with its quotes doubled. Copied rows start with the
// table's captions; pasted rows are read by their header when a cell of the
// first row names the kind column (種類 or kind), in whatever order the
// columns come, otherwise in the file's column order (kind, size, length,
// quantity, material, note, unit_price).

#include "bill/billfile.h"
#include "billmodel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tav::ui {

// The rows' every column under a header row of the captions.
QString rowsAsTabText(const BillModel& model, const std::vector<int>& rows);

// The cells of tab-separated text, row by row; a line end after the last
// row ends it and starts none.
std::vector<QStringList> tabRows(const QString& text);
// One cell, quoted where a spreadsheet would otherwise split it.
QString tabCell(const QString& cell);

// The lines a spreadsheet's rows describe, their header row left out. A row
// with more cells than the bill has columns is kept whole as a marked line.
std::vector<bill::FileLine> linesFromTabText(const QString& text);

} // namespace tav::ui
