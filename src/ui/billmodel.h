#pragma once
// The lines of a bill as a table: the texts the user types, the answer of
// each line and the totals. An edit of a line weighs that line alone and
// moves its old answer out of the totals and its new one in; every change
// is a step of the model's undo stack. Opening a bill or starting a new
// one replaces the lines and forgets the steps.

#include "bill/billfile.h"
#include "bill/line.h"
#include "bill/totals.h"

#include <QAbstractTableModel>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace tav::ui {

class BillModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Kind,
        Size,
        Length,
        Quantity,
        Material,
        Note,
        UnitMass,
        PieceWeight,
        LineWeight,
        UnitPrice,
        Amount,
        Message,
        ColumnCount
    };

    explicit BillModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an input cell, as one undo step.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Replaces every line, weighed afresh, and forgets the undo steps.
    void setLines(std::vector<bill::FileLine> lines);
    // The lines as a file holds them.
    std::vector<bill::FileLine> fileLines() const;

    const bill::Line& line(int row) const { return m_rows[row]->file.line; }
    const bill::LineAnswer& answer(int row) const { return m_rows[row]->answer; }
    // What is wrong with a line, empty once it is weighed or blank.
    QString message(int row) const;
    const bill::Totals& totals() const { return m_totals; }

    // Each an undo step. `rows` need not be sorted; rows out of range are ignored.
    void insertLines(int at, const std::vector<bill::Line>& lines);
    void removeLines(std::vector<int> rows);
    void duplicateLines(std::vector<int> rows);
    // Moves the rows first..last one place up (-1) or down (+1); false at the edge.
    bool moveLines(int first, int last, int by);
    void setUnitPrice(std::vector<int> rows, const QString& price);
    // Puts row order[i] in place i, as one undo step named `text`; false
    // when `order` is no permutation of every row or moves nothing.
    bool reorderLines(const std::vector<int>& order, const QString& text);
    // Lines as a file or a spreadsheet gave them, inserted as one undo step named `text`.
    void insertFileLines(int at, std::vector<bill::FileLine> lines, const QString& text);

    QUndoStack& undoStack() { return m_undo; }

    // The input columns, and the column of each of a line's texts.
    static bool isInput(int column);

    // A line's answer as the model gives it, with the caller's weigher (one per thread).
    static bill::LineAnswer answerOf(const bill::FileLine& file, bill::LineWeigher& weigher);
    // A line with its answer, as the model holds it.
    struct WeighedLine {
        bill::FileLine file;
        bill::LineAnswer answer; // answerOf(file)
    };
    // Each line on the heap on its own: threads that weigh a bill build its
    // lines side by side, and moving or sorting rows moves no texts.
    using WeighedLines = std::vector<std::unique_ptr<WeighedLine>>;
    // A bill weighed, with the totals of its lines as the model adds them up.
    struct WeighedBill {
        WeighedLines lines;
        bill::Totals totals;
    };
    // A line's part in the totals, added (`in`) or taken out.
    static void count(bill::Totals& totals, const WeighedLine& line, bool in);
    // As setLines, with every line weighed and added up already; gives back
    // the lines it held, for the caller to drop where it likes.
    [[nodiscard]] WeighedLines setWeighedBill(WeighedBill bill);

signals:
    void totalsChanged();

private:
    using Row = WeighedLine;
    friend class RowsCommand;
    friend class InsertCommand;
    friend class RemoveCommand;
    friend class MoveCommand;
    friend class ReorderCommand;

    Row weighed(bill::FileLine file);
    // Puts `row` in place of row `at`, its answer out of the totals and the new one in.
    void replace(int at, const Row& row);
    void insert(int at, const std::vector<Row>& rows);
    void remove(int at, int count);
    void move(int first, int last, int by);
    void reorder(const std::vector<int>& order);
    void count(const Row& row, bool in) { count(m_totals, row, in); }
    QString text(const Row& row, int column) const;

    WeighedLines m_rows;
    bill::Totals m_totals;
    bill::LineWeigher m_weigher;
    QUndoStack m_undo;
};

} // namespace tav::ui
