// Pieces from the calculator windows into the bill: Ctrl+Enter and the
// weight box's menu calculate and hand over a line that weighs in the bill
// exactly what the window shows; a refused calculation hands over nothing.
// The title window keeps the bill usable while a calculator window is open,
// asks before an unsaved bill goes, and opens the bill named on its command line.

#include "fakebilldialogs.h"
#include "program.h"
#include "testsupport.h"
#include "titlewindow.h"
#include "ui/billwindow.h"
#include "ui/fixeddialog.h"
#include "ui/piecesink.h"
#include "ui/platewindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tav;

namespace {

// Every piece handed over goes into a real bill, which weighs it.
class BillSink final : public ui::PieceSink {
public:
    // Only a reference is kept, so the bill has to be declared before the sink and outlive it.
    explicit BillSink(ui::BillWindow& bill) : m_bill(bill) {}
    void addPiece(const bill::Line& piece) override
    {
        // Counted apart from the bill's rows, so that a piece handed over twice or not at all
        // shows up by itself.
        ++count;
        m_bill.addPiece(piece);
    }
    int count = 0;

private:
    ui::BillWindow& m_bill;
};

// The bill windows there are: the title window's is a window of its own.
QList<ui::BillWindow*> billWindows()
{
    // Hidden windows are listed too, so a bill found here is not necessarily on the screen. With
    // none, value(0) on the result gives null.
    QList<ui::BillWindow*> bills;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bill = qobject_cast<ui::BillWindow*>(w))
            bills << bill;
    return bills;
}

using test::q;
using test::texts;

// An overload beside test::q for the std::string fields of lines, kinds and answers. The bytes are
// read as UTF-8, which the Japanese size names need.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The window of a shape by the key a bill names it with ("angle", "square").
std::unique_ptr<QDialog> openShape(const QString& key, ui::Services& services)
{
    // Sections are searched before plates. The key names the window and not a column: "square"
    // opens the window whose columns give lines of kind "square-1", "square-2" and so on.
    for (const bill::SectionKind& kind : bill::sectionKinds())
        if (q(std::string(kind.key)) == key)
            return test::openSection(kind, services);
    for (const bill::PlateKind& kind : bill::plateKinds())
        if (q(std::string(kind.key)) == key)
            return std::make_unique<ui::PlateWindow>(*kind.plates, services);
    // qFatal ends the program, so no return is needed after it; a mistyped key in a table stops
    // the run here.
    qFatal("no shape %s", qPrintable(key));
}

// The lookup by object name that the helpers below share, for windows and for their actions alike.
template <typename T> T* child(QWidget* window, const char* name)
{
    return test::control<T>(window, q(name));
}

// Clears the box and then types, so that the text arrives key by key as from a user, with the
// signals and any input checks that go with it.
void type(QWidget* window, const char* box, const char* text)
{
    auto* edit = child<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, q(text));
}

// Works on editable combos, since lineEdit() is null on others. The text typed need not be an
// entry of the list.
void typeThickness(QWidget* window, const char* combo, const char* text)
{
    QComboBox* box = child<QComboBox>(window, combo);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), q(text));
}

// Return and the keypad's Enter are different keys in Qt, and the latter comes with the keypad
// modifier. Both have to trigger the shortcut, so the modifier is added for Key_Enter as a real
// keyboard would do.
void ctrlEnter(QWidget* window, const char* focus, Qt::Key key = Qt::Key_Return)
{
    QWidget* target = child<QWidget>(window, focus);
    // The focus matters beyond delivering the key: in a plate window it decides which column is
    // calculated.
    target->setFocus();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier;
    QTest::keyClick(target, key, modifiers);
}

// A weight as the window shows it, in the bill's separators.
QString billForm(QString shown, const NumberFormat& numbers)
{
    // The grouping marks must go first. German "1.234,5" becomes "1234,5" and then "1234.5"; the
    // other way round the new decimal point would be removed as well, leaving "12345".
    return shown.remove(q(numbers.group)).replace(q(numbers.decimal), QStringLiteral("."));
}

// Decimal mark first, grouping mark second, the order that billForm relies on.
const NumberFormat japanese{".", ","};
const NumberFormat german{",", "."};

} // namespace

// The tests build their own services, bill and calculator windows, because the separators differ
// from case to case. The recorders and the fake dialogs are shared through the members, so a loop
// that depends on an empty record has to clear it itself.
class BillAddTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    test::FakeBillDialogs m_dialogs;

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init()
    {
        // Runs once before each test function, not before each case of a loop inside it. The
        // answer the fake dialogs give is left alone here; a test that needs one sets it.
        m_warnings.texts.clear();
        m_dialogs.asked.clear();
    }

    // One window of each family, with the user's separators as they come:
    // the line handed over weighs in the bill what the window shows.
    void ctrlEnterAddsWhatTheWindowWeighs()
    {
        // A case is a window, the steps that fill it, the place where the key is pressed, and the
        // line the bill should then hold. The steps are a function because their order is part of
        // what is tested.
        struct Case {
            const char* name;
            const char* shape;
            NumberFormat numbers;
            std::function<void(QWidget*)> fill;
            const char* focus; // where Ctrl+Enter is pressed
            Qt::Key key;
            const char* answer; // the weight box that shows the weight
            bill::Line expected;
            const char* weight; // in the bill, kg; empty where the window's alone is known
        };
        const Case cases[] = {
            {"angle at SS400",
             "angle",
             japanese,
             [](QWidget* w) {
                 // The first angle has an area of 1.127, so at 7.85 one metre weighs 1.127 × 7.85
                 // / 10, shown as 0.885.
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 type(w, "TextNagasa", "1000");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"angle", "L 20x 20x 3", "1000", "1", "SS400", "", ""},
             "0.885"},
            // The density typed after the size was chosen is not in effect
            // until the size is chosen again: the piece is the SS400 one shown.
            {"angle, density typed but not read",
             "angle",
             japanese,
             [](QWidget* w) {
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 // At 7.5 the metre would weigh 0.845 kg. The expected 0.885 and the material
                 // SS400 show that the line follows the calculation, not the text now in the box.
                 type(w, "TextHiju", "7.5");
                 type(w, "TextNagasa", "1000");
             },
             "List1",
             Qt::Key_Enter,
             "TextKotae",
             {"angle", "L 20x 20x 3", "1000", "1", "SS400", "", ""},
             "0.885"},
            {"angle, decimal comma and a typed density",
             "angle",
             german,
             [](QWidget* w) {
                 // Here the density comes before the row, so choosing the row reads it. The line
                 // then carries "7.5" as its material and "1000.5" as its length: the user's comma
                 // and grouping point do not reach the bill.
                 type(w, "TextHiju", "7,5");
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 type(w, "TextNagasa", "1.000,5");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"angle", "L 20x 20x 3", "1000.5", "1", "7.5", "", ""},
             ""},
            {"angle at a material picked",
             "angle",
             japanese,
             [](QWidget* w) {
                 // A density that came from the material list is handed over by the material's
                 // name, not as a number.
                 test::pickItem(child<QComboBox>(w, "Combo1"), 5);
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 type(w, "TextNagasa", "2500");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"angle", "L 20x 20x 3", "2500", "1", "SUS317J1", "", ""},
             ""},
            {"rail, a fixed density",
             "rail",
             japanese,
             [](QWidget* w) {
                 // The rail offers no material, so that field of its line stays empty and the bill
                 // must find the density from the kind.
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 type(w, "TextNagasa", "5500");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"rail", "JIS 6kgレール", "5500", "1", "", "", ""},
             ""},
            {"pipe STPG schedule 40",
             "pipe",
             japanese,
             [](QWidget* w) {
                 // The material has to come first: under SGP, the choice a new window starts with,
                 // the schedules are disabled and a click on 40 would do nothing. The line names
                 // both choices, as "STPG 40".
                 QTest::mouseClick(child<QRadioButton>(w, "OptionSTPG"), Qt::LeftButton);
                 QTest::mouseClick(child<QRadioButton>(w, "Option40"), Qt::LeftButton);
                 test::clickRow(child<QListWidget>(w, "List1"), 2);
                 type(w, "TextNagasa", "6000");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"pipe", "", "6000", "1", "STPG 40", "", ""},
             ""},
            {"pipe SGP",
             "pipe",
             japanese,
             [](QWidget* w) {
                 // No option is clicked, so this covers the window's initial SGP, which has no
                 // schedule to add to the material.
                 test::clickRow(child<QListWidget>(w, "List1"), 1);
                 type(w, "TextNagasa", "4000");
             },
             "TextNagasa",
             Qt::Key_Return,
             "TextKotae",
             {"pipe", "", "4000", "1", "SGP", "", ""},
             ""},
            {"square plate, listed thickness",
             "square",
             japanese,
             [](QWidget* w) {
                 type(w, "Text1A", "1000");
                 type(w, "Text1B", "2000");
                 // The thickness is picked by position. The expected size stops at "t=", and the
                 // check below completes it with the text the combo shows.
                 test::pickItem(child<QComboBox>(w, "Combot1"), 15);
             },
             "Text1B",
             Qt::Key_Return,
             "Text1",
             {"square-1", "A=1000 B=2000 t=", "", "1", "SS400", "", ""},
             ""},
            // 1000 × 2000 × 10 mm at 7.85 is 157 kg; the optional hole is
            // left out and shown as 0; the second column is the one calculated.
            {"square plate with a hole, typed thickness, decimal comma",
             "square",
             german,
             [](QWidget* w) {
                 // A lone value in the first column. If that column were calculated by mistake,
                 // its empty boxes would bring a warning.
                 type(w, "Text1A", "5");
                 type(w, "Text2A", "1.000");
                 type(w, "Text2B", "2000");
                 // The bill gets "t=10" for "10,0" and "A=1000" for "1.000": the sizes are
                 // rewritten as plain numbers, not copied as typed.
                 typeThickness(w, "Combot2", "10,0");
             },
             "Text2B",
             Qt::Key_Return,
             "Text2",
             {"square-2", "A=1000 B=2000 D=0 t=10", "", "1", "SS400", "", ""},
             "157"},
            {"round plate, density typed",
             "round",
             japanese,
             [](QWidget* w) {
                 // A typed density that is not picked from the list goes into the line as the
                 // number itself.
                 type(w, "TextHiju", "7.93");
                 type(w, "Text1D", "600");
                 typeThickness(w, "Combot1", "12");
             },
             "Combot1",
             Qt::Key_Return,
             "Text1",
             {"round-1", "D=600 t=12", "", "1", "7.93", "", ""},
             ""},
        };
        for (const Case& c : cases) {
            // The services are built anew for each case because the separators are part of them.
            ui::Services services{m_warnings, m_shell, c.numbers};
            // Bill, sink and window are declared in this order so that they go in the reverse one:
            // the window lets go of the sink first, and the sink of the bill.
            ui::BillWindow bill(services, &m_dialogs);
            BillSink sink(bill);
            const std::unique_ptr<QDialog> window = openShape(q(c.shape), services);
            // The cast is unchecked and relies on every window from openShape being a FixedDialog,
            // the class that has the sink.
            static_cast<ui::FixedDialog*>(window.get())->setPieceSink(&sink);
            window->show();
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window.get()), c.name);
            c.fill(window.get());
            ctrlEnter(window.get(), c.focus, c.key);

            // Checked before the counts, so that a refused calculation is reported with its own
            // words and not just as a missing row.
            QVERIFY2(m_warnings.texts.isEmpty(), qPrintable(q(c.name) + u' ' + m_warnings.texts.join(u'/')));
            QCOMPARE(sink.count, 1);
            QCOMPARE(bill.model().rowCount(), 1);
            const bill::Line& line = bill.model().line(0);
            const bill::Line& e = c.expected;
            // The kind is compared before the size, since it decides how the size text is to be
            // read.
            QCOMPARE(q(line.kind), q(e.kind));
            // A listed thickness or a pipe size is the list's own text.
            if (std::string(c.shape) == "pipe")
                QCOMPARE(q(line.size), child<QListWidget>(window.get(), "List1")->selectedItems().front()->text());
            else if (e.size.back() == '=')
                QCOMPARE(q(line.size), q(e.size) + child<QComboBox>(window.get(), "Combot1")->currentText());
            else
                QCOMPARE(q(line.size), q(e.size));
            QCOMPARE(q(line.length), q(e.length));
            QCOMPARE(q(line.quantity), QStringLiteral("1"));
            QCOMPARE(q(line.material), q(e.material));
            QCOMPARE(q(line.note), QString());

            const QString shown = child<QLineEdit>(window.get(), c.answer)->text();
            // An empty box would mean that the shortcut handed over a piece without showing its
            // weight.
            QVERIFY2(!shown.isEmpty(), c.name);
            // The bill has worked this weight out by itself from the texts of the line. Agreement
            // with the window therefore shows that nothing was lost or rounded on the way.
            const bill::LineAnswer& answer = bill.model().answer(0);
            QVERIFY2(answer.weighed(), answer.error.c_str());
            QCOMPARE(q(answer.pieceWeight), billForm(shown, c.numbers));
            // The string is never null; an empty one, whose first character is the terminator,
            // leaves out the comparison with a fixed weight.
            if (*c.weight)
                QCOMPARE(q(answer.pieceWeight), q(c.weight));
            // The window goes on where it was.
            QCOMPARE(QApplication::activeWindow(), window.get());
        }
    }

    // A refused calculation shows its warning and adds nothing; a piece
    // already in the bill stays the only one.
    void refusedCalculationAddsNothing()
    {
        // Each case leaves one thing wrong and names the message it must bring. No answer box is
        // listed, because no weight is expected.
        struct Case {
            const char* name;
            const char* shape;
            std::function<void(QWidget*)> fill;
            const char* focus;
            const char* warning;
        };
        const Case cases[] = {
            {"no size chosen", "angle", [](QWidget* w) { type(w, "TextNagasa", "1000"); }, "TextNagasa",
             "材料を選択してください！"},
            {"no length", "flat-bar", [](QWidget* w) { test::clickRow(child<QListWidget>(w, "List1"), 4); }, "List1",
             "数値をいれてください！"},
            {"letters in the length", "channel",
             [](QWidget* w) {
                 // The row is chosen properly, so that the letter in the length is the one thing
                 // left to object to.
                 test::clickRow(child<QListWidget>(w, "List1"), 0);
                 type(w, "TextNagasa", "12a");
             },
             "TextNagasa", "数値以外の文字が存在するので計算できません！"},
            {"a plate box empty", "square", [](QWidget* w) { type(w, "Text1A", "1000"); }, "Text1A",
             "数値をいれてください！"},
            {"a negative plate box", "triangle",
             [](QWidget* w) {
                 // Plates refuse what sections allow: a section accepts a length of -1000 and
                 // gives a negative weight, but a plate's dimension may not be negative.
                 type(w, "Text1A", "-5");
                 type(w, "Text1B", "10");
                 typeThickness(w, "Combot1", "3");
             },
             "Text1B", "負の値は計算できません！"},
        };
        for (const Case& c : cases) {
            // init does not run between the cases, and the exact comparison below would otherwise
            // find the previous case's warning as well.
            m_warnings.texts.clear();
            ui::Services services{m_warnings, m_shell, japanese};
            ui::BillWindow bill(services, &m_dialogs);
            // With a row already there, a count of 1 rules out both an added piece and a bill that
            // was emptied by the refusal.
            bill.model().insertLines(0, {bill::Line{"angle", "L 20x 20x 3", "1000", "1", "", "", ""}});
            BillSink sink(bill);
            const std::unique_ptr<QDialog> window = openShape(q(c.shape), services);
            static_cast<ui::FixedDialog*>(window.get())->setPieceSink(&sink);
            window->show();
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window.get()), c.name);
            c.fill(window.get());
            ctrlEnter(window.get(), c.focus);
            // Exactly one message: the shortcut must not warn once for the calculation and again
            // for the piece it could not add.
            QCOMPARE(m_warnings.texts, QStringList{q(c.warning)});
            QCOMPARE(sink.count, 0);
            QCOMPARE(bill.model().rowCount(), 1);
        }
    }

    // The weight box's menu offers 部材表に追加 with the window's shortcut;
    // a plate's weight box adds its own column's plate.
    void weightBoxMenuAddsThePiece()
    {
        // The kind expected in the bill is what tells the columns of a plate window apart, here
        // the "-3" of the third.
        struct Case {
            const char* name;
            const char* shape;
            std::function<void(QWidget*)> fill;
            const char* answer;
            const char* kind;
        };
        const Case cases[] = {
            {"section", "h-beam",
             [](QWidget* w) {
                 test::clickRow(child<QListWidget>(w, "List1"), 3);
                 type(w, "TextNagasa", "12000");
             },
             "TextKotae", "h-beam"},
            {"third plate", "triangle",
             [](QWidget* w) {
                 // The first column is left incomplete on purpose. Were it calculated instead of
                 // the third, its empty boxes would bring a warning and no piece.
                 type(w, "Text1A", "50");
                 type(w, "Text3A1", "300");
                 type(w, "Text3A2", "200");
                 type(w, "Text3B1", "400");
                 type(w, "Text3B2", "100");
                 // Nothing is calculated yet at this point; the menu entry has to calculate as
                 // well as add.
                 typeThickness(w, "Combot3", "9");
             },
             "Text3", "triangle-3"},
        };
        for (const Case& c : cases) {
            m_warnings.texts.clear();
            ui::Services services{m_warnings, m_shell, japanese};
            ui::BillWindow bill(services, &m_dialogs);
            BillSink sink(bill);
            const std::unique_ptr<QDialog> window = openShape(q(c.shape), services);
            static_cast<ui::FixedDialog*>(window.get())->setPieceSink(&sink);
            window->show();
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window.get()), c.name);
            c.fill(window.get());

            auto* answer = child<QLineEdit>(window.get(), c.answer);
            // The event is sent straight to the box, with the position both in its own and in
            // screen coordinates. Sending returns after the menu is up, so the menu must be shown
            // without a loop of its own.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), answer->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(answer, &event);
            // A guarded pointer, because a menu may delete itself on closing; it then turns null
            // instead of dangling.
            QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, c.name);
            auto* add = menu->findChild<QAction*>(QStringLiteral("mnuAddToBill"));
            QVERIFY2(add, c.name);
            // The part after the tab is the shortcut as the menu displays it, and &B is the
            // mnemonic.
            QCOMPARE(add->text(), QStringLiteral("部材表に追加(&B)\tCtrl+Enter"));
            QVERIFY(add->isEnabled());
            // The box's own entries stay.
            QVERIFY(menu->actions().size() > 2);
            // Triggering the action stands in for a click on the entry and leaves the menu open.
            // It is closed next, or the following case could find it as the active popup.
            add->trigger();
            menu->close();

            QVERIFY2(m_warnings.texts.isEmpty(), qPrintable(m_warnings.texts.join(u'/')));
            QCOMPARE(sink.count, 1);
            QCOMPARE(q(bill.model().line(0).kind), q(c.kind));
            // No billForm is needed, since the Japanese decimal mark is the bill's own.
            QCOMPARE(q(bill.model().answer(0).pieceWeight), answer->text());
            QVERIFY(!answer->text().isEmpty());
        }
    }

    // Without a sink the windows offer no piece: Ctrl+Enter does nothing,
    // and the menu's entry is off.
    void withoutSinkNothingIsOffered()
    {
        ui::Services services{m_warnings, m_shell, japanese};
        const std::unique_ptr<QDialog> window = openShape(QStringLiteral("angle"), services);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The row and the length are both valid, so an empty answer afterwards can only be due to
        // the missing sink.
        test::clickRow(child<QListWidget>(window.get(), "List1"), 0);
        type(window.get(), "TextNagasa", "1000");
        ctrlEnter(window.get(), "TextNagasa");
        // Not even the calculation runs: the weight box stays empty instead of showing 0.885.
        QCOMPARE(child<QLineEdit>(window.get(), "TextKotae")->text(), QString());
        QVERIFY(!child<QAction>(window.get(), "actAddToBill")->isEnabled());
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // From the title window: the first piece brings the bill window up and
    // its status line says what was added; the calculator window is modal
    // to the title window only, so that the bill still takes clicks.
    void titleWindowAddsToItsBill()
    {
        ui::Services services{m_warnings, m_shell, japanese};
        app::TitleWindow title(services);
        title.setBillDialogs(&m_dialogs);
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        // No bill window exists until something needs one, so the one found later was made by the
        // first piece.
        QVERIFY(billWindows().isEmpty());

        // The steps below run inside a callback, where a failed QVERIFY would leave just the
        // callback. They store what they see in these variables, and the checks follow once the
        // window has closed. The starting values fail those checks, so an early return is noticed.
        bool modalToTitle = false;
        bool titleBlocked = false;
        QString status;
        int rows = 0;
        int currentAfterClick = -1;
        ui::BillWindow* bill = nullptr;
        // The first function opens the calculator window and the second works in it while it is
        // up; the result is the name of the window that came.
        const QString opened = test::whileModal(
            [&] { QTest::mouseClick(title.findChild<QPushButton*>(QStringLiteral("CommandL")), Qt::LeftButton); },
            [&](QDialog* dialog) {
                // Window modality blocks the title window that owns the dialog. Application
                // modality would block the bill as well.
                modalToTitle = dialog->windowModality() == Qt::WindowModal;
                QApplication::setActiveWindow(dialog);
                if (!QTest::qWaitForWindowActive(dialog)) {
                    return;
                }
                test::clickRow(child<QListWidget>(dialog, "List1"), 0);
                type(dialog, "TextNagasa", "1000");
                ctrlEnter(dialog, "TextNagasa");
                // The first piece brings up the bill window, which may take the activation;
                // without this the next keys could miss the dialog.
                QApplication::setActiveWindow(dialog);
                type(dialog, "TextNagasa", "2000");
                ctrlEnter(dialog, "TextNagasa");
                const QList<ui::BillWindow*> bills = billWindows();
                if (bills.size() != 1) {
                    return;
                }
                bill = bills.front();
                // Read after the second piece, so it names row 2. Its 1.77 kg is twice the 0.885
                // kg of one metre.
                status = bill->statusBar()->currentMessage();
                rows = bill->model().rowCount();
                // A click on the bill's first row reaches it through the window system.
                auto* table = bill->findChild<QTableView*>(QStringLiteral("tblBill"));
                if (!QTest::qWaitForWindowExposed(bill))
                    return;
                const QRect cell = table->visualRect(bill->model().index(0, 2));
                // The cell's place is known within the table's viewport, but the click goes to the
                // whole window and needs its coordinates.
                const QPoint at = table->viewport()->mapTo(bill, cell.center());
                QTest::mouseClick(bill->windowHandle(), Qt::LeftButton, {}, at);
                currentAfterClick = table->currentIndex().row();
                // The title window takes no click meanwhile.
                bool reopened = false;
                // Runs from whichever event loop turns next. Had the click below opened another
                // dialog, that dialog's own loop would run this, note it and reject it, so the
                // test would fail instead of waiting there. If the click is blocked, the active
                // dialog is still this one and nothing happens.
                QTimer::singleShot(0, dialog, [&] {
                    if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other != dialog) {
                        reopened = true;
                        if (other)
                            other->reject();
                    }
                });
                QPushButton* channel = title.findChild<QPushButton*>(QStringLiteral("CommandC"));
                // Sent to the native window and not to the button, so that the blocking by the
                // modal dialog applies to it.
                QTest::mouseClick(title.windowHandle(), Qt::LeftButton, {},
                                  channel->mapTo(&title, channel->rect().center()));
                // Lets the timer above run while the local variable it refers to still exists.
                QTest::qWait(20);
                // Both parts are needed: no other dialog came in between, and this one is still
                // the modal one.
                titleBlocked = !reopened && QApplication::activeModalWidget() == dialog;
            });
        QCOMPARE(opened, QStringLiteral("frmAngle"));
        QVERIFY(modalToTitle);
        // Null here means that the callback gave up early, either without an active dialog or
        // without exactly one bill window.
        QVERIFY(bill);
        QVERIFY(bill->isVisible());
        QCOMPARE(rows, 2);
        QCOMPARE(status, QStringLiteral("2 行目に追加しました: angle L 20x 20x 3 2000 mm SS400 1.77 kg"));
        QCOMPARE(currentAfterClick, 0);
        QVERIFY(titleBlocked);
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Closing the title window with an unsaved bill asks first: cancelling
    // keeps both windows, discarding closes both, and a bill with nothing to
    // save is not asked about.
    void titleWindowCloseSettlesTheBill()
    {
        // "asked" and "closed" are separate because the title window can close without a question,
        // and a question can keep it open.
        struct Case {
            const char* name;
            bool edited;
            ui::BillDialogs::Unsaved answer;
            bool asked;
            bool closed;
        };
        const Case cases[] = {
            {"cancel", true, ui::BillDialogs::Unsaved::Cancel, true, false},
            {"discard", true, ui::BillDialogs::Unsaved::Discard, true, true},
            {"saved", false, ui::BillDialogs::Unsaved::Cancel, false, true},
        };
        for (const Case& c : cases) {
            m_dialogs.asked.clear();
            // In the "saved" case the fake would answer Cancel. A question that should not come
            // would therefore also keep the window open and fail the check on close.
            m_dialogs.unsaved = c.answer;
            ui::Services services{m_warnings, m_shell, japanese};
            app::TitleWindow title(services);
            title.setBillDialogs(&m_dialogs);
            title.show();
            QVERIFY(QTest::qWaitForWindowExposed(&title));
            title.findChild<QAction*>(QStringLiteral("mnuBill"))->trigger();
            // A guarded pointer, since the test has to see whether the title window took its bill
            // window with it.
            QPointer<ui::BillWindow> bill = billWindows().value(0);
            QVERIFY(bill);
            // Adding a piece is what makes the bill unsaved; one just opened from the menu has
            // nothing to lose.
            if (c.edited)
                title.addPiece({"angle", "L 20x 20x 3", "1000", "1", "", "", ""});
            QCOMPARE(title.close(), c.closed);
            // The record holds the name the question was asked about. A bill that has no file yet
            // goes by 無題.
            QCOMPARE(m_dialogs.asked, c.asked ? QStringList{QStringLiteral("無題")} : QStringList{});
            QCOMPARE(title.isVisible(), !c.closed);
            // No events are processed after close, so a bill window that is to go must already be
            // deleted when close returns.
            QCOMPARE(bool(bill), !c.closed);
            if (bill)
                QCOMPARE(bill->model().rowCount(), 1);
        }
    }

    // The first argument is the program's own name and must not be taken for a bill.
    void commandLineNamesTheBills_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("bills"); // relative to the current folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << texts({"tavrilo"}) << QStringList() << false;
        QTest::newRow("one") << texts({"tavrilo", "bom.csv"}) << texts({"bom.csv"}) << false;
        QTest::newRow("two") << texts({"tavrilo", "a.csv", "sub/b.csv"}) << texts({"a.csv", "sub/b.csv"}) << false;
        QTest::newRow("Japanese name") << texts({"tavrilo", "部材表.csv"}) << texts({"部材表.csv"}) << false;
        // The double dash ends the options, so what follows is a file name even with a dash in
        // front.
        QTest::newRow("a name like an option") << texts({"tavrilo", "--", "-x.csv"}) << texts({"-x.csv"}) << false;
        // One unknown option refuses the whole line: the good name after it is not returned
        // either.
        QTest::newRow("an unknown option") << texts({"tavrilo", "--bogus", "a.csv"}) << QStringList() << true;
    }
    void commandLineNamesTheBills()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, bills);
        QFETCH(bool, refused);
        const app::Arguments read = app::readArguments(arguments);
        QStringList expected;
        // The names are made absolute without looking at the disk, so none of these files has to
        // exist.
        for (const QString& bill : bills)
            expected << QDir::current().absoluteFilePath(bill);
        QCOMPARE(read.bills, expected);
        // An error text is the sign of refusal; it must be empty whenever the arguments were
        // accepted.
        QCOMPARE(read.error.isEmpty(), !refused);
        if (refused)
            QVERIFY2(read.error.contains(QStringLiteral("bogus")), qPrintable(read.error));
    }

    // The bill named on the command line opens in the bill window; one that
    // cannot be read is said and no bill window comes up.
    void titleWindowOpensTheBillNamed()
    {
        // The folder and what is in it are deleted when this object goes, on a failed check as
        // well.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A Japanese file name, so that the path is also tested beyond ASCII.
        const QString path = folder.filePath(QStringLiteral("現場A.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A heading line, then one section and one plate. The plate's dimensions sit in the size
        // field and its length is empty; both materials are left empty.
        const QByteArray text = "kind,size,length,quantity,material,note\r\n"
                                "angle,L75x75x6,1500,2,,posts\r\n"
                                "square-1,A=1000 B=2000 t=10,,1,,\r\n";
        // write returns the number of bytes taken or -1, so this catches a short write as well as
        // a failed one.
        QCOMPARE(file.write(text), text.size());
        // Closing flushes the text to the disk; openBill reads the file by its path and could
        // otherwise find it empty.
        file.close();

        ui::Services services{m_warnings, m_shell, japanese};
        app::TitleWindow title(services);
        title.setBillDialogs(&m_dialogs);
        title.show();
        QVERIFY(title.openBill(path));
        // Fetched before the second title window exists, so this can only be the first one's bill.
        auto* bill = billWindows().value(0);
        QVERIFY(bill);
        QVERIFY(bill->isVisible());
        QCOMPARE(bill->filePath(), path);
        QCOMPARE(bill->model().rowCount(), 2);
        // 1000 × 2000 × 10 mm is 0.02 m³, which at 7.85 weighs 157 kg: an empty material counts as
        // ordinary steel.
        QCOMPARE(q(bill->model().answer(1).pieceWeight), QStringLiteral("157"));
        QVERIFY(m_warnings.texts.isEmpty());

        // A second title window, so that the bill already open in the first cannot hide one that
        // comes up after the failed opening.
        app::TitleWindow other(services);
        other.setBillDialogs(&m_dialogs);
        QVERIFY(!other.openBill(folder.filePath(QStringLiteral("missing.csv"))));
        QCOMPARE(m_warnings.texts.size(), 1);
        // Just the beginning is compared, as the reason after the colon comes from the system and
        // varies. The message gives the file's name without its folder.
        QVERIFY2(m_warnings.texts.front().startsWith(QStringLiteral("「missing.csv」を開けませんでした: ")),
                 qPrintable(m_warnings.texts.front()));
        // A bill window may have been created for the attempt, but it must not be on the screen.
        for (const ui::BillWindow* shown : billWindows())
            QVERIFY(shown == bill || !shown->isVisible());
    }
};

// Supplies main for this test program and runs the private slots in the order of their
// declaration.
QTEST_MAIN(BillAddTest)
#include "billadd_test.moc"
