/*
 * Keeps a bill's rows, their answers and the running totals in step while cells are edited and
 * rows come, go or move. An edit checks its arguments, weighs new texts where there are any and
 * pushes a command onto m_undo. The push runs redo() at once, and the command calls back into
 * replace, insert, remove or move, which change m_rows, tell the views and, except for move,
 * adjust m_totals. Commands hold rows with their answers, so undo and redo weigh nothing. setLines
 * and setWeighedBill bypass the commands and clear the stack, whose steps hold row numbers of the
 * earlier lines.
 */
#include "billmodel.h"

#include "controls.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QUndoCommand>

#include <algorithm>

namespace tav::ui {

namespace {

// Indexed by Column, so the order must follow the enum; a column added there without a caption
// here would leave a null pointer. The captions also name the step of a cell edit.
constexpr const char* captions[BillModel::ColumnCount] = {"種類",     "寸法",        "長さ(mm)",       "本数",
                                                          "材質",     "備考",        "単位質量(kg/m)", "1本の重量(kg)",
                                                          "重量(kg)", "単価(円/kg)", "金額(円)",       "メッセージ"};

// The pointer leads into `line` itself, so writing through it changes that line. Columns that are
// worked out give null, and setData dereferences without a test, so each column that isInput()
// lets through needs a case here.
std::string* inputText(bill::Line& line, int column)
{
    switch (column) {
    case BillModel::Kind:
        return &line.kind;
    case BillModel::Size:
        return &line.size;
    case BillModel::Length:
        return &line.length;
    case BillModel::Quantity:
        return &line.quantity;
    case BillModel::Material:
        return &line.material;
    case BillModel::Note:
        return &line.note;
    case BillModel::UnitPrice:
        return &line.unitPrice;
    default:
        return nullptr;
    }
}

// Sorted, without repeats or rows outside 0..count-1.
std::vector<int> cleaned(std::vector<int> rows, int count)
{
    std::erase_if(rows, [count](int r) { return r < 0 || r >= count; });
    // unique() drops only neighbouring repeats, so the sort has to come first: {5, 2, 2, 9} with a
    // count of 6 ends as {2, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

// Rows replaced by new versions of themselves: a cell edit or a price set
// for several lines.
class RowsCommand final : public QUndoCommand {
public:
    RowsCommand(BillModel& model, const QString& text) : QUndoCommand(text), m_model(model) {}
    // Replacing shifts no rows, so one command can hold changes to many rows and apply them in the
    // same order both ways.
    void add(int at, BillModel::Row before, BillModel::Row after)
    {
        m_changes.push_back({at, std::move(before), std::move(after)});
    }
    bool empty() const { return m_changes.empty(); }
    // QUndoStack::push() calls this, so it also makes the edit the first time, not only after an
    // undo.
    void redo() override
    {
        for (const Change& c : m_changes)
            m_model.replace(c.at, c.after);
    }
    void undo() override
    {
        for (const Change& c : m_changes)
            m_model.replace(c.at, c.before);
    }

private:
    struct Change {
        int at;
        BillModel::Row before;
        BillModel::Row after;
    };
    // The model pushes its commands onto its own m_undo, so the reference stays good as long as
    // they are there.
    BillModel& m_model;
    std::vector<Change> m_changes;
};

class InsertCommand final : public QUndoCommand {
public:
    InsertCommand(BillModel& model, const QString& text, int at, std::vector<BillModel::Row> rows)
        : QUndoCommand(text), m_model(model), m_at(at), m_rows(std::move(rows))
    {
    }
    void redo() override { m_model.insert(m_at, m_rows); }
    // The stack undoes later steps first, so the rows put in by redo() are again in one run from
    // m_at.
    void undo() override { m_model.remove(m_at, static_cast<int>(m_rows.size())); }

private:
    BillModel& m_model;
    int m_at;
    std::vector<BillModel::Row> m_rows;
};

class RemoveCommand final : public QUndoCommand {
public:
    // `rows` sorted, each with its row as it was.
    RemoveCommand(BillModel& model, std::vector<std::pair<int, BillModel::Row>> rows)
        : QUndoCommand(QStringLiteral("行の削除")), m_model(model), m_rows(std::move(rows))
    {
    }
    void redo() override
    {
        // From the bottom up, so that a removal does not shift the rows still to go: of 2 and 5,
        // row 5 goes first and 2 keeps its number.
        for (auto r = m_rows.rbegin(); r != m_rows.rend(); ++r)
            m_model.remove(r->first, 1);
    }
    void undo() override
    {
        // From the top down, because the numbers are those of the full table: once row 2 is back,
        // 5 is again the right place for the next.
        for (const auto& [at, row] : m_rows)
            m_model.insert(at, {row});
    }

private:
    BillModel& m_model;
    std::vector<std::pair<int, BillModel::Row>> m_rows;
};

class MoveCommand final : public QUndoCommand {
public:
    MoveCommand(BillModel& model, int first, int last, int by)
        : QUndoCommand(QStringLiteral("行の移動")), m_model(model), m_first(first), m_last(last), m_by(by)
    {
    }
    void redo() override { m_model.move(m_first, m_last, m_by); }
    // After the move the block stands at m_first + m_by. Rows 3..4 moved up are at 2..3, and
    // move(2, 3, 1) brings them home.
    void undo() override { m_model.move(m_first + m_by, m_last + m_by, -m_by); }

private:
    BillModel& m_model;
    int m_first;
    int m_last;
    int m_by;
};

BillModel::BillModel(QObject* parent) : QAbstractTableModel(parent) {}

int BillModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, and views ask for them with a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int BillModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool BillModel::isInput(int column)
{
    // Relies on the enum starting with the typed columns, Kind to Note; UnitPrice stands apart
    // among the computed ones.
    return column <= Note || column == UnitPrice;
}

QString BillModel::text(const Row& row, int column) const
{
    const bill::Line& line = row.file.line;
    switch (column) {
    case Kind:
        return ui::text(line.kind);
    case Size:
        return ui::text(line.size);
    case Length:
        return ui::text(line.length);
    case Quantity:
        return ui::text(line.quantity);
    case Material:
        return ui::text(line.material);
    case Note:
        return ui::text(line.note);
    case UnitMass:
        return ui::text(row.answer.unitMass);
    case PieceWeight:
        return ui::text(row.answer.pieceWeight);
    case LineWeight:
        return ui::text(row.answer.lineWeight());
    case UnitPrice:
        return ui::text(line.unitPrice);
    case Amount:
        return ui::text(row.answer.amount());
    case Message:
        return ui::text(row.answer.error);
    default:
        return {};
    }
}

QString BillModel::message(int row) const
{
    // `row` is not checked here, so it must lie in 0..rowCount()-1.
    return ui::text(m_rows[row]->answer.error);
}

QVariant BillModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = *m_rows[index.row()];
    // Covers a line the weigher refused and one kept as read with a problem, since answerOf() puts
    // both texts into answer.error.
    const bool faulty = !row.answer.error.empty();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, index.column());
    case Qt::TextAlignmentRole:
        // The range from UnitMass to Amount takes in UnitPrice, which lies between them in the
        // enum.
        if (index.column() == Length || index.column() == Quantity ||
            (index.column() >= UnitMass && index.column() <= Amount))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        if (faulty)
            return QColor(192, 0, 0);
        return {};
    case Qt::DecorationRole:
        if (faulty && index.column() == Kind)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (faulty)
            return QStringLiteral("エラー: ") + ui::text(row.answer.error);
        return {};
    default:
        return {};
    }
}

QVariant BillModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(captions[section]);
    if (orientation == Qt::Vertical)
        return section + 1;
    return {};
}

Qt::ItemFlags BillModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && isInput(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool BillModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isInput(index.column()) || index.row() >= rowCount())
        return false;
    // `old` refers to the row in the table. add() takes it by value, so the command has its own
    // copy before push() overwrites the row.
    const Row& old = *m_rows[index.row()];
    const std::string typed = value.toString().toStdString();
    bill::FileLine file = old.file;
    // Typing the same text again makes no undo step, unless the line still carries a record: then
    // even an unchanged text turns it into an ordinary line.
    if (*inputText(file.line, index.column()) == typed && !file.record)
        return true;
    *inputText(file.line, index.column()) = typed;
    // Once edited, a line kept as read is a line of its own texts.
    file.record.reset();
    file.problem.clear();
    // The undo stack takes ownership of the pushed command.
    auto* command = new RowsCommand(*this, QStringLiteral("%1の編集").arg(QString::fromUtf8(captions[index.column()])));
    command->add(index.row(), old, weighed(std::move(file)));
    m_undo.push(command);
    return true;
}

BillModel::Row BillModel::weighed(bill::FileLine file)
{
    Row row{std::move(file), {}};
    // Weighed from row.file, because `file` has already been moved from.
    row.answer = answerOf(row.file, m_weigher);
    return row;
}

bill::LineAnswer BillModel::answerOf(const bill::FileLine& file, bill::LineWeigher& weigher)
{
    bill::LineAnswer answer;
    // A line that keeps its record is not weighed but shows its problem; a blank one keeps the
    // default answer, so an empty row is no fault.
    if (file.record)
        answer.error = file.problem;
    else if (!bill::isBlank(file.line))
        answer = weigher.weigh(file.line);
    return answer;
}

void BillModel::count(bill::Totals& totals, const WeighedLine& line, bool in)
{
    // The same answer is tested on the way in and out, so a line that added nothing takes nothing
    // away. For this, a row's answer must not change between the two calls.
    if (!line.answer.weighed())
        return;
    if (in)
        totals.add(line.answer.material, line.answer.lineGrams, line.answer.yen);
    else
        totals.remove(line.answer.material, line.answer.lineGrams, line.answer.yen);
}

void BillModel::setLines(std::vector<bill::FileLine> lines)
{
    beginResetModel();
    m_rows.clear();
    m_totals = {};
    m_rows.reserve(lines.size());
    for (bill::FileLine& line : lines) {
        m_rows.push_back(std::make_unique<Row>(weighed(std::move(line))));
        count(*m_rows.back(), true);
    }
    endResetModel();
    m_undo.clear();
    emit totalsChanged();
}

BillModel::WeighedLines BillModel::setWeighedBill(WeighedBill bill)
{
    beginResetModel();
    // The swap leaves the former rows in bill.lines, so nothing is freed here and the caller
    // decides where that happens.
    m_rows.swap(bill.lines);
    m_totals = std::move(bill.totals);
    endResetModel();
    m_undo.clear();
    emit totalsChanged();
    // The move is needed: a member of a parameter is not moved by itself on return, and
    // unique_ptrs cannot be copied.
    return std::move(bill.lines);
}

std::vector<bill::FileLine> BillModel::fileLines() const
{
    std::vector<bill::FileLine> lines;
    lines.reserve(m_rows.size());
    for (const auto& row : m_rows)
        lines.push_back(row->file);
    return lines;
}

void BillModel::replace(int at, const Row& row)
{
    // Has to come before the assignment, which overwrites the answer that was counted.
    count(*m_rows[at], false);
    *m_rows[at] = row;
    count(row, true);
    // The whole row, since one typed text can change the weights, the amount and the message too.
    emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
    emit totalsChanged();
}

void BillModel::insert(int at, const std::vector<Row>& rows)
{
    // With no rows the last row given to beginInsertRows would lie before the first.
    if (rows.empty())
        return;
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    // Copies, because the command keeps its rows for a later redo.
    WeighedLines copies;
    copies.reserve(rows.size());
    for (const Row& row : rows) {
        copies.push_back(std::make_unique<Row>(row));
        count(row, true);
    }
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    endInsertRows();
    emit totalsChanged();
}

void BillModel::remove(int at, int count)
{
    beginRemoveRows({}, at, at + count - 1);
    // `this->` is needed since the parameter hides the method. The answers must leave the totals
    // before erase() destroys the rows.
    for (int i = at; i < at + count; ++i)
        this->count(*m_rows[i], false);
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
    endRemoveRows();
    emit totalsChanged();
}

void BillModel::move(int first, int last, int by)
{
    // One place up is the row above moved below the block, and down the row below moved above it.
    if (by < 0) {
        // Qt wants the destination as the row to land in front of, numbered as before the move.
        // For rows 3..4 going up, row 2 lands before row 5, and the rotate turns 2, 3, 4 into 3,
        // 4, 2.
        beginMoveRows({}, first - 1, first - 1, {}, last + 1);
        std::rotate(m_rows.begin() + first - 1, m_rows.begin() + first, m_rows.begin() + last + 1);
    } else {
        beginMoveRows({}, last + 1, last + 1, {}, first);
        std::rotate(m_rows.begin() + first, m_rows.begin() + last + 1, m_rows.begin() + last + 2);
    }
    // The sums do not depend on the order of rows, so m_totals stays and totalsChanged is not
    // sent.
    endMoveRows();
}

void BillModel::insertLines(int at, const std::vector<bill::Line>& lines)
{
    at = std::clamp(at, 0, rowCount());
    std::vector<Row> rows;
    // Without a record or problem, so that answerOf() weighs the texts as if typed.
    for (const bill::Line& line : lines)
        rows.push_back(weighed({line, {}, {}}));
    m_undo.push(new InsertCommand(*this, QStringLiteral("行の挿入"), at, std::move(rows)));
}

void BillModel::removeLines(std::vector<int> rows)
{
    rows = cleaned(std::move(rows), rowCount());
    if (rows.empty())
        return;
    std::vector<std::pair<int, Row>> removed;
    // Copied, not moved: the rows stay in the table until the command's redo() takes them out.
    for (int r : rows)
        removed.emplace_back(r, *m_rows[r]);
    m_undo.push(new RemoveCommand(*this, std::move(removed)));
}

void BillModel::duplicateLines(std::vector<int> rows)
{
    rows = cleaned(std::move(rows), rowCount());
    if (rows.empty())
        return;
    // The copies keep their answers: the same texts weigh the same.
    std::vector<Row> copies;
    for (int r : rows)
        copies.push_back(*m_rows[r]);
    // The copies go in as one block under the lowest chosen row: rows 1 and 4 give copies at 5 and
    // 6.
    m_undo.push(new InsertCommand(*this, QStringLiteral("行の複製"), rows.back() + 1, std::move(copies)));
}

bool BillModel::moveLines(int first, int last, int by)
{
    if (first < 0 || last < first || last >= rowCount() || (by != -1 && by != 1))
        return false;
    // Refused before anything is pushed, so a block at the edge leaves no empty undo step.
    if ((by < 0 && first == 0) || (by > 0 && last == rowCount() - 1))
        return false;
    m_undo.push(new MoveCommand(*this, first, last, by));
    return true;
}

void BillModel::setUnitPrice(std::vector<int> rows, const QString& price)
{
    rows = cleaned(std::move(rows), rowCount());
    auto command = std::make_unique<RowsCommand>(*this, QStringLiteral("単価の設定"));
    const std::string text = price.toStdString();
    for (int r : rows) {
        const Row& old = *m_rows[r];
        // Rows that already have this price are left out, and if none remains no step is pushed.
        if (old.file.line.unitPrice == text && !old.file.record)
            continue;
        bill::FileLine file = old.file;
        file.line.unitPrice = text;
        file.record.reset();
        file.problem.clear();
        command->add(r, old, weighed(std::move(file)));
    }
    if (!command->empty())
        m_undo.push(command.release());
}

void BillModel::insertFileLines(int at, std::vector<bill::FileLine> lines, const QString& text)
{
    if (lines.empty())
        return;
    at = std::clamp(at, 0, rowCount());
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (bill::FileLine& line : lines)
        rows.push_back(weighed(std::move(line)));
    m_undo.push(new InsertCommand(*this, text, at, std::move(rows)));
}

} // namespace tav::ui
