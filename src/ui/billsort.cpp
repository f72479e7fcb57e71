/*
 * Sorts a bill by one column and applies the result as one undoable step. sortBill makes a key for
 * each row from its displayed text, sorts row numbers rather than lines, and hands the list to
 * reorderLines. That refuses a list that is no permutation or moves nothing, and otherwise pushes
 * a ReorderCommand, whose redo and undo both go through BillModel::reorder, which moves the lines
 * and tells the views.
 */
#include "billsort.h"

#include "bill/text.h"
#include "core/numbers.h"

#include <QUndoCommand>

#include <algorithm>
#include <numeric>
#include <optional>

namespace tav::ui {

namespace {

bool isNumberColumn(int column)
{
    switch (column) {
    case BillModel::Length:
    case BillModel::Quantity:
    case BillModel::UnitMass:
    case BillModel::PieceWeight:
    case BillModel::LineWeight:
    case BillModel::UnitPrice:
    case BillModel::Amount:
        return true;
    default:
        return false;
    }
}

// What a cell sorts by: blank, a number, or a text.
struct Key {
    bool blank = false;
    std::optional<double> number;
    QString text;
};

// The key is made from the text on display, so the order agrees with what the table shows. A cell
// of a number column that does not read as a number keeps an empty `number` and is compared as
// text.
Key keyOf(const BillModel& model, int row, int column)
{
    Key key;
    key.text = model.index(row, column).data(Qt::DisplayRole).toString().trimmed();
    key.blank = key.text.isEmpty();
    // The bill's own numbers are written as the batch reads them.
    if (!key.blank && isNumberColumn(column))
        key.number = readNumber<double>(key.text.toStdString(), {".", ","});
    return key;
}

// Numbers before texts that are not numbers; blanks are placed by the caller.
int compareKeys(const Key& a, const Key& b)
{
    if (a.number && b.number)
        return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
    if (a.number != b.number)
        return a.number ? -1 : 1;
    return compareNaturally(a.text, b.text);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

int compareNaturally(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // Leading zeros say nothing of the value; then the longer run is the larger.
            qsizetype startA = i;
            qsizetype startB = j;
            // The last digit is kept even when it is a zero, so "000" still compares as "0".
            while (startA + 1 < endA && a[startA] == u'0')
                ++startA;
            while (startB + 1 < endB && b[startB] == u'0')
                ++startB;
            // With the zeros skipped, "9" against "10" is one digit against two, so 9 goes first.
            // Nothing is converted to a number, so a long run of digits cannot overflow.
            if (endA - startA != endB - startB)
                return endA - startA < endB - startB ? -1 : 1;
            const int digits =
                QStringView(a).sliced(startA, endA - startA).compare(QStringView(b).sliced(startB, endB - startB));
            if (digits != 0)
                return digits;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // Everything up to here was equal, so the text that has ended goes first: "L 9" before "L 9x".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::vector<int> sortedOrder(const BillModel& model, int column, Qt::SortOrder order)
{
    const int rows = model.rowCount();
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys.push_back(keyOf(model, r, column));
    std::vector<int> sorted(static_cast<std::size_t>(rows));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int x, int y) {
        const Key& a = keys[static_cast<std::size_t>(x)];
        const Key& b = keys[static_cast<std::size_t>(y)];
        // Blanks are settled before the direction is looked at, which keeps them last when
        // descending too. Two blanks give false both ways, as a strict ordering must.
        if (a.blank || b.blank)
            return !a.blank && b.blank;
        const int c = compareKeys(a, b);
        // Descending asks for c > 0 instead of reversing the result, so equal lines keep their
        // order.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return sorted;
}

bool sortBill(BillModel& model, int column, Qt::SortOrder order)
{
    if (column < 0 || column >= BillModel::ColumnCount)
        return false;
    return model.reorderLines(sortedOrder(model, column, order), QStringLiteral("並べ替え"));
}

// The lines put in a new order, and back.
class ReorderCommand final : public QUndoCommand {
public:
    ReorderCommand(BillModel& model, const QString& text, std::vector<int> order)
        : QUndoCommand(text), m_model(model), m_order(std::move(order)), m_back(m_order.size())
    {
        // For the order {2, 0, 1} m_back becomes {1, 2, 0}: lines A B C turn into C A B, and
        // m_back turns them into A B C again.
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_back[static_cast<std::size_t>(m_order[i])] = static_cast<int>(i);
    }
    void redo() override { m_model.reorder(m_order); }
    void undo() override { m_model.reorder(m_back); }

private:
    BillModel& m_model;
    std::vector<int> m_order;
    std::vector<int> m_back;
};

bool BillModel::reorderLines(const std::vector<int>& order, const QString& text)
{
    // Only a permutation of every row is an order.
    if (order.size() != m_rows.size())
        return false;
    std::vector<bool> seen(order.size());
    bool moves = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int r = order[i];
        if (r < 0 || r >= rowCount() || seen[static_cast<std::size_t>(r)])
            return false;
        seen[static_cast<std::size_t>(r)] = true;
        moves = moves || r != static_cast<int>(i);
    }
    if (!moves)
        return false;
    // push() runs redo() at once, so the lines have moved when this returns; the stack owns the
    // command.
    m_undo.push(new ReorderCommand(*this, text, order));
    return true;
}

void BillModel::reorder(const std::vector<int>& order)
{
    // Views must hear of the change before m_rows is touched, and layoutChanged may follow only
    // when the persistent indexes point at the new places.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> placeOf(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        placeOf[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    WeighedLines rows;
    rows.reserve(m_rows.size());
    // Each line is moved out of m_rows, which works because reorderLines lets no row through
    // twice.
    for (const int r : order)
        rows.push_back(std::move(m_rows[static_cast<std::size_t>(r)]));
    m_rows = std::move(rows);
    // The selection and the current cell follow their lines.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after << index(placeOf[static_cast<std::size_t>(old.row())], old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace tav::ui
