// Hostile inputs in one table: every section window, the pipe window, every
// plate window and the command line, each input with the exact message it
// gets. A window shows that one message and keeps every text as it was,
// but for the boxes the procedure rewrites; out of range is refused with the
// same messages everywhere, never wrapped around, never "inf" or "nan".

#include "testsupport.h"
#include "ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tav;

namespace {

// The tests compare these texts whole: windows() expects exactly one of them in the warning
// recorder, commandLine() expects one as all of standard error or as the last column of a row. A
// changed word or punctuation mark in the program has to be changed here too.
const QString noSection = QStringLiteral("材料を選択してください！");
const QString noNumber = QStringLiteral("数値をいれてください！");
const QString notANumber = QStringLiteral("数値以外の文字が存在するので計算できません！");
const QString tooLarge = QStringLiteral("数値が大きすぎて計算できません！");
// Expected for a density that is empty, letters or NaN. A density that is a number but out of
// range, such as 1e39 or 1e400, gets tooLarge instead.
const QString badDensity = QStringLiteral("基本質量に数値をいれてください！");
const QString negative = QStringLiteral("負の値は計算できません！");
// Expected when the boxes do not make a possible shape, such as a hole of 501 in a plate 500 wide.
// The chamfer of 1e400 is listed with this message too, not with tooLarge.
const QString cannot = QStringLiteral("計算できません！");
const QString noData = QStringLiteral("申し訳ありませんが、データにありません。");

// One row of the window table. windows() applies the fields in their order here: type, click the
// options, choose the size, press, compare. Rows are filled in by position, so a new field belongs
// at the end with a default, as `rewritten` has.
struct WindowCase {
    const char* name;
    const char* window;                                     // the window's object name
    // Typed in this order; a box not named here keeps what the window opened with.
    std::vector<std::pair<const char*, std::string>> typed; // box (or thickness combo) and its text, UTF-8
    std::vector<const char*> clicked;                       // option buttons clicked first
    // Must equal the list entry to the last blank, as in "  6A", and must match one entry only.
    // Plate rows give none.
    const char* size;                                       // the list entry chosen, if any
    // A row without a button needs a size, because the click on that size is then the step under
    // test.
    const char* pressed;                                    // the button; none: choosing the size is the step
    QString message;
    // Object name and the text expected afterwards. An empty Text2D followed by letters in the
    // thickness ends as "0", because the box is filled in before the thickness is refused; with
    // "abc" in Text2D the box stays as typed and is not listed.
    std::vector<std::pair<const char*, const char*>> rewritten = {}; // boxes the step may rewrite
};

// About 1e10000, far above the largest Double of about 1.8e308. It has to stand above windowCases,
// which copies it while being initialised; within one file such objects are initialised from top
// to bottom.
const std::string digits10k(10000, '9');

// Many rows sit just past a limit. 2147483648 is 2^31, one more than a signed 32-bit integer
// holds. A hole count of 40000 is above 32767, and -32769 is one below -32768, so it gets
// tooLarge, while -1 is in range and gets the message for negatives. The count -0.5 is expected to
// become "0" and is not refused as negative; the row ends in `cannot`, with a hole of 501 in a
// plate of 500. Keep such neighbours together when changing a row, since each pair fixes which
// check comes first.
const std::vector<WindowCase> windowCases = {
    // Section windows: the length, the density, the order of the checks.
    {"no section chosen", "frmAngle", {{"TextNagasa", "5500"}}, {}, nullptr, "CommandKeisan", noSection},
    {"empty length", "frmAngle", {}, {}, "L 75x 75x 6", "CommandKeisan", noNumber},
    {"letters", "frmAngle", {{"TextNagasa", "abc"}}, {}, "L 75x 75x 6", "CommandKeisan", notANumber},
    {"a unit after the number", "frmAngle", {{"TextNagasa", "12mm"}}, {}, "L 75x 75x 6", "CommandKeisan", notANumber},
    {"beyond the Double range", "frmAngle", {{"TextNagasa", "1e400"}}, {}, "L 75x 75x 6", "CommandKeisan", tooLarge},
    {"NaN", "frmAngle", {{"TextNagasa", "NaN"}}, {}, "L 75x 75x 6", "CommandKeisan", notANumber},
    {"inf", "frmAngle", {{"TextNagasa", "inf"}}, {}, "L 75x 75x 6", "CommandKeisan", notANumber},
    {"a density that is no number",
     "frmAngle",
     {{"TextHiju", "abc"}, {"TextNagasa", "1000"}},
     {},
     "L 75x 75x 6",
     "CommandKeisan",
     badDensity},
    {"a density beyond the Single range",
     "frmAngle",
     {{"TextHiju", "1e39"}, {"TextNagasa", "1000"}},
     {},
     "L 75x 75x 6",
     "CommandKeisan",
     tooLarge},
    {"beyond the Double range, negative",
     "frmFAngle",
     {{"TextNagasa", "-1e400"}},
     {},
     "L125x 75x 7",
     "CommandKeisan",
     tooLarge},
    {"hexadecimal", "frmFAngle", {{"TextNagasa", "0x10"}}, {}, "L125x 75x 7", "CommandKeisan", notANumber},
    {"grams beyond 32 bits", "frmChannel", {{"TextNagasa", "1e10"}}, {}, "C 75x 40x   5", "CommandKeisan", tooLarge},
    {"an empty density",
     "frmChannel",
     {{"TextHiju", ""}, {"TextNagasa", "1000"}},
     {},
     "C 75x 40x   5",
     "CommandKeisan",
     badDensity},
    {"blanks only", "frmIBeam", {{"TextNagasa", "   "}}, {}, "I100x 75x   5", "CommandKeisan", notANumber},
    {"a full-width unit",
     "frmIBeam",
     {{"TextNagasa", "１，０００ｍｍ"}},
     {},
     "I100x 75x   5",
     "CommandKeisan",
     notANumber},
    {"a short thousands group",
     "frmHBeam",
     {{"TextNagasa", "1,00"}},
     {},
     "H100x 50x  4/  6",
     "CommandKeisan",
     notANumber},
    {"a density beyond the Double range",
     "frmHBeam",
     {{"TextHiju", "1e400"}, {"TextNagasa", "1000"}},
     {},
     "H100x 50x  4/  6",
     "CommandKeisan",
     tooLarge},
    {"10^4 digits", "frmFB", {{"TextNagasa", digits10k}}, {}, "FB 25.4x350", "CommandKeisan", tooLarge},
    {"a density NaN",
     "frmFB",
     {{"TextHiju", "NaN"}, {"TextNagasa", "1000"}},
     {},
     "FB 25.4x350",
     "CommandKeisan",
     badDensity},
    {"a right-to-left mark", "frmMB", {{"TextNagasa", "\u200f123"}}, {}, "φ200", "CommandKeisan", notANumber},
    {"half a UTF-8 sequence", "frmMB", {{"TextNagasa", "5\xe3\x80"}}, {}, "φ200", "CommandKeisan", notANumber},
    {"two signs", "frmKB", {{"TextNagasa", "--5"}}, {}, "□ 50", "CommandKeisan", notANumber},
    {"a control character", "frmKB", {{"TextNagasa", "\u00015"}}, {}, "□ 50", "CommandKeisan", notANumber},
    {"empty length", "frmRail", {}, {}, "JIS50kgレール", "CommandKeisan", noNumber},
    {"grams beyond 32 bits", "frmRail", {{"TextNagasa", "2147483648"}}, {}, "JIS50kgレール", "CommandKeisan", tooLarge},
    // The pipe window: its options, its refused sizes.
    {"no size after a material button",
     "frmPipe",
     {{"TextNagasa", "1000"}},
     {"OptionSTPG"},
     nullptr,
     "CommandKeisan",
     noSection},
    {"no thickness under STPG schedule 10", "frmPipe", {}, {"OptionSTPG", "Option10"}, "  6A", nullptr, noData},
    {"beyond the Double range", "frmPipe", {{"TextNagasa", "1e400"}}, {}, "100A", "CommandKeisan", tooLarge},
    {"letters", "frmPipe", {{"TextNagasa", "abc"}}, {}, "100A", "CommandKeisan", notANumber},
    // Plate windows: required, optional and hole-count boxes, thickness and density.
    {"an empty required box", "frmPLkaku", {{"Text1B", "2000"}, {"Combot1", "10"}}, {}, nullptr, "Command1", noNumber},
    {"letters in a box",
     "frmPLkaku",
     {{"Text1A", "abc"}, {"Text1B", "2000"}, {"Combot1", "10"}},
     {},
     nullptr,
     "Command1",
     notANumber},
    {"an empty thickness", "frmPLkaku", {{"Text1A", "1000"}, {"Text1B", "2000"}}, {}, nullptr, "Command1", noNumber},
    {"a box beyond the Double range",
     "frmPLkaku",
     {{"Text1A", "1e400"}, {"Text1B", "2000"}, {"Combot1", "10"}},
     {},
     {},
     "Command1",
     tooLarge},
    {"grams beyond 32 bits",
     "frmPLkaku",
     {{"Text1A", "1e6"}, {"Text1B", "1e6"}, {"Combot1", "10"}},
     {},
     nullptr,
     "Command1",
     tooLarge},
    {"a negative box",
     "frmPLkaku",
     {{"Text1A", "-1000"}, {"Text1B", "2000"}, {"Combot1", "10"}},
     {},
     nullptr,
     "Command1",
     negative},
    {"a hole wider than the plate",
     "frmPLkaku",
     {{"Text2A", "500"}, {"Text2B", "500"}, {"Text2D", "501"}, {"Combot2", "12"}},
     {},
     nullptr,
     "Command2",
     cannot},
    {"letters in an optional box, then in the thickness",
     "frmPLkaku",
     {{"Text2A", "500"}, {"Text2B", "500"}, {"Text2D", "abc"}, {"Combot2", "x"}},
     {},
     nullptr,
     "Command2",
     notANumber},
    {"an empty optional box, then letters in the thickness",
     "frmPLkaku",
     {{"Text2A", "500"}, {"Text2B", "500"}, {"Combot2", "x"}},
     {},
     nullptr,
     "Command2",
     notANumber,
     {{"Text2D", "0"}}},
    {"a hole count beyond 16 bits",
     "frmPLmaru",
     {{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "40000"}, {"Text3ds", "1"}, {"Combot3", "20"}},
     {},
     nullptr,
     "Command3",
     tooLarge},
    {"a hole count below 16 bits",
     "frmPLmaru",
     {{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "-32769"}, {"Text3ds", "1"}, {"Combot3", "20"}},
     {},
     nullptr,
     "Command3",
     tooLarge},
    {"a negative hole count",
     "frmPLmaru",
     {{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "-1"}, {"Text3ds", "22"}, {"Combot3", "20"}},
     {},
     nullptr,
     "Command3",
     negative},
    {"a half hole count",
     "frmPLmaru",
     {{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "-0.5"}, {"Text3ds", "501"}, {"Combot3", "20"}},
     {},
     nullptr,
     "Command3",
     cannot,
     {{"Text3X", "0"}}},
    {"NaN as the diameter", "frmPLmaru", {{"Text1D", "NaN"}, {"Combot1", "20"}}, {}, nullptr, "Command1", notANumber},
    {"a density beyond the Double range",
     "frmPLmaru",
     {{"TextHiju", "-1e400"}, {"Text2D", "500"}, {"Combot2", "20"}},
     {},
     nullptr,
     "Command2",
     tooLarge,
     {{"Text2A", "0"}}},
    {"a notch that takes more than the plate",
     "frmPLsankaku",
     {{"Text3A1", "100"}, {"Text3B1", "100"}, {"Text3R", "100"}, {"Combot3", "9"}},
     {},
     nullptr,
     "Command3",
     cannot,
     {{"Text3A2", "0"}, {"Text3B2", "0"}}},
    {"a density that is no number",
     "frmPLsankaku",
     {{"TextHiju", "abc"}, {"Text1A", "300"}, {"Text1B", "400"}, {"Combot1", "9"}},
     {},
     nullptr,
     "Command1",
     badDensity},
    {"a chamfer beyond the Double range",
     "frmPLsankaku",
     {{"Text2A1", "300"}, {"Text2B1", "400"}, {"Text2C", "1e400"}, {"Combot2", "9"}},
     {},
     nullptr,
     "Command2",
     cannot,
     {{"Text2A2", "0"}, {"Text2B2", "0"}}},
    {"an ideographic space only",
     "frmPLsankaku",
     {{"Text1A", "\u3000"}, {"Text1B", "400"}, {"Combot1", "9"}},
     {},
     {},
     "Command1",
     notANumber},
};

// One run of the command line program. Every row is a refusal, so commandLine() expects exit code
// 1 from all of them.
struct CommandCase {
    const char* name;
    std::vector<const char*> arguments;
    QByteArray input; // standard input, for batch
    // Counted from 1. In the bill with a good first line and 1e400 in the second, the message is
    // looked for in row 2.
    int line;         // batch: the output row whose error column holds the message (0: standard error)
    QString message;
};

// Ends in a newline so that copies can be joined into a longer bill. The last column, 2147483647,
// is 2^31 - 1, the largest signed 32-bit value, so it is still accepted as a number by itself.
const QByteArray heavyPlates = "square-1,A=1000 B=2000 t=10,,2147483647\n";

// The names alone tag the test rows, without a prefix, so each has to differ from the others. The
// last row joins three heavy lines and looks for its message in row 5, after the rows of the lines
// themselves.
const std::vector<CommandCase> commandCases = {
    {"a length beyond the Double range", {"section", "angle", "L75x75x6", "--length", "1e400"}, {}, 0, tooLarge},
    {"letters as the length", {"section", "angle", "L75x75x6", "--length", "abc"}, {}, 0, notANumber},
    {"an empty length", {"section", "angle", "L75x75x6", "--length", ""}, {}, 0, noNumber},
    {"a density that is no number",
     {"section", "h-beam", "H100x50x5/7", "--density", "abc", "--length", "1000"},
     {},
     0,
     badDensity},
    {"a density beyond the Single range",
     {"section", "angle", "L75x75x6", "--density", "1e39", "--length", "1"},
     {},
     0,
     tooLarge},
    {"no thickness under STPG schedule 10",
     {"section", "pipe", "6A", "--pipe", "STPG", "--schedule", "10"},
     {},
     0,
     noData},
    {"a hole count beyond 16 bits",
     {"plate", "round", "3", "D=500", "A=200", "X=40000", "d=1", "t=20"},
     {},
     0,
     tooLarge},
    {"a negative plate", {"plate", "square", "1", "A=-1", "B=1", "t=1"}, {}, 0, negative},
    {"a bill line beyond the Double range", {"batch"}, "angle,L75x75x6,1,1\nangle,L75x75x6,1e400,1\n", 2, tooLarge},
    {"a bill total beyond an exact text", {"batch"}, heavyPlates + heavyPlates + heavyPlates, 5, tooLarge},
};

} // namespace

class HostileTest : public QObject {
    Q_OBJECT

private:
    // Collects the warnings the windows raise. It is emptied before each row by init() and again
    // in windows() just before the step under test.
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Has to stay below the two recorders: members are initialised in the order of declaration,
    // and this one is given both.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};

    // Gives the caller a newly opened window of its own, so nothing typed in one row reaches the
    // next.
    std::unique_ptr<QDialog> open(const QString& name)
    {
        for (const test::ShapeWindow& shape : test::shapeWindows())
            if (shape.name == name)
                return shape.open(m_services);
        // Ends the whole test program, not just the row, so a misspelt window name in the table
        // cannot go unnoticed. It does not return, which is why no value follows.
        qFatal("no window %s", qPrintable(name));
    }

    // Every text the user sees or typed, and every choice, by control.
    static QMap<QString, QString> texts(QWidget* window)
    {
        // Keyed by object name; if two controls shared a name, the later one would replace the
        // earlier and only its text would be compared.
        QMap<QString, QString> shown;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Controls without a name would all fall on the same empty key, so they are left out
            // and changes in them are not seen.
            if (name.isEmpty())
                continue;
            if (auto* box = qobject_cast<QLineEdit*>(w))
                shown[name] = box->text();
            else if (auto* label = qobject_cast<QLabel*>(w))
                shown[name] = label->text();
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                shown[name] = combo->currentText();
            else if (auto* list = qobject_cast<QListWidget*>(w))
                shown[name] = list->selectedItems().isEmpty() ? QString() : list->selectedItems().front()->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
                shown[name] = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        }
        return shown;
    }

    // Replaces a box's text as an input method hands it over, whatever it holds.
    static void type(QWidget* window, const char* name, const std::string& utf8)
    {
        // Bytes that are not valid UTF-8 turn into replacement characters here, so the row with
        // half a sequence hands the window "5" followed by such a character, not the raw bytes.
        const QString text = QString::fromStdString(utf8);
        QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control, name);
        QLineEdit* box = qobject_cast<QLineEdit*>(control);
        // A combo is typed into through its edit field. One that is not editable has none, and the
        // null pointer is caught by the check below.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            box = combo->lineEdit();
        QVERIFY2(box, name);
        box->setFocus();
        // The old text has to go first, since a commit inserts at the cursor: without this, "abc"
        // would be added to a density already in the box. It also does all the work when the new
        // text is empty.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // A commit brings the whole text in one event, so full-width characters, a control
        // character or 10,000 digits need no key of their own.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // Delivered before the call returns, so the event can live on the stack and the text can
        // be checked at once.
        QApplication::sendEvent(box, &commit);
        // Makes sure the box took every character. Were a length limit or validator to cut the
        // text, the row would go on to test a different input from the one it names.
        QCOMPARE(box->text(), text);
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    // Qt Test calls this before every test function and every data row, so no row sees the
    // warnings of the one before.
    void init() { m_warnings.texts.clear(); }

    // A shape window added to the program meets the table too.
    void everyWindowHasItsCases()
    {
        // One row for a window is enough to pass. The opposite mistake, a row for a window that
        // does not exist, is caught by open().
        for (const test::ShapeWindow& shape : test::shapeWindows())
            QVERIFY2(std::any_of(windowCases.begin(), windowCases.end(),
                                 [&](const WindowCase& c) { return shape.name == QLatin1String(c.window); }),
                     qPrintable(shape.name));
    }

    void windows_data()
    {
        // Only the index travels through the test data, so the case struct need not be made known
        // to Qt's type system.
        QTest::addColumn<int>("index");
        // The window name goes in front because case names repeat: "empty length" is used for both
        // frmAngle and frmRail.
        for (std::size_t i = 0; i < windowCases.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1: %2").arg(QLatin1String(windowCases[i].window), QLatin1String(windowCases[i].name))))
                << int(i);
    }
    void windows()
    {
        QFETCH(int, index);
        const WindowCase& c = windowCases[std::size_t(index)];
        const std::unique_ptr<QDialog> window = open(QLatin1String(c.window));
        // The name open() searched by comes from the list of shape windows; this checks that the
        // window itself carries the same one.
        QCOMPARE(window->objectName(), QLatin1String(c.window));
        window->show();
        window->activateWindow();
        // A box only receives the keyboard focus in an active window, and type() relies on that
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        for (const auto& [name, text] : c.typed)
            type(window.get(), name, text);
        for (const char* name : c.clicked)
            QTest::mouseClick(window->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
        // Used only when the row names a size or has no button, so a window without a List1 can go
        // through the same steps.
        auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
        int row = -1;
        if (c.size) {
            const auto found = list->findItems(QString::fromUtf8(c.size), Qt::MatchExactly);
            // Also guards front() below: a size that is missing or listed twice stops the row
            // here.
            QCOMPARE(found.size(), 1);
            row = list->row(found.front());
            // Without a button the row is only looked up here. Its click has to wait until the
            // texts have been recorded, since it is the step under test.
            if (c.pressed)
                test::clickRow(list, row);
        }
        m_warnings.texts.clear(); // a density that is no number is already named at the selection

        // Taken after all typing and choosing, so figures filled in by choosing a size count as
        // the state to be kept, and only the last step can cause a difference.
        QMap<QString, QString> expected = texts(window.get());
        if (c.pressed)
            QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(c.pressed)), Qt::LeftButton);
        else
            test::clickRow(list, row);

        // Compares the whole list: silence, a second message or a different one all fail.
        QCOMPARE(m_warnings.texts, QStringList{c.message});
        // Replaces the recorded text of those boxes only; everything else must still read as
        // before the step.
        for (const auto& [name, text] : c.rewritten)
            expected[QLatin1String(name)] = QString::fromUtf8(text);
        QMap<QString, QString> shown = texts(window.get());
        // A size refused leaves nothing chosen, with every figure "0".
        if (!c.pressed)
            QCOMPARE(list->currentRow(), -1);
        // Whole maps are compared, so a changed figure, option or list choice fails as well as a
        // changed box.
        QCOMPARE(shown, expected);
        // No figure shown is an infinity or a NaN; only what was typed may read so.
        QStringList typed;
        // The exemption is for the exact text as typed: "NaN" may stay in its box, but a figure
        // reading "nan" fails even in that row.
        for (const auto& t : c.typed)
            typed << QString::fromStdString(t.second);
        for (const QString& text : shown)
            QVERIFY2(typed.contains(text) || !(text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                                               text.contains(QLatin1String("nan"), Qt::CaseInsensitive)),
                     qPrintable(text));
    }

    void commandLine_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < commandCases.size(); ++i)
            QTest::newRow(commandCases[i].name) << int(i);
    }
    void commandLine()
    {
        QFETCH(int, index);
        const CommandCase& c = commandCases[std::size_t(index)];
        QProcess calc;
        QStringList arguments;
        // Passed on as a list, without a shell, so the empty length "" arrives as an argument of
        // its own.
        for (const char* a : c.arguments)
            arguments << QString::fromUtf8(a);
        // TAVRILO_CALC has to be defined as a string literal for this to compile.
        calc.start(QStringLiteral(TAVRILO_CALC), arguments);
        QVERIFY(calc.waitForStarted());
        calc.write(c.input);
        // Marks the end of the input. A program reading to the end would otherwise keep waiting
        // until waitForFinished() gives up.
        calc.closeWriteChannel();
        QVERIFY(calc.waitForFinished());
        // Checked first because the exit code means nothing after a crash.
        QCOMPARE(calc.exitStatus(), QProcess::NormalExit);
        QCOMPARE(calc.exitCode(), 1);
        const QString out = QString::fromUtf8(calc.readAllStandardOutput());
        const QString err = QString::fromUtf8(calc.readAllStandardError());
        if (c.line == 0) {
            // Nothing but the message and one newline may be there, so an extra hint or a second
            // message fails.
            QCOMPARE(err, c.message + QLatin1Char('\n'));
            return;
        }
        const QStringList rows = out.split(QLatin1Char('\n'));
        // The newline after the last row leaves one empty piece at the end, so two complete rows
        // split into three pieces and row 2 passes this check.
        QVERIFY(rows.size() > c.line);
        // The comma in front makes the message the whole of the last column, not just the tail of
        // a longer text.
        QVERIFY2(rows[c.line - 1].endsWith(QLatin1Char(',') + c.message), qPrintable(rows[c.line - 1]));
        // No exemption is needed as in windows(), because the bills in the table contain neither
        // word.
        QVERIFY(!out.contains(QLatin1String("inf"), Qt::CaseInsensitive));
        QVERIFY(!out.contains(QLatin1String("nan"), Qt::CaseInsensitive));
    }
};

// The generated file included below is needed because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(HostileTest)
#include "hostile_test.moc"
