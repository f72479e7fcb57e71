#pragma once
// Sorting a bill by one of its columns: the order of the lines as a list of
// rows, which the model applies as one undo step, so that the file, the
// totals and undo see the lines as the table shows them. Numbers sort as
// numbers, texts with the numbers in them as numbers ("L 9x" before
// "L 10x"), blanks last in either direction; equal lines keep their order.

#include "billmodel.h"

#include <vector>

namespace tav::ui {

// The rows of `model` in their sorted order: row i of the result is the
// line that goes to place i.
std::vector<int> sortedOrder(const BillModel& model, int column, Qt::SortOrder order);

// Negative, zero or positive as `a` goes before, with or after `b` in a
// text column: runs of digits compared by their value.
int compareNaturally(const QString& a, const QString& b);

// Sorts the whole bill as one undo step; false when the order stays as it is.
bool sortBill(BillModel& model, int column, Qt::SortOrder order);

} // namespace tav::ui
