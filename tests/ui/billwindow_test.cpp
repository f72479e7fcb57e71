// The bill window: its menus and keys, editing by keyboard with undo and
// redo, the editors' completions, prices for several lines, files read and
// written, and the question before unsaved changes are lost.

#include "bill/line.h"
#include "bill/shapes.h"
#include "bill/totaltexts.h"
#include "fakebilldialogs.h"
#include "generatedbill.h"
#include "testsupport.h"
#include "ui/billwindow.h"

#include <QAction>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace tav;
using ui::BillModel;

namespace {

using test::q;
using test::readAll;
using test::texts;
using test::writeAll;

// Every text of every row, row by row.
QStringList allTexts(const BillModel& model)
{
    // Joins each row's display texts with a bar, over all the model's columns, so the worked-out
    // answers and the message count as well as the typed fields. roundTrip compares two such lists
    // to show that a saved file opens to the same bill.
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < BillModel::ColumnCount; ++c)
            row << model.index(r, c).data().toString();
        rows << row.join(u'|');
    }
    return rows;
}

// The seven captions in the order a file's fields come in, ended by CRLF. Saved files are expected
// to begin with this line, while a file to be read may go without it, as many of the cases below
// do.
const QByteArray header = "kind,size,length,quantity,material,note,unit_price\r\n";
// The UTF-8 byte order mark. A saved file is expected to begin with it whether or not the file
// that was read had one.
const QByteArray mark = "\xEF\xBB\xBF";

} // namespace

// Lets the enum travel in a QVariant, as the "answer" column of unsavedQuestion does. The macro
// specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(ui::BillDialogs::Unsaved)

class BillWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Built from the two recorders, which therefore have to be declared above it: members are
    // initialised in the order of their declaration.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    // Each window gets the address of this object. init() assigns a new value into it and never
    // replaces the object, so a test can set the next answer at any time.
    test::FakeBillDialogs m_dialogs;
    std::unique_ptr<ui::BillWindow> m_window;
    // One folder for the whole run. Files written by one test or data row are still there for the
    // next, so a test that needs certain bytes writes them itself.
    QTemporaryDir m_dir;

    // Looked up by object name on every call, since init() makes a new window for each test and
    // data row and a kept pointer would dangle.
    QTableView* table() { return test::control<QTableView>(m_window.get(), QStringLiteral("tblBill")); }
    QStringList totals()
    {
        // Each row becomes name, kilograms, tonnes and yen with bars between them:
        // "SS400|13.7|0.0137|" ends in a bar because no price gave a sum. Every cell needs an
        // item, for item() returns null for a cell without one.
        auto* t = test::control<QTableWidget>(m_window.get(), QStringLiteral("tblTotals"));
        QStringList rows;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < t->columnCount(); ++c)
                row << t->item(r, c)->text();
            rows << row.join(u'|');
        }
        return rows;
    }
    QString path(const char* name) { return m_dir.filePath(QString::fromUtf8(name)); }
    // Types into the current cell as a user does and ends with Enter.
    void type(const QString& text)
    {
        // The first key opens the editor, which takes the rest.
        QTest::keyClick(table(), text.at(0).toLatin1());
        // Null if the key opened no editor. The text given must not be empty, and must start with
        // a Latin-1 character, since that first key is sent as a single char.
        QWidget* editor = table()->indexWidget(table()->currentIndex());
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        // Asks the table afresh each time, because the editor goes away once its text is committed
        // and a kept pointer would be stale.
        const auto editing = [this] { return table()->indexWidget(table()->currentIndex()) != nullptr; };
        // Enter goes to the completer's list while it is open, as the keyboard does.
        for (int i = 0; i < 2 && editing(); ++i) {
            // With the completer's list open the first Enter goes to the list and may leave the
            // editor open; the second then ends the editing. Without a list one Enter is enough
            // and the loop stops early.
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : table()->indexWidget(table()->currentIndex()), Qt::Key_Return);
            // The delegate commits from the event loop.
            QCoreApplication::processEvents();
        }
        // A failed check in a helper leaves only the helper. The failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(!editing());
    }
    // Goes through a real file, so afterwards the window has the path fill.csv, no unsaved changes
    // and nothing to undo. For small bills like these the lines are there when openFile returns; a
    // large one arrives later, as largeBill shows.
    void fill(const QByteArray& bytes)
    {
        QVERIFY(writeAll(path("fill.csv"), bytes));
        QVERIFY(m_window->openFile(path("fill.csv")));
    }

private slots:
    void initTestCase()
    {
        test::quietOffscreenNotes();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        // The recorder outlives the window, so warnings of an earlier test would otherwise show up
        // in this one's list.
        m_warnings.texts.clear();
        m_dialogs = test::FakeBillDialogs{};
        m_window = std::make_unique<ui::BillWindow>(m_services, &m_dialogs);
        m_window->show();
        m_window->activateWindow();
        // Keys reach the table and the menu shortcuts fire only in an active window, so no test
        // starts before the activation has come through.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        // Many tests end with unsaved edits. Should a question come up while the window goes, the
        // answer is to drop them, not whatever the test had set last.
        m_dialogs.unsaved = ui::BillDialogs::Unsaved::Discard;
        m_window.reset();
    }

    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        // The action's object name also names the data row, so a failure tells which menu entry is
        // meant.
        const auto row = [](const char* menu, const char* action, const char* text, const char* keys) {
            QTest::newRow(action) << q(menu) << q(action) << q(text) << q(keys);
        };
        row("mnuBillFile", "mnuNew", "新規(&N)", "Ctrl+N");
        row("mnuBillFile", "mnuOpen", "開く(&O)…", "Ctrl+O");
        row("mnuBillFile", "mnuSave", "保存(&S)", "Ctrl+S");
        row("mnuBillFile", "mnuSaveAs", "名前を付けて保存(&A)…", "Ctrl+Shift+S");
        row("mnuBillFile", "mnuClose", "閉じる(&C)", "Ctrl+W");
        row("mnuBillEdit", "mnuUndo", "元に戻す(&U)", "Ctrl+Z");
        // The one entry with two shortcuts: menus() joins them in the action's own order, so
        // swapping them in the window fails here too.
        row("mnuBillEdit", "mnuRedo", "やり直し(&R)", "Ctrl+Y; Ctrl+Shift+Z");
        row("mnuBillEdit", "mnuInsertRow", "行を挿入(&I)", "Ins");
        row("mnuBillEdit", "mnuDeleteRows", "行を削除(&D)", "Ctrl+Del");
        row("mnuBillEdit", "mnuDuplicateRows", "行を複製(&L)", "Ctrl+D");
        row("mnuBillEdit", "mnuMoveUp", "上へ移動(&P)", "Alt+Up");
        row("mnuBillEdit", "mnuMoveDown", "下へ移動(&W)", "Alt+Down");
        row("mnuBillEdit", "mnuPrice", "価格(&K)…", "Ctrl+K");
    }
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        auto* m = test::control<QMenu>(m_window.get(), menu);
        auto* a = test::control<QAction>(m_window.get(), action);
        QVERIFY(m->actions().contains(a));
        QCOMPARE(a->text(), text);
        QStringList shown;
        // Reads shortcuts(), not shortcut(), which would give just the first. toString() writes
        // the portable form, hence "Ins" and "Del" in the table above whatever the system's
        // language.
        for (const QKeySequence& k : a->shortcuts())
            shown << k.toString();
        QCOMPARE(shown.join(QStringLiteral("; ")), keys);
    }

    void namesForScreenReaders()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("frmBill"));
        QCOMPARE(table()->accessibleName(), QStringLiteral("部材表"));
        QCOMPARE(test::control<QTableWidget>(m_window.get(), QStringLiteral("tblTotals"))->accessibleName(),
                 QStringLiteral("合計"));
    }

    // A line typed by keyboard, weighed at once; each cell one step back and forth.
    void keyboardEditingAndUndo()
    {
        // An empty bill still has its overall row: zero mass and an empty sum of money.
        QCOMPARE(totals(), texts({"合計|0|0|"}));
        table()->setFocus();
        // The inserted line is the first undo step; the four cells typed below are steps two to
        // five.
        QTest::keyClick(table(), Qt::Key_Insert);
        QCOMPARE(m_window->model().rowCount(), 1);
        const char* typed[] = {"angle", "L75x75x6", "1000", "2"};
        for (int c = 0; c < 4; ++c) {
            table()->setCurrentIndex(m_window->model().index(0, c));
            type(QString::fromUtf8(typed[c]));
        }
        // The completer's list took the activation with it when it closed.
        m_window->activateWindow();
        // The undo and redo keys below are shortcuts and would be lost on an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const BillModel& model = m_window->model();
        // 6.85 kg/m × 1 m × 2 pieces = 13.7 kg.
        QCOMPARE(model.index(0, BillModel::LineWeight).data().toString(), QStringLiteral("13.7"));
        // No material was typed, yet the mass is counted under SS400: an angle with an empty
        // material falls to that name in the totals.
        QCOMPARE(totals(), texts({"SS400|13.7|0.0137|", "合計|13.7|0.0137|"}));
        QVERIFY(m_window->isWindowModified());
        // windowTitle() returns the text with its [*] placeholder as set. Qt puts the asterisk
        // there only on the screen, so the modified state is checked apart from the title.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("無題[*] - 部材表 - Tavrilo"));

        // Takes back the quantity alone. The line stays but is refused for its empty quantity,
        // whose text would follow the colon of the message, and so it drops out of the totals
        // along with the SS400 row.
        QTest::keyClick(table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model.index(0, BillModel::Quantity).data().toString(), QString());
        QCOMPARE(model.index(0, BillModel::Message).data().toString(),
                 QStringLiteral("数量は1以上の整数で入力してください: "));
        QCOMPARE(totals(), texts({"合計|0|0|"}));
        QTest::keyClick(table(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(totals(), texts({"SS400|13.7|0.0137|", "合計|13.7|0.0137|"}));
        QTest::keyClick(table(), Qt::Key_Z, Qt::ControlModifier);
        // The second redo shortcut has to do the same as Ctrl+Y above.
        QTest::keyClick(table(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(model.index(0, BillModel::Quantity).data().toString(), QStringLiteral("2"));
        // All five steps back: no line, and nothing left unsaved.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model.rowCount(), 0);
        // Undoing back to the state the window started in makes the bill unmodified again, though
        // edits were made on the way.
        QVERIFY(!m_window->isWindowModified());
    }

    void rowsByKeyboard()
    {
        fill(header + "angle,L75x75x6,1000,1\r\nangle,L75x75x6,500,1\r\nangle,L75x75x6,2000,1\r\n");
        // 1 m + 0.5 m + 2 m = 3.5 m, and 3.5 × 6.85 kg/m = 23.975 kg.
        QCOMPARE(totals().last(), QStringLiteral("合計|23.975|0.023975|"));
        table()->setFocus();
        table()->setCurrentIndex(m_window->model().index(0, 0));
        // The copy goes in below its original and becomes the current row, so the lengths are
        // 1000, 1000, 500, 2000 with row 1 current. Two moves down then carry the copy to row 3.
        QTest::keyClick(table(), Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(table(), Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(table(), Qt::Key_Down, Qt::AltModifier);
        const auto lengths = [&] {
            QStringList l;
            for (int r = 0; r < m_window->model().rowCount(); ++r)
                l << m_window->model().index(r, BillModel::Length).data().toString();
            return l;
        };
        QCOMPARE(lengths(), texts({"1000", "500", "2000", "1000"}));
        // The current cell has to travel with the moved line, or the next key would act on another
        // one: the deletion below relies on it.
        QCOMPARE(table()->currentIndex().row(), 3);
        QTest::keyClick(table(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(lengths(), texts({"1000", "500", "2000"}));
        QCOMPARE(totals().last(), QStringLiteral("合計|23.975|0.023975|"));
        // Brings the deleted copy back: 23.975 + 6.85 = 30.825 kg.
        QTest::keyClick(table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(totals().last(), QStringLiteral("合計|30.825|0.030825|"));
    }

    void completions_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some");
        // Four fields, even if empty, are the fewest a line may have; with fewer it is marked as
        // broken (see brokenLinesAreMarked).
        QTest::newRow("kinds") << QByteArray("angle,,,") << int(BillModel::Kind) << 19
                               << texts({"angle", "pipe", "rail", "square-1", "triangle-3"});
        // The count comes from the shape tables themselves, so a size added there does not break
        // this row. The captions are offered with padding blanks, unlike the "L75x75x6" that other
        // tests type.
        QTest::newRow("angle sizes") << QByteArray("angle,,,") << int(BillModel::Size)
                                     << int(bill::sizesOf(*bill::findSectionKind("angle")).captions().size())
                                     << texts({"L 20x 20x 3", "L 75x 75x 6"});
        // A plate has no list of sizes. Its one completion is a pattern with the names of the
        // dimensions, to be filled in.
        QTest::newRow("plate boxes") << QByteArray("round-3,,,") << int(BillModel::Size) << 1
                                     << texts({"D= A= X= d= t="});
        QTest::newRow("materials") << QByteArray("angle,,,") << int(BillModel::Material) << 20
                                   << texts({"SS400", "SUS317J1", "SUSXM27"});
        QTest::newRow("rail has none") << QByteArray("rail,,,") << int(BillModel::Material) << 0 << QStringList();
        QTest::newRow("note has none") << QByteArray("angle,,,") << int(BillModel::Note) << 0 << QStringList();
    }
    // The editor of a cell completes from what the column offers for its row.
    void completions()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, column);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        fill(line + "\r\n");
        const QModelIndex cell = m_window->model().index(0, column);
        table()->setCurrentIndex(cell);
        table()->edit(cell);
        // Takes the table's own widget for the cell if there is one and the focused widget
        // otherwise. The cast gives null for anything but a line edit, which the next check
        // reports.
        auto* editor = qobject_cast<QLineEdit*>(table()->indexWidget(cell) ? table()->indexWidget(cell)
                                                                           : QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->accessibleName(), m_window->model().headerData(column, Qt::Horizontal).toString());
        // An editor without a completer and one with an empty list both count as offering nothing,
        // as the rail and note rows expect.
        const int offered = editor->completer() ? editor->completer()->model()->rowCount() : 0;
        QCOMPARE(offered, count);
        // The window's own list has to be as long as the one the editor shows; the single captions
        // are then looked up in this one.
        const QStringList listed = m_window->completions(0, column);
        QCOMPARE(listed.size(), count);
        for (const QString& s : some)
            QVERIFY2(listed.contains(s), qPrintable(s));
        // Closes the editor without committing, so the line is left as it was.
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // Every pipe option the editor offers is one the weigher reads: weighed,
    // or refused only because the size has no such schedule.
    void pipeOptionsWeigh()
    {
        // The completions depend on the row's kind, so a pipe has to be in the bill before its
        // options can be asked for.
        fill("pipe,100A,6000,1\r\n");
        const QStringList options = m_window->completions(0, BillModel::Material);
        QVERIFY(options.contains(QStringLiteral("STPG 40")));
        QVERIFY(options.contains(QStringLiteral("SGP")));
        bill::LineWeigher weigher;
        for (const QString& option : options) {
            // Weighed by a weigher of the test's own, outside the window, with the fields in the
            // order of a file's columns: kind, size, length, quantity, material, note, price.
            const bill::LineAnswer answer = weigher.weigh({"pipe", "100A", "6000", "1", option.toStdString(), {}, {}});
            QVERIFY2(answer.weighed() || answer.error == "申し訳ありませんが、データにありません。",
                     qPrintable(option + QStringLiteral(": ") + QString::fromStdString(answer.error)));
            // These two have to give a weight for 100A. Without this check the loop would also
            // pass if every option were refused for want of data.
            if (option == QStringLiteral("SGP") || option == QStringLiteral("STPG 40"))
                QVERIFY(answer.weighed());
        }
    }

    void priceForSelectedLines_data()
    {
        QTest::addColumn<QVariant>("answer"); // a text, or nothing when cancelled
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("steps");
        // Two lines change but the stack grows by one, so a single undo takes the price back from
        // both.
        QTest::newRow("price") << QVariant(q("120")) << texts({"120", "5", "120"}) << QString() << 1;
        QTest::newRow("blanks trimmed") << QVariant(q(" 98.5 ")) << texts({"98.5", "5", "98.5"}) << QString() << 1;
        // An empty answer is not a cancelled one: it removes the price of the selected lines.
        QTest::newRow("cleared") << QVariant(QString()) << texts({"", "5", ""}) << QString() << 1;
        // A refused price changes no line and leaves no undo step, and the warning quotes the text
        // as typed.
        QTest::newRow("refused") << QVariant(q("12円")) << texts({"7", "5", ""})
                                 << q("単価は0以上の数値で入力してください: 12円") << 0;
        QTest::newRow("cancelled") << QVariant() << texts({"7", "5", ""}) << QString() << 0;
    }
    void priceForSelectedLines()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, prices);
        QFETCH(QString, warning);
        QFETCH(int, steps);
        fill(header + "angle,L75x75x6,1000,1,,,7\r\nangle,L75x75x6,500,1,,,5\r\nangle,L75x75x6,500,1\r\n");
        // An invalid QVariant stands for the cancelled dialog and becomes nullopt; an empty text
        // stays a real answer.
        m_dialogs.price = answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
        auto* selection = table()->selectionModel();
        // One cell each in rows 0 and 2, in different columns: a line counts as selected by any of
        // its cells. Row 1 is left out, so its price of 5 must survive in every case.
        selection->select(m_window->model().index(0, 1), QItemSelectionModel::Select);
        selection->select(m_window->model().index(2, 3), QItemSelectionModel::Select);
        test::control<QAction>(m_window.get(), QStringLiteral("mnuPrice"))->trigger();
        QStringList shown;
        for (int r = 0; r < 3; ++r)
            shown << m_window->model().index(r, BillModel::UnitPrice).data().toString();
        QCOMPARE(shown, prices);
        QCOMPARE(m_warnings.texts, warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(m_window->model().undoStack().count(), steps);
    }

    void priceWithoutLines()
    {
        // With a valid price ready, the warning can only come from there being no line to set it
        // on: the new window's bill is empty.
        m_dialogs.price = QStringLiteral("120");
        test::control<QAction>(m_window.get(), QStringLiteral("mnuPrice"))->trigger();
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("単価を設定する行を選んでください")});
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("saved");
        // The note holds a comma, so its quotes have to be there again in the saved file.
        const QByteArray priced = header + "angle,L75x75x6,1000,2,,\"a, b\",120\r\npipe,300A,6000,2,STPG 40,,\r\n";
        QTest::newRow("UTF-8 with its mark") << mark + priced << mark + priced;
        // Saving brings a file to one form: the mark, the header with unit_price, CRLF ends, and a
        // last comma for the price the old line lacked.
        QTest::newRow("UTF-8 without the mark, LF, six columns")
            << QByteArray("kind,size,length,quantity,material,note\nangle,L75x75x6,1000,2,,柱\n")
            << mark + header + "angle,L75x75x6,1000,2,,柱,\r\n";
        // 0x92 0x8C is 柱 in CP932. As UTF-8 the first byte cannot start a character, which tells
        // the two encodings apart.
        QTest::newRow("CP932") << QByteArray("angle,L75x75x6,1000,2,SS400,\x92\x8c\r\n")
                               << mark + header + "angle,L75x75x6,1000,2,SS400,柱,\r\n";
        // An open quote, too few fields, a blank line and a field too many: each comes back as it
        // was read, so opening and saving a damaged file loses nothing.
        QTest::newRow("broken lines kept as read")
            << header + "angle,\"L75\r\nangle,L75x75x6\r\n\r\nangle,L75x75x6,1,1,,,1,extra\r\n"
            << mark + header + "angle,\"L75\r\nangle,L75x75x6\r\n\r\nangle,L75x75x6,1,1,,,1,extra\r\n";
    }
    // Opened and saved without edits: the same lines with the same texts.
    void roundTrip()
    {
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, saved);
        QVERIFY(writeAll(path("in.csv"), read));
        QVERIFY(m_window->openFile(path("in.csv")));
        QVERIFY(m_warnings.texts.isEmpty());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("in.csv[*] - 部材表 - Tavrilo"));
        QVERIFY(!m_window->isWindowModified());
        const QStringList opened = allTexts(m_window->model());
        QVERIFY(m_window->saveTo(path("out.csv")));
        QCOMPARE(readAll(path("out.csv")), saved);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("out.csv[*] - 部材表 - Tavrilo"));
        // Reads the saved file again and compares all columns, so that the messages and weights
        // must match and not just the bytes.
        QVERIFY(m_window->openFile(path("out.csv")));
        QCOMPARE(allTexts(m_window->model()), opened);
    }

    void brokenLinesAreMarked()
    {
        fill("angle,\"L75\r\nangle,L75x75x6\r\nangle,L75x75x6,1000,1\r\n");
        const BillModel& model = m_window->model();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.message(0), QStringLiteral("CSVの形式が正しくありません（引用符の対応を確かめてください）"));
        // A line that cannot be split into fields shows its raw text in the note column, where it
        // can still be read.
        QCOMPARE(model.index(0, BillModel::Note).data().toString(), QStringLiteral("angle,\"L75"));
        QCOMPARE(model.message(1), QStringLiteral("項目が足りません（kind,size,length,quantity が要ります）"));
        QCOMPARE(model.message(2), QString());
        // Refused lines are counted among the lines of the bill, so 3 lines with 2 errors, not 1
        // line with 2 left out.
        QCOMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("開きました: fill.csv（3 行、うち 2 行にエラー）"));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The length is given because the text holds zero bytes, at the first of which the array
        // would otherwise end. FF FE is the byte order mark of little-endian UTF-16.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEk\0i\0", 6)
                                << q("「bad.csv」を開けませんでした: UTF-16 のファイルは読めません。UTF-8 か Shift_JIS "
                                     "(CP932) で保存してください");
        // 0x82 cannot start a character in UTF-8. In CP932 it starts a pair, but 0xFF is no valid
        // second byte, so both readings fail.
        QTest::newRow("neither UTF-8 nor CP932")
            << QByteArray("angle,\x82\xff\x85,1\r\n")
            << q("「bad.csv」を開けませんでした: 文字コードを読み取れません。UTF-8 か Shift_JIS (CP932) "
                 "で保存してください");
        // The mark settles the encoding, so CP932 is not tried even though the rest would read as
        // such. The literal is in two parts because a hex escape takes in every hex digit after
        // it, and the "a" of "angle" is one.
        QTest::newRow("marked UTF-8 that is not")
            << QByteArray("\xEF\xBB\xBF"
                          "angle,\x92\x8c\r\n")
            << q("「bad.csv」を開けませんでした: UTF-8 として読めない文字があります");
    }
    // A file that cannot be read is said so, and the bill shown stays.
    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A good bill comes first, so that the checks below can tell an untouched window from one
        // emptied by the failed opening.
        fill("angle,L75x75x6,1000,1\r\n");
        QVERIFY(writeAll(path("bad.csv"), bytes));
        QVERIFY(!m_window->openFile(path("bad.csv")));
        QCOMPARE(m_warnings.texts, QStringList{message});
        QCOMPARE(m_window->filePath(), path("fill.csv"));
        QCOMPARE(m_window->model().rowCount(), 1);
    }

    void missingFile()
    {
        m_dialogs.openPath = path("none.csv");
        QVERIFY(!m_window->open());
        QCOMPARE(m_warnings.texts,
                 QStringList{QStringLiteral("「none.csv」を開けませんでした: ファイルが見つかりません")});
    }

    void failedSaves_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("needsPermissions");
        QTest::newRow("no such folder") << q("gone/bill.csv")
                                        << q("「bill.csv」を保存できませんでした: 保存先のフォルダがありません")
                                        << false;
        QTest::newRow("a folder of that name")
            << q("folder") << q("「folder」を保存できませんでした: 同じ名前のフォルダがあります") << false;
        QTest::newRow("no permission") << q("locked/bill.csv")
                                       << q("「bill.csv」を保存できませんでした: 保存先に書き込む許可がありません")
                                       << true;
    }
    // A failed save says why, leaves every file as it was and the bill unsaved.
    void failedSaves()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(bool, needsPermissions);
        // Permission bits do not stop the superuser, so the save would succeed and the case would
        // prove nothing.
        if (needsPermissions && geteuid() == 0)
            QSKIP("the superuser writes into any folder");
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("locked")));
        QVERIFY(writeAll(path("locked/bill.csv"), "old"));
        // Readable and enterable but not writable: the old file can be seen, while nothing can be
        // created or replaced in the folder. It has to be written before this line.
        QVERIFY(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner));
        fill("angle,L75x75x6,1000,1\r\n");
        const QByteArray before = readAll(path("fill.csv"));
        // An edit, so that there is something unsaved for the failed save to leave unsaved.
        QVERIFY(m_window->model().setData(m_window->model().index(0, BillModel::Quantity), QStringLiteral("3")));
        m_dialogs.savePath = m_dir.filePath(target);
        QVERIFY(!m_window->saveAs());
        // Unlocked before the comparisons, since a failed one returns at once. A folder still
        // locked would get in the way of the next data row and of removing the temporary folder.
        QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(m_warnings.texts, QStringList{message});
        QCOMPARE(readAll(path("fill.csv")), before);
        QCOMPARE(readAll(path("locked/bill.csv")), QByteArray("old"));
        QCOMPARE(m_window->filePath(), path("fill.csv"));
        QVERIFY(m_window->isWindowModified());
    }

    void unsavedQuestion_data()
    {
        QTest::addColumn<ui::BillDialogs::Unsaved>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("file");
        const QByteArray old = "angle,L75x75x6,1000,1\r\n";
        // The saved file has quantity 3 and the full form with mark, header and all seven fields,
        // while the other two answers leave the old bytes alone.
        QTest::newRow("save") << ui::BillDialogs::Unsaved::Save << true
                              << mark + header + "angle,L75x75x6,1000,3,,,\r\n";
        QTest::newRow("discard") << ui::BillDialogs::Unsaved::Discard << true << old;
        QTest::newRow("cancel") << ui::BillDialogs::Unsaved::Cancel << false << old;
    }
    // Closing with unsaved changes asks first and does as answered.
    void unsavedQuestion()
    {
        QFETCH(ui::BillDialogs::Unsaved, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, file);
        fill("angle,L75x75x6,1000,1\r\n");
        QVERIFY(m_window->close());
        QVERIFY(m_dialogs.asked.isEmpty()); // nothing to lose, nothing asked
        // close() only hid the window; the object and its bill are still there and can be shown
        // again for the second half.
        m_window->show();
        QVERIFY(m_window->model().setData(m_window->model().index(0, BillModel::Quantity), QStringLiteral("3")));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("fill.csv[*] - 部材表 - Tavrilo"));
        QVERIFY(m_window->isWindowModified());
        m_dialogs.unsaved = answer;
        QCOMPARE(m_window->close(), closes);
        QCOMPARE(m_dialogs.asked, QStringList{QStringLiteral("fill.csv")});
        QCOMPARE(m_window->isVisible(), !closes);
        QCOMPARE(readAll(path("fill.csv")), file);
        // Only saving clears the mark. Discarding closes the window but leaves the edit in its
        // model.
        QCOMPARE(m_window->isWindowModified(), answer != ui::BillDialogs::Unsaved::Save);
    }

    // A new bill asks the same question first; cancelled, the bill stays.
    void newBillAsksFirst()
    {
        fill("angle,L75x75x6,1000,1\r\n");
        // An inserted blank line is a change, and makes two rows, so the row count tells a kept
        // bill (2) from a new one (0).
        m_window->model().insertLines(1, {bill::Line{}});
        m_dialogs.unsaved = ui::BillDialogs::Unsaved::Cancel;
        QTest::keyClick(table(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(m_window->model().rowCount(), 2);
        m_dialogs.unsaved = ui::BillDialogs::Unsaved::Discard;
        QTest::keyClick(table(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(m_window->model().rowCount(), 0);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("無題[*] - 部材表 - Tavrilo"));
        // One question for each Ctrl+N: a cancelled one is not remembered as an answer for the
        // next.
        QCOMPARE(m_dialogs.asked.size(), 2);
    }

    void largeBill_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("weighed") << false;
        QTest::newRow("new bill meanwhile") << true;
    }
    // A large bill is weighed off the window's thread: the window answers
    // meanwhile, nothing changes the bill shown, and the lines come whole.
    void largeBill()
    {
        QFETCH(bool, cancelled);
        fill("angle,L75x75x6,1000,1\r\n");
        const std::string text = test::generatedBill(20000);
        QVERIFY(writeAll(path("large.csv"), QByteArray::fromStdString(text)));
        // Made before the file is opened, since a spy counts only the signals sent after it was
        // connected.
        QSignalSpy loaded(m_window.get(), &ui::BillWindow::loaded);
        auto* save = m_window->findChild<QAction*>(QStringLiteral("mnuSave"));
        auto* insert = m_window->findChild<QAction*>(QStringLiteral("mnuInsertRow"));
        QVERIFY(save && insert);
        // True means here that the reading has begun. The lines come later, with loaded(), and
        // until then the small bill and its path stay in place.
        QVERIFY(m_window->openFile(path("large.csv")));
        QVERIFY(m_window->isLoading());
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("読み込み中: large.csv…"));
        QVERIFY(!table()->isEnabled());
        QVERIFY(!save->isEnabled());
        QVERIFY(!insert->isEnabled());
        // New stays enabled while saving and editing are off: it is the way out of a long load.
        QVERIFY(m_window->findChild<QAction*>(QStringLiteral("mnuNew"))->isEnabled());
        QCOMPARE(m_window->model().rowCount(), 1);
        QCOMPARE(m_window->filePath(), path("fill.csv"));
        if (cancelled) {
            // Starting a new bill drops the load under way: the window is ready at once and empty.
            QVERIFY(m_window->newBill());
            QVERIFY(!m_window->isLoading());
            QCOMPARE(m_window->model().rowCount(), 0);
            QCOMPARE(m_window->filePath(), QString());
        } else {
            // wait() runs the event loop, which lets the window take over the result; it gives up
            // after 30 seconds.
            QVERIFY(loaded.wait(30000));
            QVERIFY(!m_window->isLoading());
            QCOMPARE(m_window->model().rowCount(), 20000);
            QCOMPARE(m_window->filePath(), path("large.csv"));
            QCOMPARE(m_window->windowTitle(), QStringLiteral("large.csv[*] - 部材表 - Tavrilo"));
            // Compares only up to the number of refused lines, which depends on the generated
            // text.
            QVERIFY(m_window->statusBar()->currentMessage().startsWith(
                QStringLiteral("開きました: large.csv（20000 行、うち ")));
            // The same lines and totals as weighed in one piece on this thread.
            ui::BillModel fresh;
            fresh.setLines(bill::readBillText(text));
            // Every 97th row, 0, 97, 194 and so on to 19982, makes 207 rows with all their
            // columns. The overall total below takes in the rows between.
            for (int r = 0; r < fresh.rowCount(); r += 97)
                for (int c = 0; c < ui::BillModel::ColumnCount; ++c)
                    QCOMPARE(m_window->model().index(r, c).data().toString(), fresh.index(r, c).data().toString());
            const bill::TotalTexts all = bill::totalTexts(fresh.totals().overallTotal());
            QCOMPARE(totals().last(), QStringLiteral("合計|%1|%2|%3")
                                          .arg(QString::fromStdString(all.kg), QString::fromStdString(all.tonnes),
                                               QString::fromStdString(all.yen)));
        }
        // A dropped load must not announce itself, while a finished one does so exactly once.
        QCOMPARE(loaded.size(), cancelled ? 0 : 1);
        // Both ways out, finished or dropped, have to give back everything that was switched off
        // during the load.
        QVERIFY(table()->isEnabled());
        QVERIFY(save->isEnabled());
        QVERIFY(insert->isEnabled());
        QVERIFY(!m_window->findChild<QProgressBar*>(QStringLiteral("ProgressLoading"))->isVisible());
        // Undo has nothing to take back from before the bill was opened.
        QVERIFY(!m_window->findChild<QAction*>(QStringLiteral("mnuUndo"))->isEnabled());
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is there
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BillWindowTest)
#include "billwindow_test.moc"
