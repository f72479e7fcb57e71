// The bill's table: every line weighed as the command line weighs it, edits
// that weigh one line and move the totals, and every change undone and
// redone exactly.

#include "bill/batch.h"
#include "bill/billfile.h"
#include "bill/csv.h"
#include "bill/totaltexts.h"
#include "generatedbill.h"
#include "testsupport.h"
#include "ui/billloader.h"
#include "ui/billmodel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>

using namespace tav;
using ui::BillModel;

// Lets changes_data() keep its functions in a table column, which QTest stores by metatype. The
// macro specialises a Qt template, so it stands at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::function<void(BillModel&)>)

namespace {

// The example bill with a price column: whole, decimal, missing and refused prices.
std::string pricedExample()
{
    QFile file(QStringLiteral(TAVRILO_EXAMPLE_BILL));
    // qFatal ends the whole test program: the data functions have no test result to report, and an
    // empty bill would only fail later and less clearly.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example bill");
    // Cutting at every newline suits only records without a line break inside quotes. The empty
    // piece after the last newline is skipped in the loop.
    const QList<QByteArray> records = file.readAll().split('\n');
    const char* prices[] = {"120", "98.5", "", "0.125", "-5", "1e3", "  250 "};
    std::string text;
    std::size_t n = 0;
    for (const QByteArray& record : records) {
        if (record.isEmpty())
            continue;
        text += record.toStdString();
        // n counts the records kept, so 0 is the header, which gets the column's name. Records 1
        // to 6 take prices[1] to prices[6], "98.5" to "  250 ", and record 7 wraps round to
        // prices[0], "120".
        text += n == 0 ? ",unit_price" : std::string(",") + prices[n % std::size(prices)];
        text += "\r\n";
        ++n;
    }
    // Lines the batch refuses as records, not as items.
    text += "angle,\"L75x75x6,1000,1\r\n";
    // Eight fields, one more than the columns from kind to unit_price.
    text += "angle,L75x75x6,1000,1,,,120,extra\r\n";
    text += "angle,L75x75x6\r\n";
    text += "\r\n";
    // All seven fields are there, but the length is not a number.
    text += "flat-bar,FB6x50,abc,2,SS400,,100\r\n";
    return text;
}

// Runs the batch over temporary files and gives back all it wrote as rows of fields, header and
// totals included. Reading the output with the bill's own splitter and parser compares field
// values, so quoting in the written CSV makes no difference.
std::vector<std::vector<std::string>> batchRows(const std::string& text)
{
    // tmpfile opens for binary update, so the CR LF line ends reach the batch unchanged, and the
    // file goes away when it is closed.
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    if (!in || !out || std::fwrite(text.data(), 1, text.size(), in) != text.size())
        qFatal("cannot write a temporary file");
    // The writing left the position at the end. C also wants a repositioning between writing and
    // reading the same stream, here and for the output below.
    std::rewind(in);
    const bill::BatchOutcome outcome = bill::runBatch(in, out, bill::Format::Csv, 1);
    if (outcome.failure != bill::BatchOutcome::Failure::None)
        qFatal("the batch failed");
    std::string written;
    std::rewind(out);
    char piece[4096];
    // Only the bytes really read are appended, as the last piece is mostly shorter than the
    // buffer. A read of zero ends the loop.
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, out)) > 0;)
        written.append(piece, got);
    std::fclose(in);
    std::fclose(out);
    std::vector<std::vector<std::string>> rows;
    bill::RecordSplitter splitter;
    bill::FieldParser parser;
    // Parses each record into strings of its own, so the rows do not depend on the view handed in.
    // A record that does not parse stops the program, since the comparison would have nothing
    // sound to work on.
    const auto record = [&](std::string_view r) {
        std::vector<std::string> fields;
        if (!parser.parse(r, fields))
            qFatal("the batch wrote a broken record");
        rows.push_back(std::move(fields));
    };
    splitter.feed(written, record);
    splitter.finish(record);
    return rows;
}

// Takes the display text of one column, top to bottom, so that a whole column can be compared
// before and after a change in one step.
QStringList columnTexts(const BillModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// Every total as "material: kg t yen error", by material.
std::map<std::string, std::string> totalsOf(const bill::Totals& totals)
{
    // The map sorts by name, so two sets of totals compare equal whatever order their materials
    // were added in. An edited model and a fresh one may differ in that.
    std::map<std::string, std::string> out;
    const auto put = [&](const std::string& name, const bill::Totals::Material& m) {
        const bill::TotalTexts t = bill::totalTexts(m);
        out[name] = t.kg + " " + t.tonnes + " " + t.yen + " " + t.error;
    };
    totals.forEachMaterial([&](const bill::Totals::Material& m) { put(m.name, m); });
    // The brackets keep the overall entry apart from the materials, which share the map.
    put("(overall)", totals.overallTotal());
    return out;
}

// The totals of the same lines weighed afresh.
std::map<std::string, std::string> freshTotals(const BillModel& model)
{
    // A second model starts from nothing and weighs the lines as they now stand. Totals moved edit
    // by edit must match it, so any drift or forgotten line shows up.
    BillModel fresh;
    fresh.setLines(model.fileLines());
    return totalsOf(fresh.totals());
}

using test::q;
using test::texts;

// Builds a line from its inputs in bill order. The field between material and price stays empty,
// and so do material and price unless given.
bill::Line line(const char* kind, const char* size, const char* length, const char* quantity, const char* material = "",
                const char* price = "")
{
    return {kind, size, length, quantity, material, {}, price};
}

} // namespace

class BillModelTest : public QObject {
    Q_OBJECT

private:
    // One model serves all the tests. They count undo steps from zero, which relies on setLines
    // leaving the undo stack empty.
    BillModel m_model;

    void fill()
    {
        // The tests address these lines by row number, so their order matters: row 0 is weighed
        // without a price, row 1 has the only price, row 2 is refused for its quantity of 0, and
        // row 3 has another material and no length.
        m_model.setLines({{line("angle", "L75x75x6", "5500", "4"), {}, {}},
                          {line("channel", "C150x75x6.5", "6000", "2", "SS400", "120"), {}, {}},
                          {line("flat-bar", "FB6x50", "1000", "0"), {}, {}},
                          {line("square-1", "A=1000 B=2000 t=10", "", "1", "SUS317J1"), {}, {}}});
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    // QTest calls this before each test function and again before each data row, so no row sees
    // the edits of the one before.
    void init() { fill(); }

    void sameAsBatch_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("threads"); // 0: read in one piece, as setLines
        const QByteArray example = QByteArray::fromStdString(pricedExample());
        // Each entry once, then drawn at random: more blocks than threads.
        const QByteArray everyKind = QByteArray::fromStdString(test::generatedBill(test::billEntries().size() + 6000));
        // Without a header and without prices.
        QByteArray unpriced;
        // mid(1) drops the header. Cutting at the last comma removes the price and any carriage
        // return behind it, so "angle,L75x75x6,1000,1,,,120" becomes "angle,L75x75x6,1000,1,," and
        // gets its line end back.
        for (const QByteArray& record : everyKind.split('\n').mid(1))
            if (!record.isEmpty())
                unpriced += record.first(record.lastIndexOf(',')) + "\r\n";
        QTest::newRow("example") << example << 0;
        QTest::newRow("example, loaded") << example << 3;
        QTest::newRow("every kind") << everyKind << 0;
        QTest::newRow("every kind, loaded") << everyKind << 3;
        QTest::newRow("every kind, unpriced, loaded") << unpriced << 4;
    }
    // Digit for digit what tavrilo-calc batch writes for the same file,
    // through setLines and through the window's loader alike.
    void sameAsBatch()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, threads);
        if (threads == 0)
            m_model.setLines(bill::readBillText(text.toStdString()));
        else
            std::ignore = m_model.setWeighedBill(ui::weighBillText(text.toStdString(), unsigned(threads)));
        const auto rows = batchRows(text.toStdString());
        // The header, a row per line, then the totals.
        const std::size_t first = text.startsWith("kind") ? 1 : 0;
        QVERIFY(m_model.rowCount() > 10);
        // Guards the indexing below. At least two rows must follow the lines: one material's total
        // and the overall one.
        QVERIFY(rows.size() > m_model.rowCount() + first + 1);
        QCOMPARE(rows[m_model.rowCount() + first][0], std::string("total"));
        // With a header this is the same row as above. Without one it is the second total row.
        QCOMPARE(rows[m_model.rowCount() + 1][0], std::string("total"));
        // The batch writes twelve columns for a priced bill and ten for one without prices, where
        // unit price and amount are left out.
        const bool priced = text.startsWith("kind") && rows[0].size() == 12;
        // The batch's columns, as the model's.
        const int columns[] = {BillModel::Kind,        BillModel::Size,       BillModel::Length,    BillModel::Quantity,
                               BillModel::Material,    BillModel::Note,       BillModel::UnitPrice, BillModel::UnitMass,
                               BillModel::PieceWeight, BillModel::LineWeight, BillModel::Amount,    BillModel::Message};
        int faulty = 0, priceless = 0, pieces = 0;
        for (int r = 0; r < m_model.rowCount(); ++r) {
            const auto& batch = rows[r + first];
            if (priced) {
                QCOMPARE(batch.size(), std::size_t(12));
                for (int c = 0; c < 12; ++c)
                    QCOMPARE(m_model.index(r, columns[c]).data().toString(), QString::fromStdString(batch[c]));
            } else {
                // kind..note, then unit_mass, piece_weight, line_weight and error.
                QCOMPARE(batch.size(), std::size_t(10));
                for (int c = 0; c < 6; ++c)
                    QCOMPARE(m_model.index(r, columns[c]).data().toString(), QString::fromStdString(batch[c]));
                // From here the batch is one column behind the table, as it has no unit price:
                // columns[7], the unit mass, is batch[6], and columns[9], the line weight, is
                // batch[8]. The amount at columns[10] has no counterpart, so the message is
                // compared on its own.
                for (int c = 7; c < 10; ++c)
                    QCOMPARE(m_model.index(r, columns[c]).data().toString(), QString::fromStdString(batch[c - 1]));
                QCOMPARE(m_model.index(r, BillModel::Message).data().toString(), QString::fromStdString(batch[9]));
            }
            // The error is the last field in both layouts, so back() finds it with ten columns or
            // twelve.
            faulty += batch.back().empty() ? 0 : 1;
            priceless += m_model.index(r, BillModel::Amount).data().toString().isEmpty() ? 1 : 0;
            pieces += m_model.index(r, BillModel::PieceWeight).data().toString().isEmpty() ? 0 : 1;
        }
        // Lines refused and lines weighed, priced and not, really were there.
        QVERIFY(faulty >= 6);
        QVERIFY(pieces >= m_model.rowCount() / 3);
        // A priced bill must show at least one amount, an unpriced one none at all.
        QVERIFY(priced ? priceless < m_model.rowCount() : priceless == m_model.rowCount());
        std::vector<std::string> totals;
        // The positions in a total row follow the same two layouts. The material stands in field 4
        // in both.
        const std::size_t error = priced ? 11 : 9, amount = 10, weight = priced ? 9 : 8;
        for (std::size_t i = m_model.rowCount() + first; i < rows.size(); ++i)
            totals.push_back(rows[i][4] + " " + rows[i][weight] + " " + (priced ? rows[i][amount] : std::string()) +
                             " " + rows[i][error]);
        std::vector<std::string> shown;
        // Kept as a list and not as a map, because here the order counts too: the materials as the
        // model goes through them, then the overall total, whose name is empty in the batch's row.
        const auto show = [&](const std::string& name, const bill::Totals::Material& m) {
            const bill::TotalTexts t = bill::totalTexts(m);
            shown.push_back(name + " " + t.kg + " " + t.yen + " " + t.error);
        };
        m_model.totals().forEachMaterial([&](const bill::Totals::Material& m) { show(m.name, m); });
        show("", m_model.totals().overallTotal());
        QCOMPARE(shown, totals);
    }

    // A refused line says why in its row: the text, its colour, a picture and its tooltip.
    void refusedLineIsMarked()
    {
        const QString message = QStringLiteral("数量は1以上の整数で入力してください: 0");
        QCOMPARE(m_model.index(2, BillModel::Message).data().toString(), message);
        QCOMPARE(m_model.index(2, BillModel::LineWeight).data().toString(), QString());
        // The quantity is at fault, yet the length cell carries the tooltip: the marks belong to
        // the whole row. The tooltip and the accessible description put a prefix before the
        // message, the message column does not.
        QCOMPARE(m_model.index(2, BillModel::Length).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("エラー: ") + message);
        QCOMPARE(m_model.index(2, BillModel::Size).data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("エラー: ") + message);
        QVERIFY(m_model.index(2, BillModel::Kind).data(Qt::DecorationRole).isValid());
        QVERIFY(m_model.index(2, BillModel::Note).data(Qt::ForegroundRole).isValid());
        // A weighed line carries none of it.
        QCOMPARE(m_model.index(0, BillModel::Message).data().toString(), QString());
        QVERIFY(!m_model.index(0, BillModel::Kind).data(Qt::DecorationRole).isValid());
        QVERIFY(!m_model.index(0, BillModel::Kind).data(Qt::ForegroundRole).isValid());
        QVERIFY(!m_model.index(0, BillModel::Kind).data(Qt::ToolTipRole).isValid());
    }

    void onlyInputsAreEditable()
    {
        for (int c = 0; c < BillModel::ColumnCount; ++c) {
            // The inputs run from the first column to the note, with the unit price as the one
            // input outside that run. setData must agree with the flags and return false for a
            // computed column.
            const bool input = c <= BillModel::Note || c == BillModel::UnitPrice;
            QCOMPARE(bool(m_model.index(0, c).flags() & Qt::ItemIsEditable), input);
            QCOMPARE(m_model.setData(m_model.index(0, c), QStringLiteral("1")), input);
        }
    }

    void edit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineWeight");
        QTest::addColumn<QString>("message");
        // The flat bar is 1 m long and weighs 2.355 kg, so three pieces make 7.065. The line was
        // refused before, so its message must go as well.
        QTest::newRow("quantity put right") << 2 << int(BillModel::Quantity) << q("3") << q("7.065") << q("");
        // Four pieces of 6.85 kg each make 27.4.
        QTest::newRow("length") << 0 << int(BillModel::Length) << q("1000") << q("27.4") << q("");
        QTest::newRow("quantity refused")
            << 0 << int(BillModel::Quantity) << q("-1") << q("") << q("数量は1以上の整数で入力してください: -1");
        QTest::newRow("material") << 0 << int(BillModel::Material) << q("SUS201-305") << q("") << q("");
        // A refused price empties the line weight too, although the size, length and quantity are
        // in order.
        QTest::newRow("price refused") << 1 << int(BillModel::UnitPrice) << q("x") << q("")
                                       << q("単価は0以上の数値で入力してください: x");
        QTest::newRow("note only") << 1 << int(BillModel::Note) << q("purlins") << q("") << q("");
    }
    // Each edit weighs its own line only and moves the totals as a fresh weighing would have them.
    void edit()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, lineWeight);
        QFETCH(QString, message);
        const auto before = totalsOf(m_model.totals());
        const QStringList weights = columnTexts(m_model, BillModel::LineWeight);
        // Made after init() has filled the model, so the spy records only what the edit itself
        // sends.
        QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
        QVERIFY(m_model.setData(m_model.index(row, column), text));
        QCOMPARE(changed.size(), 1);
        // The one signal spans the whole row, because an edit in one cell can change the weight,
        // the amount and the message in others.
        QCOMPARE(changed[0][0].toModelIndex(), m_model.index(row, 0));
        QCOMPARE(changed[0][1].toModelIndex(), m_model.index(row, BillModel::ColumnCount - 1));
        QCOMPARE(m_model.index(row, column).data().toString(), text);
        // With both texts empty the table gives no weight to expect, as for the material and note
        // rows. The totals check below still covers them.
        if (!lineWeight.isEmpty() || !message.isEmpty())
            QCOMPARE(m_model.index(row, BillModel::LineWeight).data().toString(), lineWeight);
        QCOMPARE(m_model.index(row, BillModel::Message).data().toString(), message);
        QCOMPARE(totalsOf(m_model.totals()), freshTotals(m_model));
        QCOMPARE(m_model.undoStack().count(), 1);

        m_model.undoStack().undo();
        QCOMPARE(columnTexts(m_model, BillModel::LineWeight), weights);
        // Undoing must bring back the very same texts, with no rounding left over from taking a
        // line out and putting it back.
        QCOMPARE(totalsOf(m_model.totals()), before);
        m_model.undoStack().redo();
        QCOMPARE(m_model.index(row, column).data().toString(), text);
        QCOMPARE(totalsOf(m_model.totals()), freshTotals(m_model));
    }

    void sameTextIsNoStep()
    {
        // The size is the one row 0 already has. setData still returns true, as the text is
        // accepted, but there is nothing to undo.
        QVERIFY(m_model.setData(m_model.index(0, BillModel::Size), QStringLiteral("L75x75x6")));
        QCOMPARE(m_model.undoStack().count(), 0);
    }

    void changes_data()
    {
        QTest::addColumn<std::function<void(BillModel&)>>("change");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("prices");
        // Two lines go in at once, the second of them empty, and both come before the line that
        // was at row 1.
        QTest::newRow("insert") << std::function<void(BillModel&)>([](BillModel& m) {
            m.insertLines(1, {line("pipe", "100A", "6000", "5"), {}});
        }) << texts({"angle", "pipe", "", "channel", "flat-bar", "square-1"})
                                << texts({"", "", "", "120", "", ""});
        // The rows come unsorted, with 3 given twice and 9 past the end. Each existing row is
        // removed once and the rest ignored, which leaves rows 1 and 2.
        QTest::newRow("remove") << std::function<void(BillModel&)>([](BillModel& m) {
            m.removeLines({3, 0, 3, 9});
        }) << texts({"channel", "flat-bar"})
                                << texts({"120", ""});
        // The copies follow the last chosen row and keep the order of the bill, not that of the
        // call: {1, 0} gives angle, then channel.
        QTest::newRow("duplicate") << std::function<void(BillModel&)>([](BillModel& m) {
            m.duplicateLines({1, 0});
        }) << texts({"angle", "channel", "angle", "channel", "flat-bar", "square-1"})
                                   << texts({"", "120", "", "120", "", ""});
        // The first and last row are both included: rows 2 and 3 go up by one, and the channel
        // that stood above them ends up below.
        QTest::newRow("move up") << std::function<void(BillModel&)>(
                                        [](BillModel& m) { QVERIFY(m.moveLines(2, 3, -1)); })
                                 << texts({"angle", "flat-bar", "square-1", "channel"}) << texts({"", "", "", "120"});
        QTest::newRow("move down") << std::function<void(BillModel&)>(
                                          [](BillModel& m) { QVERIFY(m.moveLines(0, 1, 1)); })
                                   << texts({"flat-bar", "angle", "channel", "square-1"}) << texts({"", "", "120", ""});
        // Row 2 is not in the list and keeps its empty price, while the 120 of row 1 is replaced.
        QTest::newRow("price for several") << std::function<void(BillModel&)>([](BillModel& m) {
            m.setUnitPrice({0, 1, 3}, QStringLiteral("98.5"));
        }) << texts({"angle", "channel", "flat-bar", "square-1"})
                                           << texts({"98.5", "98.5", "", "98.5"});
    }
    // Each change is one step; undone, the bill is as it was, totals included.
    void changes()
    {
        QFETCH(std::function<void(BillModel&)>, change);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, prices);
        const QStringList kindsBefore = columnTexts(m_model, BillModel::Kind);
        const QStringList weightsBefore = columnTexts(m_model, BillModel::LineWeight);
        const auto totalsBefore = totalsOf(m_model.totals());
        // A QVERIFY inside a change returns only from that function, so the checks below still run
        // after it fails.
        change(m_model);
        QCOMPARE(m_model.undoStack().count(), 1);
        QCOMPARE(columnTexts(m_model, BillModel::Kind), kinds);
        QCOMPARE(columnTexts(m_model, BillModel::UnitPrice), prices);
        QCOMPARE(totalsOf(m_model.totals()), freshTotals(m_model));
        m_model.undoStack().undo();
        QCOMPARE(columnTexts(m_model, BillModel::Kind), kindsBefore);
        QCOMPARE(columnTexts(m_model, BillModel::LineWeight), weightsBefore);
        QCOMPARE(totalsOf(m_model.totals()), totalsBefore);
        m_model.undoStack().redo();
        QCOMPARE(columnTexts(m_model, BillModel::Kind), kinds);
        QCOMPARE(totalsOf(m_model.totals()), freshTotals(m_model));
    }

    void movesStopAtTheEdges()
    {
        // Row 0 cannot go up, row 3 cannot go down, and row 4 does not exist. A refused move
        // returns false and leaves no undo step.
        QVERIFY(!m_model.moveLines(0, 1, -1));
        QVERIFY(!m_model.moveLines(2, 3, 1));
        QVERIFY(!m_model.moveLines(1, 4, 1));
        QCOMPARE(m_model.undoStack().count(), 0);
    }

    // A record kept as read stays as read until the user edits it.
    void recordKeptUntilEdited()
    {
        // Two fields are too few for a line, so the model holds the record's text, without its
        // line end, beside the fields.
        m_model.setLines(bill::readBillText("angle,L75x75x6\r\n"));
        QCOMPARE(m_model.index(0, BillModel::Message).data().toString(),
                 QStringLiteral("項目が足りません（kind,size,length,quantity が要ります）"));
        QCOMPARE(m_model.fileLines()[0].record, std::optional<std::string>("angle,L75x75x6"));
        QVERIFY(m_model.setData(m_model.index(0, BillModel::Length), QStringLiteral("1000")));
        // Length and quantity are two edits and two steps. Only with both is the line complete:
        // two pieces of 6.85 kg make 13.7.
        QVERIFY(m_model.setData(m_model.index(0, BillModel::Quantity), QStringLiteral("2")));
        QCOMPARE(m_model.fileLines()[0].record, std::nullopt);
        QCOMPARE(m_model.index(0, BillModel::LineWeight).data().toString(), QStringLiteral("13.7"));
        m_model.undoStack().undo();
        m_model.undoStack().undo();
        // Undoing must restore the kept text as well as the fields, so that the line is again
        // exactly what was read.
        QCOMPARE(m_model.fileLines()[0].record, std::optional<std::string>("angle,L75x75x6"));
    }
};

// The test class is declared in a source file, so moc's output for it is included below. Without
// it the class has no meta-object and does not link.
QTEST_MAIN(BillModelTest)
#include "billmodel_test.moc"
