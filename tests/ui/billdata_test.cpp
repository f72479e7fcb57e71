// The bill's data moving in and out: sorting by a column as an undo step,
// rows to and from a spreadsheet through the clipboard, the recent files,
// the export with weights that equals the batch, and the copy kept against
// a crash, tested by killing an editing process.

#include "bill/billfile.h"
#include "bill/totaltexts.h"
#include "fakebilldialogs.h"
#include "program.h"
#include "testsupport.h"
#include "ui/billautosave.h"
#include "ui/billclipboard.h"
#include "ui/billexport.h"
#include "ui/billfileio.h"
#include "ui/billsort.h"
#include "ui/billwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace tav;
using ui::BillModel;

namespace {

// Takes the place of the restore dialog: it answers at once with a preset value and records what
// was asked, so a test can check both the question and what follows from the answer.
class FakeQuestion final : public ui::RestoreQuestion {
public:
    bool askRestore(QWidget*, const QString& fileName, int lines) override
    {
        // Recorded as the file name with the line count, for instance "mine.csv (1)" for a copy
        // that holds one line.
        asked << QStringLiteral("%1 (%2)").arg(fileName).arg(lines);
        return answer;
    }
    bool answer = true;
    QStringList asked;
};

using test::q;
using test::readAll;
using test::writeAll;

// Fills the input texts in the order of the file's columns. The empty braces leave the rest of the
// FileLine at its defaults, so the record is absent and inputs() shows it as "-".
bill::FileLine fileLine(const char* kind, const char* size, const char* length, const char* quantity,
                        const char* material, const char* note, const char* price = "")
{
    return {{kind, size, length, quantity, material, note, price}, {}, {}};
}

// A small bill whose notes name its lines.
std::vector<bill::FileLine> sampleLines()
{
    return {fileLine("angle", "L75x75x6", "5500", "4", "", "a"),
            fileLine("angle", "L 20x 20x 3", "1000", "10", "SUS201-305", "b"),
            fileLine("rail", "JIS50kg", "25000", "2", "", "c"), fileLine("angle", "L75x75x7", "1000", "1", "", "d"),
            fileLine("channel", "C150x75x6.5", "600", "2", "SS400", "e")};
}

// Joins the notes from the top row down. As the sample lines are noted a to e, an order of rows
// reads as one word, such as "ebdac".
QString notes(const BillModel& model)
{
    QString text;
    for (int r = 0; r < model.rowCount(); ++r)
        text += QString::fromStdString(model.line(r).note);
    return text;
}

// Every input text of every line, and the record kept as read.
QStringList inputs(const std::vector<bill::FileLine>& lines)
{
    // One text per line lets QCOMPARE show a difference at once. A flat bar without material and
    // note reads "flat-bar|FB9x50|2000|3|||120|-", where the last part is "-" unless the line kept
    // its record.
    QStringList rows;
    for (const bill::FileLine& f : lines)
        rows << QString::fromStdString(f.line.kind + "|" + f.line.size + "|" + f.line.length + "|" + f.line.quantity +
                                       "|" + f.line.material + "|" + f.line.note + "|" + f.line.unitPrice + "|" +
                                       f.record.value_or("-"));
    return rows;
}

// The child's line n, from 1: each a piece that weighs, with its number in the note.
bill::Line childLine(int n)
{
    // Depends on n alone, so the parent can rebuild what the child typed without being told: row 0
    // must hold length "1001" and the note "piece 1".
    return {"angle", "L75x75x6", std::to_string(1000 + n), "1", "", "piece " + std::to_string(n), ""};
}

// Run as a child by the crash test: edits a bill without end, a line every
// few milliseconds, and reports every copy written, until it is killed.
int editUntilKilled(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::WarningRecorder warnings;
    test::ShellRecorder shell;
    ui::Services services{warnings, shell, {".", ","}};
    // The folder comes from the parent, which looks for the copy in the same place after the kill.
    services.autosaveFolder = QString::fromLocal8Bit(argv[2]);
    test::FakeBillDialogs dialogs(ui::BillDialogs::Unsaved::Discard);
    ui::BillWindow window(services, &dialogs);
    window.autosave().setInterval(100);
    // One report for each copy written, with the number of lines in it. The parent takes the
    // highest number as the least that must survive.
    QObject::connect(&window.autosave(), &ui::BillAutosave::saved, [](int lines) {
        std::printf("saved %d\n", lines);
        // Standard output is a pipe here and would be buffered in blocks. Without the flush the
        // parent would wait for reports that sit in this process and die with it.
        std::fflush(stdout);
    });
    // A failure has another first word on purpose: the parent accepts only reports that begin with
    // "saved " and prints the text of any other.
    QObject::connect(&window.autosave(), &ui::BillAutosave::failed, [](const QString& why) {
        std::printf("failed %s\n", why.toUtf8().constData());
        std::fflush(stdout);
    });
    int made = 0;
    QTimer edits;
    QObject::connect(&edits, &QTimer::timeout, [&] {
        ++made;
        // Appends at the end, so row r always holds childLine(r + 1). The parent's check of the
        // restored rows rests on this.
        window.model().insertLines(window.model().rowCount(), {childLine(made)});
    });
    // An edit every 5 ms goes on while copies are being written, so the kill can land at any point
    // between an edit and its copy.
    edits.start(5);
    // Nothing in here quits the event loop; the parent ends it with a signal.
    return app.exec();
}

} // namespace

// Each test function, and each of its data rows, gets a new window from init() and loses it in
// cleanup(). The services, the recorders, the dialogs and the folder live for the whole run, so
// init() puts back what tests change in them, while files written to the folder stay there for
// later tests.
class BillDataTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Built from the two recorders, so it must be declared after them. The dialogs and these
    // services also stand before the window, which makes them outlive it when the members are
    // destroyed.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    test::FakeBillDialogs m_dialogs{ui::BillDialogs::Unsaved::Discard};
    std::unique_ptr<ui::BillWindow> m_window;
    QTemporaryDir m_dir;

    // Looked up anew at every call, because openWindow() replaces the window and a kept pointer
    // would dangle.
    QTableView* table() { return test::control<QTableView>(m_window.get(), QStringLiteral("tblBill")); }
    QString path(const char* name) { return m_dir.filePath(QString::fromUtf8(name)); }
    QString status() { return m_window->statusBar()->currentMessage(); }
    void trigger(const char* action) { test::control<QAction>(m_window.get(), q(action))->trigger(); }
    // Replaces the selection with whole rows. The index in column 0 is widened to its row by the
    // Rows flag, and Select adds to what is already selected, so several rows need not be
    // neighbours.
    void selectRows(std::initializer_list<int> rows)
    {
        table()->selectionModel()->clearSelection();
        for (int r : rows)
            table()->selectionModel()->select(m_window->model().index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Replaces the window. The new one is built before the old one is destroyed, as the assignment
    // runs last. Tests that want other services change m_services first and then call this.
    void openWindow(ui::Services& services)
    {
        m_window = std::make_unique<ui::BillWindow>(services, &m_dialogs);
        m_window->show();
        m_window->activateWindow();
        // Shortcuts act only in the active window, so a key pressed before this point could get
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

private slots:
    void initTestCase()
    {
        test::quietOffscreenNotes();
        QVERIFY(m_dir.isValid());
        // Settings and data of this run only: main gave the process a home of its own.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        // recentFiles() clears these settings, so they must lie under the temporary home that
        // main() set. A failure here keeps every test function from running.
        QVERIFY2(QSettings(QCoreApplication::applicationName()).fileName().startsWith(QDir::homePath()),
                 qPrintable(QSettings(QCoreApplication::applicationName()).fileName()));
    }
    // Runs before each data row too. The autosave folder and the recent list are reset because the
    // tests for them leave their own values in the shared services.
    void init()
    {
        m_warnings.texts.clear();
        m_dialogs = test::FakeBillDialogs{ui::BillDialogs::Unsaved::Discard};
        m_services.autosaveFolder.clear();
        m_services.keepsRecentFiles = false;
        openWindow(m_services);
    }
    void cleanup() { m_window.reset(); }

    // The sign is that of comparing a with b: -1 when a comes first, 0 when neither does.
    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // Character by character "9" would come after "1"; as numbers 9 comes before 10.
        QTest::newRow("shorter number first") << q("L 9x 9x 1") << q("L 10x 10x 1") << -1;
        QTest::newRow("later number decides") << q("H100x50") << q("H100x100") << -1;
        // Runs of digits count by value, so "01" and "1" are equal and the result is 0, not an
        // order by length.
        QTest::newRow("leading zeros") << q("a01") << q("a1") << 0;
        QTest::newRow("letters") << q("abc") << q("abd") << -1;
        QTest::newRow("number against number") << q("10") << q("9") << 1;
        QTest::newRow("prefix first") << q("C150") << q("C150x75") << -1;
        QTest::newRow("same") << q("丸鋼 22") << q("丸鋼 22") << 0;
    }
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // The comparison may return any int, so just its sign is checked. Comparing the swapped
        // pair as well makes sure that the order does not depend on which text comes first.
        const auto signOf = [](int x) { return (x > 0) - (x < 0); };
        QCOMPARE(signOf(ui::compareNaturally(a, b)), sign);
        QCOMPARE(signOf(ui::compareNaturally(b, a)), -sign);
    }

    // The expected order is the word that notes() gives after the sort of sampleLines(), whose
    // notes are a to e.
    void sortByColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");
        // Lengths 5500, 1000, 25000, 1000, 600: as numbers, not as texts.
        QTest::newRow("length up") << int(BillModel::Length) << true << q("ebdac");
        // Not the reverse of the row above: b and d are both 1000 long, and b stays before d in
        // either direction. Reversing "ebdac" would give "cadbe".
        QTest::newRow("length down, equal lines keep their order") << int(BillModel::Length) << false << q("cabde");
        // The three angles a, b and d are equal here and keep their order, followed by the channel
        // e and the rail c.
        QTest::newRow("kind up") << int(BillModel::Kind) << true << q("abdec");
        QTest::newRow("kind down") << int(BillModel::Kind) << false << q("ceabd");
        // C150 and JIS50kg come before the L sizes, and within these 20 comes before 75, then
        // L75x75x6 before L75x75x7.
        QTest::newRow("size up") << int(BillModel::Size) << true << q("ecbad");
        // Quantities are 4, 10, 2, 1 and 2. As numbers 10 is last; as texts it would stand right
        // after 1. The equal c and e keep their order.
        QTest::newRow("quantity up") << int(BillModel::Quantity) << true << q("dceab");
        // Line d has no such size and no weight: last either way.
        QTest::newRow("weight up, blank last") << int(BillModel::LineWeight) << true << q("beacd");
        QTest::newRow("weight down, blank last") << int(BillModel::LineWeight) << false << q("caebd");
        // Just e (SS400) and b (SUS201-305) have a material; a, c and d are blank and follow in
        // their old order.
        QTest::newRow("material up, blanks last") << int(BillModel::Material) << true << q("ebacd");
    }
    void sortByColumn()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        BillModel& model = m_window->model();
        model.setLines(sampleLines());
        const QString totalsBefore = QString::fromStdString(bill::totalTexts(model.totals().overallTotal()).kg);
        // The selected line stays selected where it goes.
        selectRows({4});
        // Line e is selected in row 4 before this and moves with nearly every order, so a
        // selection that stayed on the row number would show another line.
        m_window->sortBy(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCOMPARE(notes(model), order);
        QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(QString::fromStdString(model.line(table()->selectionModel()->selectedRows().front().row()).note),
                 q("e"));
        // A sort moves lines and must not change what they weigh together.
        QCOMPARE(QString::fromStdString(bill::totalTexts(model.totals().overallTotal()).kg), totalsBefore);
        // What is saved is what the table shows.
        QString saved;
        for (const bill::FileLine& f : model.fileLines())
            saved += QString::fromStdString(f.line.note);
        QCOMPARE(saved, order);
        QVERIFY(m_window->isWindowModified());
        // setLines() itself leaves no undo step, so the one counted here is the sort.
        QCOMPARE(model.undoStack().count(), 1);
        model.undoStack().undo();
        QCOMPARE(notes(model), q("abcde"));
        // Undoing the sort returns the bill to the state it was loaded in, which counts as
        // unmodified.
        QVERIFY(!m_window->isWindowModified());
        model.undoStack().redo();
        QCOMPARE(notes(model), order);
    }

    // Sorts lengths of mixed form: numbers by value, then texts that are no number, then blanks.
    // The values are chosen so that a comparison of texts, or of digit runs, would give another
    // order.
    void numbersSortAsNumbers()
    {
        BillModel& model = m_window->model();
        std::vector<bill::FileLine> lines;
        for (const char* length : {"6.9", "abc", "10", "", "6.85", "1e3", "-1", "1,500"})
            lines.push_back(fileLine("flat-bar", "FB9x50", length, "1", "", length));
        model.setLines(std::move(lines));
        const auto lengths = [&] {
            QStringList texts;
            for (int r = 0; r < model.rowCount(); ++r)
                texts << QString::fromStdString(model.line(r).length);
            return texts;
        };
        // 6.85 comes before 6.9, though comparing 85 with 9 would put it after. 1e3 counts as 1000
        // and 1,500 as 1500, so these two follow 10.
        m_window->sortBy(BillModel::Length, Qt::AscendingOrder);
        QCOMPARE(lengths(),
                 (QStringList{q("-1"), q("6.85"), q("6.9"), q("10"), q("1e3"), q("1,500"), q("abc"), q("")}));
        // The direction turns the numbers and the text around, but the blank length stays last.
        m_window->sortBy(BillModel::Length, Qt::DescendingOrder);
        QCOMPARE(lengths(),
                 (QStringList{q("abc"), q("1,500"), q("1e3"), q("10"), q("6.9"), q("6.85"), q("-1"), q("")}));
    }

    void sortByHeaderAndMenu()
    {
        BillModel& model = m_window->model();
        model.setLines(sampleLines());
        QHeaderView* header = table()->horizontalHeader();
        // Sends a real click to the middle of the column's header. The position is in the
        // coordinates of the viewport, which is also the widget that receives the mouse event.
        const auto click = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                     header->height() / 2));
        };
        click(BillModel::Length);
        QCOMPARE(notes(model), q("ebdac"));
        QCOMPARE(status(), q("長さ(mm)で昇順に並べ替えました"));
        // A second click on the same column turns the direction round. The equal lines b and d
        // still keep their order.
        click(BillModel::Length);
        QCOMPARE(notes(model), q("cabde"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(status(), q("長さ(mm)で降順に並べ替えました"));
        // From the menu, by the current cell's column.
        table()->setCurrentIndex(model.index(0, BillModel::Kind));
        trigger("mnuSortAscending");
        QCOMPARE(notes(model), q("abdec"));
        trigger("mnuSortDescending");
        QCOMPARE(notes(model), q("ceabd"));
        // Each sort one step; already in order, none.
        QCOMPARE(model.undoStack().count(), 4);
        // The table is in this order already, so the command must leave no step that undoes
        // nothing. The four steps are two clicks and two menu commands.
        trigger("mnuSortDescending");
        QCOMPARE(model.undoStack().count(), 4);
        // Each undo takes back one sort, and the fourth reaches the order in which the lines were
        // set.
        for (int i = 0; i < 4; ++i)
            model.undoStack().undo();
        QCOMPARE(notes(model), q("abcde"));
    }

    // Covers the forms in which a spreadsheet puts cells on the clipboard: tabs between cells, any
    // of the three line ends, and quotes around cells that contain such characters.
    void tabRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // cells joined by '|'
        QTest::newRow("LF") << q("a\tb\nc\td\n") << QStringList{q("a|b"), q("c|d")};
        QTest::newRow("CR LF, last without end") << q("a\tb\r\nc\td") << QStringList{q("a|b"), q("c|d")};
        QTest::newRow("lone CR") << q("a\rb\r") << QStringList{q("a"), q("b")};
        QTest::newRow("tab in quotes") << q("\"x\ty\"\tz\n") << QStringList{q("x\ty|z")};
        // A line end inside quotes belongs to the cell and is kept as it came, CR LF included.
        QTest::newRow("line end in quotes") << q("\"one\r\ntwo\"\tq\n") << QStringList{q("one\r\ntwo|q")};
        QTest::newRow("doubled quotes") << q("\"say \"\"hi\"\"\"\n") << QStringList{q("say \"hi\"")};
        // A quote has a meaning only at the start of a cell. Here it is the inch mark of a size
        // and stays.
        QTest::newRow("quote inside a cell") << q("5\" pipe\tx\n") << QStringList{q("5\" pipe|x")};
        // Without a closing quote the opening one is plain text, and tab and line end separate
        // again. Otherwise one stray quote would swallow all the rows after it.
        QTest::newRow("quote never closed") << q("\"open\tx\ny\n") << QStringList{q("\"open|x"), q("y")};
        // Two tabs in a row hold an empty cell between them, and a row of one tab has two empty
        // cells, written "|" here.
        QTest::newRow("empty cells") << q("a\t\tb\n\t\n") << QStringList{q("a||b"), q("|")};
        QTest::newRow("empty row") << q("a\n\nb\n") << QStringList{q("a"), q(""), q("b")};
        // No text gives no rows at all, not one empty row.
        QTest::newRow("nothing") << QString() << QStringList{};
    }
    void tabRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        // Joined with a character that none of the test texts contains, so the cell borders stay
        // visible in a failure.
        QStringList got;
        for (const QStringList& row : ui::tabRows(text))
            got << row.join(u'|');
        QCOMPARE(got, rows);
    }

    // A cell is quoted only if it holds a tab, a line end or a quote; others are written as they
    // are, spaces included.
    void tabCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << q("L 75x 75x 6") << q("L 75x 75x 6");
        QTest::newRow("tab") << q("a\tb") << q("\"a\tb\"");
        QTest::newRow("line end") << q("a\nb") << q("\"a\nb\"");
        QTest::newRow("carriage return") << q("a\rb") << q("\"a\rb\"");
        // Quotes inside are doubled and the whole is wrapped: 5" pipe becomes "5"" pipe".
        QTest::newRow("quote") << q("5\" pipe") << q("\"5\"\" pipe\"");
        QTest::newRow("empty") << QString() << QString();
    }
    void tabCell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        // Beyond the written form, the cell is read back with a second cell after it, which shows
        // that the quoting ends exactly where the cell does.
        QCOMPARE(ui::tabCell(cell), written);
        // And read back as it was.
        QCOMPARE(ui::tabRows(written + q("\tx\n")).front(), (QStringList{cell, q("x")}));
    }

    void copyRows()
    {
        BillModel& model = m_window->model();
        std::vector<bill::FileLine> lines = sampleLines();
        lines[3].line.note = "say \"hi\"\tthen\nmore";
        model.setLines(std::move(lines));
        // Selected from the bottom up, yet the rows are expected in the order of the table: line b
        // first, then d.
        selectRows({3, 1});
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        // A plain split that knows nothing of quotes, which is why the line end in the note of
        // line d cuts that line in two.
        const QStringList rows = copied.split(u'\n');
        QCOMPARE(rows.size(), 5); // header, line b, line d over two lines, and the final line end
        QCOMPARE(rows[0],
                 q("種類\t寸法\t長さ(mm)\t本数\t材質\t備考\t単位質量(kg/m)\t1本の重量(kg)\t重量(kg)\t単価(円/kg)"
                   "\t金額(円)\tメッセージ"));
        QStringList b;
        // The copied row must equal what the table displays, derived columns included, not just
        // the inputs.
        for (int c = 0; c < BillModel::ColumnCount; ++c)
            b << model.index(1, c).data().toString();
        QCOMPARE(rows[1], b.join(u'\t'));
        QVERIFY(rows[1].startsWith(q("angle\tL 20x 20x 3\t1000\t10\tSUS201-305\tb\t")));
        QVERIFY(rows[2].startsWith(q("angle\tL75x75x7\t1000\t1\t\t\"say \"\"hi\"\"\tthen")));
        // The rest of line d after the line end in its note. Six tabs lead from the note, column
        // 5, to the message, column 11; the five cells between are blank as this size has no
        // weight and the line no price.
        QCOMPARE(rows[3], q("more\"\t\t\t\t\t\t") + model.message(3));
        QCOMPARE(status(), q("2 行をコピーしました"));
        // The copy reads back as the same lines.
        std::vector<bill::FileLine> back = ui::linesFromTabText(copied);
        std::vector<bill::FileLine> expected = {model.fileLines()[1], model.fileLines()[3]};
        // Reading back uses the header to find the inputs and drops the derived columns, so the
        // lines compare equal even though the clipboard holds more than they do.
        QCOMPARE(inputs(back), inputs(expected));
    }

    // Each expected line is in the form of inputs(): the seven inputs, then the kept record or
    // "-".
    void pasteRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // The titles decide which input a cell goes to. The 999 under the weight column is
        // dropped, because weights are calculated and not entered.
        QTest::newRow("header in another order, derived columns left out")
            << q("備考\t本数\t種類\t寸法\t重量(kg)\t長さ(mm)\n"
                 "posts\t5\tpipe\t100A\t999\t6000\r\n"
                 "\"two\nlines\"\t1\tangle\tL75x75x6\t\t1000\r\n")
            << QStringList{q("pipe|100A|6000|5||posts||-"), q("angle|L75x75x6|1000|1||two\nlines||-")};
        // Inputs that have no column in the header, such as the material here, stay blank.
        QTest::newRow("the file's names")
            << q("kind\tsize\tlength\tquantity\tunit_price\nflat-bar\tFB9x50\t2000\t3\t120\n")
            << QStringList{q("flat-bar|FB9x50|2000|3|||120|-")};
        // Without a header the cells are taken in the order kind, size, length, quantity,
        // material, note, unit price. The blank row is pasted as a blank line and not skipped.
        QTest::newRow("no header: the file's order")
            << q("angle\tL75x75x6\t5500\t4\tSS400\tbracing\t150\n\n")
            << QStringList{q("angle|L75x75x6|5500|4|SS400|bracing|150|-"), q("|||||||-")};
        // An eighth cell has no input to go to. The seven others are filled in, and the row is
        // also kept as a record with commas, where "extra,1" needs quotes for the comma it
        // contains.
        QTest::newRow("no header, too many cells: kept whole")
            << q("angle\tL75x75x6\t5500\t4\t\tn\t\textra,1\n")
            << QStringList{q("angle|L75x75x6|5500|4||n||angle,L75x75x6,5500,4,,n,,\"extra,1\"")};
        // A single word matches no title, so it is data and lands in the first input, the kind.
        QTest::newRow("a word") << q("hello") << QStringList{q("hello|||||||-")};
    }
    void pasteRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        BillModel& model = m_window->model();
        model.setLines(sampleLines());
        const QStringList before = inputs(model.fileLines());
        // The current row is 1, so the pasted lines are expected from row 2 on, below it and not
        // in its place.
        table()->setCurrentIndex(model.index(1, BillModel::Size));
        QApplication::clipboard()->setText(text);
        QTest::keyClick(table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(model.rowCount(), 5 + lines.size());
        const QStringList after = inputs(model.fileLines());
        QCOMPARE(after.mid(2, lines.size()), lines);
        // With the pasted lines taken out, what remains must be the old bill, unchanged and in
        // order.
        QCOMPARE(after.mid(0, 2) + after.mid(2 + lines.size()), before);
        QCOMPARE(status(), QStringLiteral("%1 行を貼り付けました").arg(lines.size()));
        QCOMPARE(table()->selectionModel()->selectedRows().size(), lines.size());
        // One step for all of them.
        QCOMPARE(model.undoStack().count(), 1);
        model.undoStack().undo();
        QCOMPARE(inputs(model.fileLines()), before);
        model.undoStack().redo();
        QCOMPARE(inputs(model.fileLines()), after);
        // A line kept whole is marked and saved as it came.
        if (lines.back().endsWith(q("\"extra,1\""))) {
            // Row 2 is the pasted line. It can be shown but not understood in full, so it carries
            // a message.
            QCOMPARE(model.message(2),
                     q("項目が多すぎます（kind,size,length,quantity,material,note,unit_price まで）"));
            QVERIFY(m_window->saveTo(path("pasted.csv")));
            // The line ends on both sides show that the record is written as a whole row of its
            // own, with nothing added or cut.
            QVERIFY(readAll(path("pasted.csv")).contains("\r\nangle,L75x75x6,5500,4,,n,,\"extra,1\"\r\n"));
        }
    }

    void pasteNothing()
    {
        BillModel& model = m_window->model();
        model.setLines(sampleLines());
        QApplication::clipboard()->setText(QString());
        trigger("mnuPaste");
        QCOMPARE(model.rowCount(), 5);
        // A paste without rows must not leave an empty undo step.
        QCOMPARE(model.undoStack().count(), 0);
        QCOMPARE(status(), q("貼り付ける行がクリップボードにありません"));
        // A header alone is no rows either.
        QApplication::clipboard()->setText(q("種類\t寸法\n"));
        trigger("mnuPaste");
        QCOMPARE(model.rowCount(), 5);
    }

    void recentFiles()
    {
        m_services.keepsRecentFiles = true;
        openWindow(m_services);
        // The list is kept in these settings, so they are emptied to let the exact lists below
        // hold whatever ran before.
        QSettings(QCoreApplication::applicationName()).clear();
        const QByteArray bill = "kind,size,length,quantity,material,note\r\nangle,L75x75x6,1000,1,,x\r\n";
        for (const char* name : {"a.csv", "c.csv"})
            QVERIFY(writeAll(path(name), bill));
        // The steps are open a, save as b, open c, open a again. Saving counts as use, the newest
        // comes first, and a file used twice moves to the front and is not listed twice: a, c, b.
        QVERIFY(m_window->openFile(path("a.csv")));
        QVERIFY(m_window->saveTo(path("b.csv")));
        QVERIFY(m_window->openFile(path("c.csv")));
        QVERIFY(m_window->openFile(path("a.csv")));
        QCOMPARE(m_window->recentFiles().paths(), (QStringList{path("a.csv"), path("c.csv"), path("b.csv")}));

        auto* menu = test::control<QMenu>(m_window.get(), QStringLiteral("mnuRecent"));
        // The menu gets its entries when it is about to show. Invoking the signal fills it without
        // opening a popup.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList shown;
        for (QAction* a : menu->actions())
            shown << a->text() + u' ' + a->statusTip();
        QCOMPARE(shown, (QStringList{q("&1 a.csv ") + path("a.csv"), q("&2 c.csv ") + path("c.csv"),
                                     q("&3 b.csv ") + path("b.csv")}));
        // The second entry is c.csv; opening it from here moves it to the front, which the next
        // window must find in the settings.
        menu->actions()[1]->trigger();
        QCOMPARE(m_window->filePath(), path("c.csv"));

        // Kept with the settings: a new window, as at the next start, has them.
        openWindow(m_services);
        QCOMPARE(m_window->recentFiles().paths().front(), path("c.csv"));
        // A file that is gone says so and leaves the list.
        QVERIFY(QFile::remove(path("b.csv")));
        // The file must really be gone from the disk first. The call then reports failure, warns
        // once and removes the entry.
        QVERIFY(!m_window->openRecent(path("b.csv")));
        QCOMPARE(
            m_warnings.texts,
            QStringList{QStringLiteral("「%1」が見つかりません。最近使ったファイルから外しました").arg(path("b.csv"))});
        QCOMPARE(m_window->recentFiles().paths(), (QStringList{path("c.csv"), path("a.csv")}));

        // The newest few only.
        for (int i = 0; i < 8; ++i)
            m_window->recentFiles().add(m_dir.filePath(QStringLiteral("n%1.csv").arg(i)));
        // Files n0 to n7 were added, so the list runs from n7 down and stops at the limit. With a
        // limit of 5, for example, it would be n7 to n3, and the older a and c would be pushed out
        // as well.
        QStringList newest;
        for (int i = 7; i > 7 - ui::RecentFiles::limit; --i)
            newest << m_dir.filePath(QStringLiteral("n%1.csv").arg(i));
        QCOMPARE(m_window->recentFiles().paths(), newest);

        // A window whose list is not kept writes nothing.
        m_services.keepsRecentFiles = false;
        openWindow(m_services);
        QVERIFY(m_window->openFile(path("a.csv")));
        QVERIFY(m_window->recentFiles().paths().isEmpty());
        // A list made afresh reads the settings and must still find what the earlier window left,
        // without the a.csv just opened.
        QCOMPARE(ui::RecentFiles().paths(), newest);
        openWindow(m_services);
        QMetaObject::invokeMethod(test::control<QMenu>(m_window.get(), QStringLiteral("mnuRecent")), "aboutToShow");
        // With no list to show, the menu holds an entry that says so.
        QCOMPARE(test::control<QMenu>(m_window.get(), QStringLiteral("mnuRecent"))->actions().front()->text(),
                 q("（なし）"));
    }

    void exportEqualsTheBatch()
    {
        // The example bill with prices, a blank line and a broken record.
        QByteArray bytes = readAll(q(TAVRILO_EXAMPLE_BILL));
        // The replacement below expects the header at the very start of the file.
        QVERIFY(bytes.startsWith("kind,"));
        // The example has no prices, so the header gets a seventh column; records with fewer
        // fields remain as they are.
        bytes.replace("kind,size,length,quantity,material,note", "kind,size,length,quantity,material,note,unit_price");
        // The last record has text after a closing quote, so it cannot be split properly. Window
        // and batch must treat it alike.
        bytes += "\nflat-bar,FB9x50,2000,3,,priced,120\nangle,\"L75,x\"x,1,1\n";
        QVERIFY(writeAll(path("example.csv"), bytes));
        QVERIFY(m_window->openFile(path("example.csv")));
        m_window->model().setUnitPrice({0, 1}, q("98.5"));
        // Saved before the export because the batch reads this file. The price set in the model
        // has to reach it, and the name proposed for the export comes from it.
        QVERIFY(m_window->saveTo(path("saved.csv")));

        // The dialog is a fake that returns this path and remembers what name was proposed to it.
        m_dialogs.exportPath = path("weighed.csv");
        trigger("mnuExportWeighed");
        QCOMPARE(m_dialogs.suggestedExport, path("saved-重量.csv"));
        QVERIFY(m_warnings.texts.isEmpty());
        QCOMPARE(status(), q("重量付きで書き出しました: weighed.csv"));

        QProcess calc;
        calc.start(q(TAVRILO_CALC), {q("batch"), path("saved.csv")});
        QVERIFY(calc.waitForFinished(60000));
        const QByteArray batch = calc.readAllStandardOutput();
        // Without these two checks a batch that printed nothing would equal an empty export and
        // pass.
        QVERIFY(batch.contains("total,"));
        QVERIFY(batch.contains("98.5"));
        QCOMPARE(readAll(path("weighed.csv")), batch);
    }

    // Targets are relative to the test folder. The first names a folder that does not exist, the
    // second a folder where the file should go.
    void exportFails_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why");
        QTest::newRow("folder gone") << q("gone/out.csv") << q("書き出し先のフォルダがありません");
        QTest::newRow("a folder of that name") << q("taken") << q("同じ名前のフォルダがあります");
    }
    void exportFails()
    {
        QFETCH(QString, target);
        QFETCH(QString, why);
        // Also succeeds if the folder exists, as it does in the second data row.
        QVERIFY(QDir(m_dir.path()).mkpath(q("taken")));
        m_window->model().setLines(sampleLines());
        QVERIFY(!m_window->exportTo(m_dir.filePath(target)));
        // The warning names the file without its folder: "out.csv" for "gone/out.csv".
        QCOMPARE(
            m_warnings.texts,
            QStringList{QStringLiteral("「%1」に書き出せませんでした: %2").arg(QFileInfo(target).fileName(), why)});
    }

    void autosaveFollowsTheChanges()
    {
        QTemporaryDir folder;
        m_services.autosaveFolder = folder.path();
        openWindow(m_services);
        // Short, so that the waiting checks below see a copy soon after each change.
        m_window->autosave().setInterval(20);
        const QString copy = ui::BillAutosave::copyPath(folder.path());
        BillModel& model = m_window->model();
        QVERIFY(!QFile::exists(copy));

        // Reads the copy from the disk at every call. QTRY_COMPARE repeats it until the copy has
        // caught up with the bill.
        const auto copied = [&] { return inputs(ui::readBillFile(copy).lines); };
        model.insertLines(0, {sampleLines()[0].line, sampleLines()[2].line});
        QTRY_COMPARE(copied(), inputs(model.fileLines()));
        model.setData(model.index(1, BillModel::Quantity), q("7"));
        QTRY_COMPARE(copied(), inputs(model.fileLines()));
        // Saved: the copy has done its work.
        QVERIFY(m_window->saveTo(path("kept.csv")));
        // Checked without waiting: the copy must be gone when saveTo() returns, while a new copy
        // may take a moment to appear.
        QVERIFY(!QFile::exists(copy));
        // After a save even an undo is an unsaved change, as the bill now differs from its file,
        // so a copy is due again.
        model.undoStack().undo();
        QTRY_VERIFY(QFile::exists(copy));
        // Back at the saved state, nothing is unsaved.
        model.undoStack().redo();
        QVERIFY(!QFile::exists(copy));
        model.undoStack().undo();
        QTRY_VERIFY(QFile::exists(copy));
        // Closed with the changes given up.
        m_dialogs.unsaved = ui::BillDialogs::Unsaved::Discard;
        // The user has chosen to lose the changes, so a copy left behind would be offered at the
        // next start for no reason.
        QVERIFY(m_window->close());
        QVERIFY(!QFile::exists(copy));
    }

    void autosaveFailureIsSaid()
    {
        QTemporaryDir folder;
        // A file where the folder should be.
        QVERIFY(writeAll(folder.filePath(q("blocked")), "x"));
        m_services.autosaveFolder = folder.filePath(q("blocked"));
        openWindow(m_services);
        m_window->autosave().setInterval(20);
        m_window->model().insertLines(0, {sampleLines()[0].line});
        // The copy is tried after a delay, so this waits for the beginning of the message; the
        // full text with its reason is compared afterwards.
        QTRY_VERIFY(status().startsWith(q("自動保存できませんでした: ")));
        QCOMPARE(status(), q("自動保存できませんでした: フォルダを作れません: ") + folder.filePath(q("blocked")));
    }

    // Killed in the middle of edits, a process loses nothing older than its last copy.
    void crashLosesNothingOlderThanTheLastCopy()
    {
        // Set before the folder is asked for and before Program starts, since Program is not told
        // the folder and has to arrive at the same one.
        QCoreApplication::setApplicationName(q("Tavrilo"));
        const QString folder = ui::BillAutosave::standardFolder();
        QVERIFY(folder.startsWith(QDir::homePath()));
        // A copy left by something earlier must not be taken for the child's.
        ui::BillAutosave::discardPending(folder);

        QProcess child;
        // Standard output carries the reports and is read here; what the child writes to standard
        // error goes straight to the output of this test.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same executable. main() sees the flag and goes to editUntilKilled(), and the
        // child inherits the temporary home.
        child.start(QCoreApplication::applicationFilePath(), {q("--edit-until-killed"), folder});
        QVERIFY(child.waitForStarted());
        int lastSaved = 0;
        int reports = 0;
        QByteArray out;
        // Data arrives in pieces of any size, so only complete lines are taken and a partial one
        // waits in out for its end. From "saved 42" the part after six characters gives 42.
        const auto readReports = [&] {
            out += child.readAllStandardOutput();
            qsizetype end = 0;
            while ((end = out.indexOf('\n')) >= 0) {
                const QByteArray report = out.left(end);
                out.remove(0, end + 1);
                QVERIFY2(report.startsWith("saved "), report.constData());
                lastSaved = std::max(lastSaved, report.mid(6).toInt());
                ++reports;
            }
        };
        // Stops waiting when the child ends or stays silent for 30 seconds, so a broken child
        // fails the count below and does not hang the test.
        while (reports < 3 && child.state() == QProcess::Running && child.waitForReadyRead(30000))
            readReports();
        QCOMPARE(reports, 3);
        // SIGKILL cannot be caught, so the child has no chance to write a last copy or to tidy up.
        QVERIFY(::kill(static_cast<pid_t>(child.processId()), SIGKILL) == 0);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        readReports(); // reports written before the kill landed
        QVERIFY(lastSaved > 0);

        // The next start offers the bill and shows it.
        FakeQuestion question;
        app::Program program;
        QVERIFY(program.offerBillRestore(&question));
        QCOMPARE(question.asked.size(), 1);
        ui::BillWindow& bill = program.title().billWindow();
        QVERIFY(bill.isVisible());
        QVERIFY(bill.isWindowModified());
        const BillModel& model = bill.model();
        // At least, not exactly: a newer copy may have been written just before the kill without
        // its report getting out.
        QVERIFY2(model.rowCount() >= lastSaved,
                 qPrintable(QStringLiteral("%1 < %2").arg(model.rowCount()).arg(lastSaved)));
        // The child's bill was never saved and has no name, so the question calls it untitled. The
        // count asked about must be the count restored.
        QCOMPARE(question.asked.front(), QStringLiteral("無題 (%1)").arg(model.rowCount()));
        // The rows must be the child's lines from 1 on, without gap or repeat, so a copy that
        // mixed old and new content would show here.
        for (int r = 0; r < model.rowCount(); ++r) {
            const bill::Line expected = childLine(r + 1);
            QCOMPARE(model.line(r).note, expected.note);
            QCOMPARE(model.line(r).length, expected.length);
            QCOMPARE(model.message(r), QString());
        }
        // Marks the restored bill as saved, so that no unsaved changes remain when program is
        // destroyed at the end of the scope.
        bill.model().undoStack().setClean();
    }

    void restoreQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("restore") << true;
        QTest::newRow("discard") << false;
    }
    void restoreQuestion()
    {
        QFETCH(bool, answer);
        QCoreApplication::setApplicationName(q("Tavrilo"));
        const QString folder = ui::BillAutosave::standardFolder();
        QVERIFY(QDir().mkpath(folder));
        // Written by hand in place of a crashed process: a bill file with a byte order mark, a
        // header and one line, hence the "(1)" in the question.
        QVERIFY(writeAll(ui::BillAutosave::copyPath(folder),
                         "\xEF\xBB\xBFkind,size,length,quantity,material,note,unit_price\r\n"
                         "angle,L75x75x6,1000,2,,kept,\r\n"));
        // Beside the copy lies the path of the bill it belongs to. The question, the window title
        // and the file path are all expected to follow from it.
        QVERIFY(writeAll(QDir(folder).filePath(q("autosave-file.txt")), path("mine.csv").toUtf8()));
        FakeQuestion question;
        question.answer = answer;
        app::Program program;
        // The result tells whether a bill was restored, so it equals the answer given.
        QCOMPARE(program.offerBillRestore(&question), answer);
        QCOMPARE(question.asked, QStringList{q("mine.csv (1)")});
        if (answer) {
            ui::BillWindow& bill = program.title().billWindow();
            QCOMPARE(bill.model().rowCount(), 1);
            QCOMPARE(bill.model().line(0).note, std::string("kept"));
            QCOMPARE(bill.filePath(), path("mine.csv"));
            // The [*] is Qt's place for the mark of a modified window; windowTitle() returns it as
            // it was set.
            QCOMPARE(bill.windowTitle(), q("mine.csv[*] - 部材表 - Tavrilo"));
            QVERIFY(bill.isWindowModified());
            // Saved, the copy goes.
            QVERIFY(bill.saveTo(path("mine.csv")));
        }
        // Holds for both answers: the save above removed the copy, or the refusal did.
        QVERIFY(!QFile::exists(ui::BillAutosave::copyPath(folder)));
        // Nothing left: nothing to ask.
        FakeQuestion again;
        QVERIFY(!program.offerBillRestore(&again));
        QVERIFY(again.asked.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Must come before the home below is made: the child has to keep the HOME it inherited, or it
    // would work apart from its parent.
    if (argc == 3 && std::strcmp(argv[1], "--edit-until-killed") == 0)
        return editUntilKilled(argc, argv);
    // Settings and data in a home of this run's own, which the child shares.
    QTemporaryDir home;
    // Without a home of its own the run would touch the user's settings, so it ends before any
    // test.
    if (!home.isValid())
        return 2;
    // Set before QApplication and any QSettings exist, so that no path is worked out from the real
    // home. The directory is declared before app and is therefore removed after it.
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    BillDataTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "billdata_test.moc"
