// The section window frame, driven through its widgets as a user would.
// One frame serves every catalogue, so its paths are proven on the angle
// window; the opening state is checked for every window.

#include "sections/catalogues.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/numberformat.h"
#include "ui/sectionwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tav;

namespace {
// Runs the section window through its real widgets, found by object name, and compares the texts,
// focus and warnings that result. Each test opens a new window on one catalogue, found by object
// name where a data row names it, then clicks rows, types or picks as a user does. Warnings go to
// a recorder that is emptied before each test, so a test can compare the whole list. The numbers
// hang together: a choice of section or material fixes the unit mass, and a calculation multiplies
// that mass by the length.
const SectionDescriptor& sectionNamed(const QString& objectName)
{
    // The names are compared after conversion to QString, so a data row can carry the same object
    // name that the window itself reports.
    for (const SectionDescriptor* s : sections::all)
        if (ui::text(s->objectName) == objectName)
            return *s;
    // qFatal ends the program, so no return is needed after the loop. A misspelt data row stops
    // the whole run here instead of testing some other window.
    qFatal("no section %s", qPrintable(objectName));
}
} // namespace

// Qt Test runs each private slot as a test, once per row when a slot with the same name and the
// ending _data supplies rows. The helpers stand in the plain private part so that they are not
// taken for tests.
class SectionWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Made anew by open(), because the number format differs between tests.
    std::unique_ptr<ui::Services> m_services;
    // Declared after the services it is built from, so it is also destroyed before them.
    std::unique_ptr<ui::SectionWindow> m_window;

    // Expects that no window is left from an earlier call, since it replaces the services first
    // and the window second. cleanup() sees to that between tests, so call it once in a test. The
    // default format shows a decimal point, as in 8.726.
    void open(const SectionDescriptor& section, const NumberFormat& numbers = {".", ","})
    {
        m_services = std::make_unique<ui::Services>(ui::Services{m_warnings, m_shell, numbers});
        m_window = std::make_unique<ui::SectionWindow>(section, *m_services);
        m_window->show();
        // Activation is only asked for here. Being exposed does not mean being active, so tests
        // that check where the focus is on opening also wait with qWaitForWindowActive.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The names are the object names of the controls, so renaming a control in the window breaks
    // the tests that ask for it here.
    template <typename T> T* child(const char* name) { return test::control<T>(m_window.get(), QLatin1String(name)); }
    QString shown(const char* name) { return child<QLabel>(name)->text(); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QListWidget* list() { return child<QListWidget>("List1"); }
    QComboBox* combo() { return child<QComboBox>("Combo1"); }

    // Sets the length in one go, replacing what was there, and starts the calculation with Return
    // in the length box instead of a click on the button. Tests that care about single keystrokes
    // type with keyClicks instead.
    void calculate(const QString& length)
    {
        box("TextNagasa")->setFocus();
        box("TextNagasa")->setText(length);
        QTest::keyClick(box("TextNagasa"), Qt::Key_Return);
    }
    // The index is the row in the material list. The rows used below are 0 for SS400, 1 for
    // SUS201-305, 5 for SUS317J1 and 15 for SUS630.
    void pickMaterial(int index) { test::pickItem(combo(), index); }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    // Runs before every test and every data row, so a count of warnings covers that row alone.
    void init() { m_warnings.texts.clear(); }
    // Runs after every test and row, also after a failed one, so the next open() finds no old
    // window when it replaces the services.
    void cleanup() { m_window.reset(); }

    // The row's tag is the window's object name and is used for the lookup, so it must match a
    // catalogue exactly. The first and last texts are compared whole, with the spaces that pad the
    // columns, and together with the count they catch lost or reordered entries.
    void opensAfresh_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("frmAngle") << 31 << "L 20x 20x 3"
                                  << "L200x200x25";
        QTest::newRow("frmFAngle") << 18 << "L 90x 75x 6"
                                   << "L150x100x15";
        QTest::newRow("frmChannel") << 16 << "C 75x 40x   5"
                                    << "C380x100x  13";
        QTest::newRow("frmIBeam") << 22 << "I 75x 75x   5"
                                  << "I600x190x  16";
        QTest::newRow("frmHBeam") << 93 << "H100x 50x  4/  6"
                                  << "H912x302x 18/ 34";
        QTest::newRow("frmFB") << 197 << "FB    3x  9"
                               << "FB   36x300";
        QTest::newRow("frmMB") << 42 << "φ  6"
                               << "φ200";
        QTest::newRow("frmKB") << 24 << "□  8"
                               << "□160";
        QTest::newRow("frmRail") << 11 << "JIS 6kgレール"
                                 << "JIS60kgレール";
    }
    void opensAfresh()
    {
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // The tag of the current row doubles as the key, which saves a column of its own.
        const SectionDescriptor& section = sectionNamed(QString::fromLatin1(QTest::currentDataTag()));
        open(section);

        QCOMPARE(m_window->objectName(), ui::text(section.objectName));
        QCOMPARE(m_window->windowTitle(), ui::text(section.caption));
        QCOMPARE(m_window->size(), QSize(423, 309));
        QCOMPARE(list()->count(), count);
        QCOMPARE(list()->item(0)->text(), first);
        QCOMPARE(list()->item(count - 1)->text(), last);
        QVERIFY(list()->selectedItems().isEmpty());
        // A fixed density of 0 means that the catalogue has none of its own, so the user chooses a
        // material and the window has the controls for it.
        if (section.fixedDensity == 0) {
            QCOMPARE(combo()->count(), 20);
            QCOMPARE(combo()->itemText(5), QStringLiteral("SUS317J1"));
            // SS400 is shown as text while no row is chosen. Picking row 0 afterwards is therefore
            // a real change of index, although the text stays the same.
            QCOMPARE(combo()->currentIndex(), -1);
            QCOMPARE(combo()->currentText(), QStringLiteral("SS400"));
            QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        } else {
            // With a fixed density these controls must not exist at all; hiding them would not
            // pass, as findChild also finds hidden widgets. The name is the failure message, which
            // tells which one turned up.
            for (const char* name : {"Combo1", "TextHiju", "Label13", "Label9", "Label11"})
                QVERIFY2(!m_window->findChild<QWidget*>(QLatin1String(name)), name);
        }
        QVERIFY(box("TextNagasa")->text().isEmpty());
        QVERIFY(box("TextKotae")->text().isEmpty());
        QVERIFY(box("TextKotae")->isReadOnly());
        QVERIFY(shown("LabelSentaku").isEmpty());
        QCOMPARE(shown("LabelDanmen"), QStringLiteral("0"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));
        // The captions and value labels come from the descriptor, so a catalogue with other
        // dimensions is checked without a change here.
        for (const Dimension& d : section.dimensions) {
            QCOMPARE(shown(d.valueName.data()), QStringLiteral("0"));
            QVERIFY(child<QLabel>(d.valueName.data())->alignment() & Qt::AlignRight);
            QCOMPARE(child<QLabel>(d.captionName.data())->text(), ui::text(d.caption));
        }
        // As the default button of a dialog it answers Return from boxes that do not use the key
        // themselves.
        QVERIFY(child<QPushButton>("CommandKeisan")->isDefault());
        QVERIFY(!child<QLabel>("Image1")->pixmap().isNull());
    }

    void selectingShowsTheSection()
    {
        open(sections::angle);
        // Row 13 is the worked example of most tests here: area 8.726 at density 7.85 gives 8.726
        // x 7.85 / 10 = 6.84991, shown as 6.85.
        test::clickRow(list(), 13);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 75x 75x 6"));
        // The dimension values keep the padding of the catalogue, so the leading spaces belong to
        // the expected text.
        QCOMPARE(shown("LabelA"), QStringLiteral(" 75"));
        QCOMPARE(shown("Labelt"), QStringLiteral(" 6"));
        QCOMPARE(shown("LabelR1"), QStringLiteral("8.5"));
        QCOMPARE(shown("LabelR2"), QStringLiteral("  4"));
        QCOMPARE(shown("LabelDanmen"), QStringLiteral("8.726"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6.85"));

        calculate(QStringLiteral("5500"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("37.676"));

        // Another section leaves the old weight until the next calculation.
        test::clickRow(list(), 0);
        // The unit mass follows the new choice at once, while the weight still belongs to the
        // section before it. The two boxes may disagree until the next calculation.
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("37.676"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // The weight stays shown after any input it was calculated from has
    // changed, marked as one of earlier inputs until the next calculation.
    void weightOfEarlierInputsIsMarked_data()
    {
        // Each row names one change made after a weight of 37.676 has been calculated, and whether
        // that change must mark it. The last two columns give the length used for the next
        // calculation and the weight it must leave in the box.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("length"); // calculated with next
        QTest::addColumn<QString>("weight");
        QTest::newRow("another size") << "size" << true << "1000"
                                      << "0.885";
        QTest::newRow("the same size again") << "same size" << false << "5500"
                                             << "37.676";
        // 38.06 is the unit mass of 6.92 for SUS201-305 times 5.5 m.
        QTest::newRow("another material") << "material" << true << "5500"
                                          << "38.06";
        QTest::newRow("the same material again") << "same material" << false << "5500"
                                                 << "37.676";
        // A density typed is read at the next choice only.
        QTest::newRow("a density typed") << "density" << true << "5500"
                                         << "37.676";
        QTest::newRow("another length") << "length" << true << "1000"
                                        << "6.85";
        // The mark depends on the values and not on the act of typing: the same length typed again
        // makes the weight current once more.
        QTest::newRow("the length typed back") << "length back" << false << "5500"
                                               << "37.676";
        // The length ends in two letters O, not zeros. It differs from the calculated length, so
        // the weight is marked, and the calculation after it is refused.
        QTest::newRow("a length that is no number") << "bad length" << true << "55OO"
                                                    << "37.676";
    }
    void weightOfEarlierInputsIsMarked()
    {
        QFETCH(QString, change);
        QFETCH(bool, marked);
        QFETCH(QString, length);
        QFETCH(QString, weight);
        open(sections::angle);
        QLineEdit* answer = box("TextKotae");
        // Both colours are read before anything is calculated, while the box still has its
        // unmarked look. The mark is expected to borrow the palette's colour for disabled text.
        const QColor text = answer->palette().color(QPalette::Text);
        const QColor earlier = answer->palette().color(QPalette::Disabled, QPalette::Text);
        // If the two colours were equal, the checks of the mark below would pass whatever the
        // window did.
        QVERIFY(text != earlier);
        // Looks at the active and the inactive colour group, since Qt paints from one or the other
        // depending on whether the window is active. The description gives the same state to
        // screen readers, and must be empty again when the mark goes.
        const auto verifyMark = [&](bool expected) {
            QCOMPARE(answer->palette().color(QPalette::Active, QPalette::Text), expected ? earlier : text);
            QCOMPARE(answer->palette().color(QPalette::Inactive, QPalette::Text), expected ? earlier : text);
            QCOMPARE(answer->accessibleDescription(),
                     expected ? QStringLiteral("以前の入力で計算した重量です") : QString());
        };

        test::clickRow(list(), 13); // L 75x 75x 6
        verifyMark(false);          // nothing calculated yet
        calculate(QStringLiteral("5500"));
        QCOMPARE(answer->text(), QStringLiteral("37.676"));
        verifyMark(false);

        QLineEdit* lengthBox = box("TextNagasa");
        // Selecting everything first makes the keys replace the old text. The keys arrive one by
        // one, so the window also sees the values in between, such as 1, 10 and 100 on the way to
        // 1000.
        const auto typeInto = [](QLineEdit* edit, const QString& text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        // An unknown word in the change column would match no branch and change nothing, so a new
        // row needs its own branch here.
        if (change == QLatin1String("size"))
            test::clickRow(list(), 0); // L 20x 20x 3
        else if (change == QLatin1String("same size"))
            test::clickRow(list(), 13);
        else if (change == QLatin1String("material"))
            pickMaterial(1);
        else if (change == QLatin1String("same material"))
            pickMaterial(0);
        else if (change == QLatin1String("density"))
            typeInto(box("TextHiju"), QStringLiteral("8"));
        else if (change == QLatin1String("length"))
            typeInto(lengthBox, QStringLiteral("1000"));
        else if (change == QLatin1String("length back")) {
            // The detour over 6000 proves that the mark was really set before typing 5500 has to
            // take it away.
            typeInto(lengthBox, QStringLiteral("6000"));
            verifyMark(true);
            typeInto(lengthBox, QStringLiteral("5500"));
        } else if (change == QLatin1String("bad length"))
            typeInto(lengthBox, QStringLiteral("55OO"));
        // Whatever the change was, the number itself stays until the next calculation; only its
        // look may differ.
        QCOMPARE(answer->text(), QStringLiteral("37.676"));
        verifyMark(marked);

        // Types only when the box does not hold the length already. The row with the bad length
        // relies on this, as its text must reach the calculation as it stands.
        if (lengthBox->text() != length)
            typeInto(lengthBox, length);
        QTest::keyClick(lengthBox, Qt::Key_Return);
        QCOMPARE(answer->text(), weight);
        const bool refused = change == QLatin1String("bad length");
        // Only the bad length may warn, and just once. The changes themselves must be silent.
        QCOMPARE(m_warnings.texts.size(), refused ? 1 : 0);
        verifyMark(refused); // a calculation that is refused leaves the weight as it was
    }

    // A size typed as people write it chooses its entry, through the same
    // matcher as the command line; a single letter the first entry that
    // begins with it.
    void typedSizeChoosesItsEntry_data()
    {
        // The typed text is compared with entries that contain padding, so 6x50 has to find "FB
        // 6x 50". An empty last column means that nothing may be chosen.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        // As people write sizes: with or without the kind's letter or sign,
        // or a leading part that begins one entry.
        QTest::newRow("flat bar without FB") << "frmFB"
                                             << "6x50"
                                             << "FB    6x 50";
        QTest::newRow("flat bar with fb") << "frmFB"
                                          << "fb6x50"
                                          << "FB    6x 50";
        // The first two sizes are enough, without the two thicknesses that follow them in the
        // entry.
        QTest::newRow("H-beam by its first two sizes") << "frmHBeam"
                                                       << "H200x100"
                                                       << "H200x100x5.5/  8";
        QTest::newRow("H-beam without H") << "frmHBeam"
                                          << "200x100"
                                          << "H200x100x5.5/  8";
        QTest::newRow("round bar without φ") << "frmMB"
                                             << "22"
                                             << "φ 22";
        QTest::newRow("round bar with φ") << "frmMB"
                                          << "φ22"
                                          << "φ 22";
        QTest::newRow("square bar without □") << "frmKB"
                                              << "25"
                                              << "□ 25";
        QTest::newRow("rail by its weight") << "frmRail"
                                            << "50kg"
                                            << "JIS50kgレール";
        QTest::newRow("angle without L") << "frmAngle"
                                         << "75x75x6"
                                         << "L 75x 75x 6";
        QTest::newRow("angle with L") << "frmAngle"
                                      << "L75x75x6"
                                      << "L 75x 75x 6";
        QTest::newRow("a letter") << "frmFB"
                                  << "F"
                                  << "FB    3x  9";
        QTest::newRow("a letter no entry begins with") << "frmAngle"
                                                       << "X"
                                                       << "";
    }
    void typedSizeChoosesItsEntry()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        open(sectionNamed(window));
        // Without an active window there is no focus widget, and the check after this would fail.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The list has the focus as soon as the window opens, so a size can be typed without a
        // click first.
        QCOMPARE(QApplication::focusWidget(), list());
        // Every character is a separate event, and the choice may move while the text grows. Only
        // the state after the last one is checked.
        for (const QChar c : typed) {
            // Characters outside ASCII, such as φ, do not come from a plain key click here but as
            // text committed by an input method. The list has to accept both ways within one typed
            // size.
            if (c.unicode() < 0x80) {
                QTest::keyClick(list(), char(c.unicode()));
            } else { // as an input method hands it over
                QInputMethodEvent composed;
                composed.setCommitString(c);
                QApplication::sendEvent(list(), &composed);
            }
        }
        const auto selected = list()->selectedItems();
        // An empty selection and an empty expected text count as equal, which covers the letter
        // that no entry begins with.
        QCOMPARE(selected.isEmpty() ? QString() : selected.front()->text(), chosen);
        QCOMPARE(shown("LabelSentaku"), chosen);
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // A fresh list has nothing chosen; the first key moves as from no entry.
    void keysInAListWithNothingChosen_data()
    {
        QTest::addColumn<bool>("tabRound"); // the focus leaves the list and comes back first
        QTest::addColumn<int>("key");       // 0: no key
        QTest::addColumn<int>("row");       // -1: nothing chosen
        // The angle catalogue has 31 entries, so its last row is 30. A new angle size changes this
        // number as well as the count in opensAfresh_data.
        constexpr int last = 30;
        // The focus returning to the list must not choose anything by itself.
        QTest::newRow("focus only") << true << 0 << -1;
        QTest::newRow("Home") << false << int(Qt::Key_Home) << 0;
        QTest::newRow("Page Up") << false << int(Qt::Key_PageUp) << 0;
        // Up has nowhere to go from no entry and is expected to choose the first one, just as Down
        // does.
        QTest::newRow("Up") << false << int(Qt::Key_Up) << 0;
        QTest::newRow("Down") << false << int(Qt::Key_Down) << 0;
        QTest::newRow("Space") << false << int(Qt::Key_Space) << 0;
        QTest::newRow("End") << false << int(Qt::Key_End) << last;
        QTest::newRow("letter L") << false << int(Qt::Key_L) << 0;
        QTest::newRow("letter X") << false << int(Qt::Key_X) << -1;
        // The rows after a Tab round repeat keys from above, because a list may behave differently
        // once the focus has come back to it.
        QTest::newRow("Home after Tab round") << true << int(Qt::Key_Home) << 0;
        QTest::newRow("letter L after Tab round") << true << int(Qt::Key_L) << 0;
        QTest::newRow("End after Tab round") << true << int(Qt::Key_End) << last;
    }
    void keysInAListWithNothingChosen()
    {
        QFETCH(bool, tabRound);
        QFETCH(int, key);
        QFETCH(int, row);
        open(sections::angle);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCOMPARE(QApplication::focusWidget(), list());
        if (tabRound) {
            // Tab goes from the list to the length box, and Backtab returns. The checks in between
            // make sure that the focus really left.
            QTest::keyClick(list(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box("TextNagasa"));
            QTest::keyClick(box("TextNagasa"), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), list());
        }
        if (key)
            QTest::keyClick(list(), Qt::Key(key));

        const QString chosen = row < 0 ? QString() : list()->item(row)->text();
        QCOMPARE(shown("LabelSentaku"), chosen);
        // In Qt a row can be current without being selected, so the selection is counted apart
        // from the current row.
        QCOMPARE(list()->selectedItems().size(), row < 0 ? 0 : 1);
        if (row >= 0)
            QCOMPARE(list()->currentRow(), row);
        // The next key moves on from the entry chosen.
        QTest::keyClick(list(), Qt::Key_Down);
        // From nothing chosen, row -1, Down leads to row 0. From the last row, 30, it stays at 30,
        // which is what the minimum stands for.
        QCOMPARE(shown("LabelSentaku"), list()->item(std::min(row + 1, list()->count() - 1))->text());
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Page Down moves a page on from the first entry, whether it is chosen or not.
    void pageDownInAListWithNothingChosen()
    {
        open(sections::angle);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(list(), Qt::Key_PageDown);
        // The length of a page depends on the height of the list and the font, so the row reached
        // is measured and not written down as a number.
        const int fromNothing = list()->currentRow();
        QVERIFY(fromNothing > 0);
        QCOMPARE(shown("LabelSentaku"), list()->item(fromNothing)->text());

        // Home chooses the first entry, and from there the same key must land on the row it
        // reached with nothing chosen.
        QTest::keyClick(list(), Qt::Key_Home);
        QCOMPARE(list()->currentRow(), 0);
        QTest::keyClick(list(), Qt::Key_PageDown);
        QCOMPARE(list()->currentRow(), fromNothing);
    }

    void materialChoice()
    {
        open(sections::angle);
        pickMaterial(5); // SUS317J1, before any section
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("8.00"));
        // With no section there is nothing to multiply the density by, so the unit mass keeps its
        // opening 0.
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));

        test::clickRow(list(), 13);
        calculate(QStringLiteral("5500"));
        // The weight is kept only to show that the next pick leaves it alone; its value does not
        // matter here.
        const QString answer = box("TextKotae")->text();
        pickMaterial(1); // SUS201-305
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.93"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6.92"));
        QCOMPARE(box("TextKotae")->text(), answer);
        calculate(QStringLiteral("5500"));
        // 38.06 is 6.92 x 5.5, so the weight is worked out from the rounded unit mass on show. The
        // unrounded 8.726 x 7.93 / 10 = 6.91972 would give about 38.058.
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("38.06"));

        pickMaterial(0);
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Typing alone runs nothing; Enter on a material's name chooses it; Enter
    // on any other typed text, or leaving the box with it, puts back the
    // name of the material in effect.
    void materialBoxShowsTheMaterialInEffect_data()
    {
        QTest::addColumn<int>("before");    // the material picked first; -1: none
        QTest::addColumn<QString>("typed"); // empty: nothing typed
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("density");
        QTest::addColumn<QString>("unitMass");
        QTest::addColumn<QString>("answer"); // empty: nothing calculated
        QTest::newRow("name, Enter") << -1 << "SUS201-305" << int(Qt::Key_Return) << "SUS201-305"
                                     << "7.93"
                                     << "0.894"
                                     << "";
        // Even a correct name is dropped when the box is left with Tab, because only Enter chooses
        // it.
        QTest::newRow("name, Tab") << -1 << "SUS201-305" << int(Qt::Key_Tab) << "SS400"
                                   << "7.85"
                                   << "0.885"
                                   << "";
        QTest::newRow("no name, Enter") << -1 << "SUS304" << int(Qt::Key_Return) << "SS400"
                                        << "7.85"
                                        << "0.885"
                                        << "";
        QTest::newRow("no name, Tab") << -1 << "SUS304" << int(Qt::Key_Tab) << "SS400"
                                      << "7.85"
                                      << "0.885"
                                      << "";
        // Names are matched with regard to case, so this text counts as no material.
        QTest::newRow("name in lower case, Enter") << -1 << "sus201-305" << int(Qt::Key_Return) << "SS400"
                                                   << "7.85"
                                                   << "0.885"
                                                   << "";
        // A pick is made first, so the name put back must be SUS630 and not the SS400 of the
        // opening state.
        QTest::newRow("no name, Tab, after a choice") << 15 << "SUS304" << int(Qt::Key_Tab) << "SUS630"
                                                      << "7.78"
                                                      << "0.877"
                                                      << "";
        // With nothing typed, Enter in the material box calculates: 0.885 x 1 m = 0.885. In the
        // other rows Enter is used up by the typed text and the answer stays empty.
        QTest::newRow("nothing typed, Enter") << -1 << "" << int(Qt::Key_Return) << "SS400"
                                              << "7.85"
                                              << "0.885"
                                              << "0.885";
    }
    void materialBoxShowsTheMaterialInEffect()
    {
        QFETCH(int, before);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, material);
        QFETCH(QString, density);
        QFETCH(QString, unitMass);
        QFETCH(QString, answer);
        open(sections::angle);
        test::clickRow(list(), 0); // L 20x 20x 3
        if (before >= 0)
            pickMaterial(before);
        // Read after the optional pick, so the check during typing compares with the material then
        // in effect.
        const QString densityBefore = box("TextHiju")->text();
        const QString unitMassBefore = shown("LabelShitsu");
        // A valid length is in place so that an Enter that wrongly went on to the calculation
        // would fill the answer box and be noticed.
        box("TextNagasa")->setText(QStringLiteral("1000"));

        combo()->setFocus();
        QCOMPARE(QApplication::focusWidget(), combo()); // keys reach the text field through the combo
        if (!typed.isEmpty()) {
            combo()->lineEdit()->selectAll();
            QTest::keyClicks(combo(), typed);
            // Also shows that nothing is completed while typing, since the text must be exactly
            // the keys sent.
            QCOMPARE(combo()->currentText(), typed);
            QCOMPARE(box("TextHiju")->text(), densityBefore);
            QCOMPARE(shown("LabelShitsu"), unitMassBefore);
        }
        QTest::keyClick(combo(), Qt::Key(key));
        if (key == Qt::Key_Tab)
            QCOMPARE(QApplication::focusWidget(), box("TextHiju"));
        QCOMPARE(combo()->currentText(), material);
        QCOMPARE(box("TextHiju")->text(), density);
        QCOMPARE(shown("LabelShitsu"), unitMass);
        QCOMPARE(box("TextKotae")->text(), answer);
        // An editable combo box in Qt may add entered text to its list. The count shows that
        // neither Enter nor Tab did so.
        QCOMPARE(combo()->count(), 20);
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // A pick from the list applies, whatever was typed into the box before.
    void everyPickApplies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byKeys");
        // The focus leaves the combo for a moment while its list is open, as
        // it does under X11; that is no leaving the box.
        QTest::addColumn<bool>("focusMovesWhileOpen");
        // The typed name is that of the row picked first. The box then already shows the right
        // text before the pick, and the pick must apply all the same.
        QTest::newRow("its name typed, mouse") << "SUS630" << false << false;
        QTest::newRow("its name typed, keys") << "SUS630" << true << false;
        QTest::newRow("other text typed, mouse") << "SUS" << false << false;
        QTest::newRow("other text typed, keys") << "SUS" << true << false;
        QTest::newRow("nothing typed, mouse") << "" << false << false;
        QTest::newRow("its name typed, focus moving, mouse") << "SUS630" << false << true;
        QTest::newRow("its name typed, focus moving, keys") << "SUS630" << true << true;
    }
    void everyPickApplies()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byKeys);
        QFETCH(bool, focusMovesWhileOpen);
        open(sections::angle);
        test::clickRow(list(), 0);
        // Row 15 is picked twice in a row, as the second pick leaves the index unchanged and must
        // still apply. Row 1 then shows that a different pick works after that.
        for (const auto& [index, density] : {std::pair{15, "7.78"}, std::pair{15, "7.78"}, std::pair{1, "7.93"}}) {
            combo()->setFocus();
            combo()->lineEdit()->selectAll();
            QTest::keyClicks(combo(), typed);
            if (focusMovesWhileOpen) {
                combo()->showPopup();
                QVERIFY(QTest::qWaitForWindowExposed(combo()->view()->window()));
                // The event is sent straight to the combo, so the focus itself does not move. It
                // can live on the stack because sendEvent takes no ownership.
                QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
                QApplication::sendEvent(combo(), &out);
                // Putting back the name of the material at this point would wipe the typed text
                // while the list is still open.
                QCOMPARE(combo()->currentText(), typed);
                combo()->hidePopup();
            }
            if (byKeys) {
                // Alt+Down opens the list from the keyboard.
                QTest::keyClick(combo(), Qt::Key_Down, Qt::AltModifier);
                QAbstractItemView* view = combo()->view();
                QVERIFY(QTest::qWaitForWindowExposed(view->window()));
                // Home first, so that the number of Down keys equals the index whatever row was
                // highlighted when the list opened.
                QTest::keyClick(view, Qt::Key_Home);
                for (int i = 0; i < index; ++i)
                    QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
                // The list may close a little after the key, so this waits for it before the next
                // round types into the box.
                QTRY_VERIFY(!view->isVisible());
            } else {
                pickMaterial(index);
            }
            QCOMPARE(combo()->currentText(), combo()->itemText(index));
            QCOMPARE(box("TextHiju")->text(), QLatin1String(density));
        }
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void warningsLeaveTheWindowAsItWas_data()
    {
        QTest::addColumn<QString>("window");
        // An empty value leaves the window without a section and without a weight. Otherwise it is
        // the weight expected at 2 m, for the angle 0.885 x 2 = 1.77.
        QTest::addColumn<QString>("firstAt2000"); // the weight of the first section at 2000 mm, or none chosen
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no section") << "frmAngle"
                                    << ""
                                    << "1000"
                                    << "材料を選択してください！";
        QTest::newRow("empty") << "frmAngle"
                               << "1.77"
                               << ""
                               << "数値をいれてください！";
        QTest::newRow("letters") << "frmAngle"
                                 << "1.77"
                                 << "abc"
                                 << "数値以外の文字が存在するので計算できません！";
        // A number followed by a unit is refused whole; the leading 12 is not used.
        QTest::newRow("unit") << "frmAngle"
                              << "1.77"
                              << "12mm"
                              << "数値以外の文字が存在するので計算できません！";
        // This length is an ordinary finite number, so the window has a limit of its own well
        // below what a double can hold.
        QTest::newRow("10^10 mm") << "frmAngle"
                                  << "1.77"
                                  << "10000000000"
                                  << "数値が大きすぎて計算できません！";
        // 1e400 is beyond the range of a double, yet it must be reported as too large and not as
        // text that is no number.
        QTest::newRow("1e400") << "frmAngle"
                               << "1.77"
                               << "1e400"
                               << "数値が大きすぎて計算できません！";
        // The rail window has no density box: its own path checks the length.
        QTest::newRow("frmRail no section") << "frmRail"
                                            << ""
                                            << "1000"
                                            << "材料を選択してください！";
        QTest::newRow("frmRail 10^10 mm") << "frmRail"
                                          << "11.932"
                                          << "10000000000"
                                          << "数値が大きすぎて計算できません！";
    }
    void warningsLeaveTheWindowAsItWas()
    {
        QFETCH(QString, window);
        QFETCH(QString, firstAt2000);
        QFETCH(QString, length);
        QFETCH(QString, warning);
        open(sectionNamed(window));
        // Puts a real weight in the box first, so that leaving it alone can be told from never
        // having filled it.
        if (!firstAt2000.isEmpty()) {
            test::clickRow(list(), 0);
            calculate(QStringLiteral("2000"));
            QCOMPARE(box("TextKotae")->text(), firstAt2000);
        }
        const QString answer = box("TextKotae")->text();
        const QString unitMass = shown("LabelShitsu");

        calculate(length);
        // The whole list is compared, so a second warning for the same attempt fails as well.
        QCOMPARE(m_warnings.texts, QStringList{warning});
        QCOMPARE(box("TextKotae")->text(), answer);
        QCOMPARE(shown("LabelShitsu"), unitMass);
        // The refused text stays in the box for the user to correct.
        QCOMPARE(box("TextNagasa")->text(), length);
    }

    void typedDensityWaitsForTheNextChoice()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        box("TextHiju")->setText(QStringLiteral("8.00"));
        // Neither the typing nor the calculation after it reads the new density; both still work
        // with 0.885.
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.885"));

        // Clicking the section that is already chosen counts as a choice and reads the density
        // again: 0.885 x 8.00 / 7.85 is about 0.902.
        test::clickRow(list(), 0); // the same section again
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.902"));
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.902"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void densityThatIsNoNumber()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        calculate(QStringLiteral("1000"));
        box("TextHiju")->clear();
        // The choice itself still takes effect and its name is shown, but without a density the
        // unit mass falls back to 0.
        test::clickRow(list(), 1);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("基本質量に数値をいれてください！")});
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 25x 25x 3"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));

        m_warnings.texts.clear();
        // Calculating without a usable density gives the same warning again, and the weight of the
        // earlier section stays in the answer box.
        calculate(QStringLiteral("1000"));
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("基本質量に数値をいれてください！")});
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.885"));

        m_warnings.texts.clear();
        box("TextHiju")->setText(QStringLiteral("7.85"));
        // Correcting the density is not enough, as it is read at a choice only. The section has to
        // be clicked again before the calculation can succeed.
        test::clickRow(list(), 1);
        calculate(QStringLiteral("1000"));
        QVERIFY(m_warnings.texts.isEmpty());
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("1.12"));
    }

    void decimalCommaLocale()
    {
        open(sections::angle, ui::numberFormat(QLocale(QLocale::German, QLocale::Germany)));
        test::clickRow(list(), 13);
        QCOMPARE(shown("LabelDanmen"), QStringLiteral("8,726"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6,85"));
        // In the German format the point groups thousands, so 5.500 means 5500 mm and gives the
        // weight known from the other tests. Read with a decimal point it would be 5.5 mm.
        calculate(QStringLiteral("5.500"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("37,676"));

        // The density is read with the decimal comma too, and the same section is clicked again so
        // that it is taken up.
        box("TextHiju")->setText(QStringLiteral("7,93"));
        test::clickRow(list(), 13);
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6,92"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Every control that takes the focus shows it, from the start and
    // whatever it is: the list with nothing chosen, the default button, the
    // answer box that only shows.
    void everyControlShowsItsFocus_data()
    {
        // One window of each kind is enough, as the two differ in whether they have the material
        // and density boxes.
        QTest::addColumn<QString>("window");
        QTest::newRow("with material controls") << "frmAngle";
        QTest::newRow("with a fixed density") << "frmRail";
    }
    void everyControlShowsItsFocus()
    {
        QFETCH(QString, window);
        open(sectionNamed(window));
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const test::FocusLooks looks =
            test::focusLooks(m_window.get(), QStringLiteral("TextNagasa"), QStringLiteral("List1"));
        // These controls exist in both kinds of window. The read-only answer box is among them
        // because it takes the focus too.
        QStringList expected{QStringLiteral("CommandEnd"), QStringLiteral("CommandKeisan"), QStringLiteral("List1"),
                             QStringLiteral("TextKotae"), QStringLiteral("TextNagasa")};
        if (window == QLatin1String("frmAngle"))
            expected << QStringLiteral("Combo1") << QStringLiteral("TextHiju");
        // The extra names are appended at the end, so the list is sorted again before it is
        // compared in order.
        expected.sort();
        QCOMPARE(looks.controls, expected);
        QCOMPARE(looks.unseen, QStringList());
        // Moving the focus through all the controls must not choose an entry in the list on the
        // way.
        QVERIFY(list()->selectedItems().isEmpty());
    }

    void returnButtonCloses()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        QTest::mouseClick(child<QPushButton>("CommandEnd"), Qt::LeftButton);
        // Closing only hides the window. m_window still owns it, so its result can be read
        // afterwards.
        QVERIFY(!m_window->isVisible());
        // Leaving through this button counts as accepting the dialog, even though nothing was
        // calculated.
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(SectionWindowTest)
#include "sectionwindow_test.moc"
