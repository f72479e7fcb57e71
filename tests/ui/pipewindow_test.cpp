// The pipe window driven through its widgets: the option buttons of the
// material and the schedule, the list they rebuild, refused sizes, and the
// calculation that no rebuilt list or refused size may feed.

#include "sections/catalogues.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/pipewindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>
#include <memory>

using namespace tav;

namespace {

// In ascending order of schedule. enabledSchedules() reports names in this order, so the expected
// lists in the tests must follow it.
const char* const scheduleNames[] = {"Option5",  "Option10",  "Option20",  "Option30",  "Option40", "Option60",
                                     "Option80", "Option100", "Option120", "Option140", "Option160"};

using test::texts;

// List positions of some sizes.
constexpr int A6 = 0, A100 = 12, A200 = 16, A300 = 19, A550 = 24;

} // namespace

// Each test gets a new window from init(), while the services and the recorders live as long as
// the class.
class PipeWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Built from the recorders above, so it has to stay below them.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    std::unique_ptr<ui::PipeWindow> m_window;

    // Searches the window of the current test. A pointer obtained here is valid until cleanup()
    // destroys that window.
    template <typename T> T* child(const char* name) { return test::control<T>(m_window.get(), QLatin1String(name)); }
    QString shown(const char* name) { return child<QLabel>(name)->text(); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QListWidget* list() { return child<QListWidget>("List1"); }
    QRadioButton* option(const char* name) { return child<QRadioButton>(name); }
    void click(const char* name) { QTest::mouseClick(option(name), Qt::LeftButton); }

    // The five result labels, LabelSentaku last.
    QStringList results()
    {
        return {shown("LabelD"), shown("Labelt"), shown("LabelDanmen"), shown("LabelShitsu"), shown("LabelSentaku")};
    }
    // What the labels show when no pipe is chosen: four zeros and an empty size. An empty first
    // label would not count as cleared.
    const QStringList cleared = texts({"0", "0", "0", "0", ""});

    QStringList enabledSchedules()
    {
        QStringList names;
        for (const char* name : scheduleNames)
            if (option(name)->isEnabled())
                names << QLatin1String(name);
        return names;
    }
    QString checkedSchedule()
    {
        // The buttons are exclusive, so the first one found is the one that is on. With none on,
        // the result is empty and fails a comparison with a name.
        for (const char* name : scheduleNames)
            if (option(name)->isChecked())
                return QLatin1String(name);
        return {};
    }
    void calculate(const QString& length)
    {
        // The text is set directly, replacing what was there without key events; keyboard() covers
        // typing and Return.
        box("TextNagasa")->setText(length);
        QTest::mouseClick(child<QPushButton>("CommandKeisan"), Qt::LeftButton);
    }
    // Every size, none chosen.
    void verifyFullList()
    {
        // A failed check here returns from this helper alone. The test is still marked as failed,
        // but its later lines run on.
        QCOMPARE(list()->count(), 27);
        // The sizes are padded to the width of "650A", so the two leading spaces belong to the
        // text.
        QCOMPARE(list()->item(0)->text(), QStringLiteral("  6A"));
        QCOMPARE(list()->item(26)->text(), QStringLiteral("650A"));
        QVERIFY(list()->selectedItems().isEmpty());
    }
    // A list rebuilt by an option button, not even the hidden current row left.
    void verifyListAfresh()
    {
        verifyFullList();
        // A list can have a current row without a selected one, and the arrow keys would go on
        // from it. Checking the selection alone would miss that.
        QCOMPARE(list()->currentRow(), -1);
    }
    // No row looks chosen: none selected, none current.
    void verifyNothingChosen()
    {
        QVERIFY(list()->selectedItems().isEmpty());
        QCOMPARE(list()->currentRow(), -1);
        QVERIFY(shown("LabelSentaku").isEmpty());
    }
    const QString noData = QStringLiteral("申し訳ありませんが、データにありません。");
    // The answer box marked as a weight of earlier inputs, or not.
    void verifyEarlier(bool earlier)
    {
        QLineEdit* answer = box("TextKotae");
        // An earlier weight is marked by drawing it in the colour of disabled text. The comparison
        // must fail for a current weight, so a palette in which both colours are equal would break
        // the tests.
        QCOMPARE(answer->palette().color(QPalette::Text) == answer->palette().color(QPalette::Disabled, QPalette::Text),
                 earlier);
        // The same mark for screen readers, which do not see the colour; it has to be gone again
        // when the weight is current.
        QCOMPARE(answer->accessibleDescription(), earlier ? QStringLiteral("以前の入力で計算した重量です") : QString());
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init()
    {
        // The recorder outlives the window, so warnings of the previous test would otherwise be
        // counted in this one.
        m_warnings.texts.clear();
        m_window = std::make_unique<ui::PipeWindow>(sections::pipe, m_services);
        m_window->show();
        m_window->activateWindow();
        // Focus moves by Tab and setFocus() show up in QApplication::focusWidget() once the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void opensAsDesigned()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("frmPipe"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("各種パイプ"));
        QCOMPARE(m_window->size(), QSize(423, 309));
        // Materials are option buttons in this window, so the combo and the labels named here must
        // not exist.
        for (const char* absent : {"Combo1", "TextHiju", "Label13", "Label9", "Label11"})
            QVERIFY2(!m_window->findChild<QWidget*>(QLatin1String(absent)), absent);

        verifyFullList();
        QCOMPARE(list()->geometry(), ui::pixels({1680, 720, 1095, 2040}));
        QCOMPARE(list()->font().pointSizeF(), 9.0);
        QCOMPARE(results(), cleared);
        QCOMPARE(shown("Label4"), QStringLiteral("D="));
        QCOMPARE(shown("Label3"), QStringLiteral("t="));
        QCOMPARE(child<QLabel>("LabelD")->geometry(), ui::pixels({600, 2040, 615, 255}));
        QCOMPARE(child<QLabel>("Labelt")->geometry(), ui::pixels({600, 2280, 615, 255}));
        QCOMPARE(child<QLabel>("Image1")->geometry(), ui::pixels({120, 240, 1215, 1095}));
        QVERIFY(!child<QLabel>("Image1")->pixmap().isNull());
        // This is what makes Return calculate from the other controls, which keyboard() relies on.
        QVERIFY(child<QPushButton>("CommandKeisan")->isDefault());

        // The places are relative to the frame named in the same row, since a widget's geometry is
        // measured from its parent.
        const struct {
            const char* name;
            const char* caption;
            Place place;
            const char* frame;
        } options[] = {
            {"OptionSGP", "SGP", {60, 270, 630, 375}, "Frame2"},
            {"OptionSTPG", "STPG STPT", {750, 270, 1260, 375}, "Frame2"},
            {"OptionSUS", "SUS-TP", {2070, 270, 930, 375}, "Frame2"},
            {"Option5", "5", {120, 315, 615, 255}, "Frame3"},
            {"Option10", "10", {120, 555, 615, 255}, "Frame3"},
            {"Option20", "20", {120, 795, 615, 255}, "Frame3"},
            {"Option30", "30", {120, 1035, 615, 255}, "Frame3"},
            {"Option40", "40", {120, 1275, 615, 255}, "Frame3"},
            {"Option60", "60", {120, 1515, 615, 255}, "Frame3"},
            {"Option80", "80", {120, 1755, 615, 255}, "Frame3"},
            {"Option100", "100", {720, 315, 615, 255}, "Frame3"},
            {"Option120", "120", {720, 555, 615, 255}, "Frame3"},
            {"Option140", "140", {720, 795, 615, 255}, "Frame3"},
            {"Option160", "160", {720, 1035, 615, 180}, "Frame3"},
        };
        QCOMPARE(child<QGroupBox>("Frame2")->title(), QStringLiteral("材質"));
        QCOMPARE(child<QGroupBox>("Frame2")->geometry(), ui::pixels({120, 3720, 3075, 735}));
        QCOMPARE(child<QGroupBox>("Frame3")->title(), QStringLiteral("Sch"));
        QCOMPARE(child<QGroupBox>("Frame3")->geometry(), ui::pixels({2880, 720, 1455, 2055}));
        // The table must cover the window in full: a button added to the window without a row here
        // fails this count.
        QCOMPARE(m_window->findChildren<QRadioButton*>().size(), qsizetype(std::size(options)));
        for (const auto& o : options) {
            QRadioButton* button = option(o.name);
            QCOMPARE(button->text(), QString::fromUtf8(o.caption));
            QCOMPARE(button->parentWidget()->objectName(), QLatin1String(o.frame));
            QCOMPARE(button->geometry(), ui::pixels(o.place));
            QVERIFY(!button->accessibleName().isEmpty());
            QVERIFY(button->group() && button->group()->exclusive());
        }
        QVERIFY(option("OptionSGP")->isChecked());
        QVERIFY(option("OptionSTPG")->isEnabled() && option("OptionSUS")->isEnabled());
        // Schedule 20 is on from the start although no schedule can be chosen under SGP, so it is
        // the one in force as soon as another material enables the buttons.
        QCOMPARE(checkedSchedule(), QStringLiteral("Option20"));
        QCOMPARE(enabledSchedules(), QStringList());
    }

    void materialSwitchWithTheMouse()
    {
        click("OptionSTPG");
        // Ten of the eleven schedules: STPG lacks schedule 5, while SUS-TP below has it and lacks
        // 30, 60, 100 and 140.
        QCOMPARE(enabledSchedules(), texts({"Option10", "Option20", "Option30", "Option40", "Option60", "Option80",
                                            "Option100", "Option120", "Option140", "Option160"}));
        QCOMPARE(checkedSchedule(), QStringLiteral("Option20"));
        click("Option30");
        QCOMPARE(checkedSchedule(), QStringLiteral("Option30"));
        test::clickRow(list(), A200);
        // The area follows from the diameter and the wall: π x (216.3 - 7) x 7 mm is 4602.7 mm²,
        // shown as 46.027 cm². At 0.785 kg/m per cm² that makes 36.132 kg/m.
        QCOMPARE(results(), texts({"216.3", "7", "46.027", "36.132", "200A"}));

        click("OptionSUS");
        QVERIFY(option("OptionSUS")->isChecked());
        QVERIFY(!option("OptionSTPG")->isChecked());
        QCOMPARE(enabledSchedules(),
                 texts({"Option5", "Option10", "Option20", "Option40", "Option80", "Option120", "Option160"}));
        QVERIFY(!option("Option30")->isEnabled());
        // Schedule 30 was on and SUS-TP does not have it, so the choice falls back to 20. A
        // disabled button left on would describe a pipe that cannot be chosen.
        QCOMPARE(checkedSchedule(), QStringLiteral("Option20"));
        QCOMPARE(results(), cleared);
        verifyListAfresh();

        // SGP has no schedules: all disabled, one still on.
        click("OptionSGP");
        QCOMPARE(enabledSchedules(), QStringList());
        QCOMPARE(checkedSchedule(), QStringLiteral("Option20"));
        verifyListAfresh();
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void refusedSizeLeavesNothingToCalculate()
    {
        test::clickRow(list(), A100);
        QCOMPARE(results(), texts({"114.3", "4.5", "15.523", "12.185", "100A"}));
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("12.185"));

        test::clickRow(list(), A550);
        // The whole record is compared, so a second warning for the same click would fail as well.
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("申し訳ありませんが、データにありません。")});
        QCOMPARE(results(), cleared);
        verifyNothingChosen();
        m_warnings.texts.clear();
        calculate(QStringLiteral("1000"));
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
        // A refused calculation leaves the earlier weight of the 100A pipe in the box; it is
        // neither cleared nor worked out again.
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("12.185"));
        // The warning asks for a size, and the focus is put where one can be chosen.
        QCOMPARE(QApplication::focusWidget(), list());
    }

    // After a refusal no row looks chosen, whichever way the size was
    // reached; the keys go on from the size refused.
    void refusedSizeLooksUnchosen()
    {
        // The case: SUS-TP, schedule 160, the last size by End.
        click("OptionSUS");
        // Must follow the material: under SGP the schedule buttons are disabled and the click
        // would do nothing.
        click("Option160");
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_End);
        QCOMPARE(m_warnings.texts, QStringList{noData});
        verifyNothingChosen();

        // SUS-TP schedule 20 has no 175A between 150A and 200A.
        click("Option20");
        constexpr int A150 = 14;
        test::clickRow(list(), A150);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("150A"));
        m_warnings.texts.clear();
        // From row 14 to row 15, the 175A that is refused.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(m_warnings.texts, QStringList{noData});
        verifyNothingChosen();
        // The list has no current row at this point, yet Down must lead from the refused row 15 to
        // row 16 and not to the first size. The window therefore has to remember the refused
        // position in some other way than by the current row.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("200A"));
        QCOMPARE(list()->currentRow(), A200);
        QTest::keyClick(list(), Qt::Key_Up);
        // Two warnings since the record was last cleared: one on the way down and one on the way
        // back up, as the refused size lies between two good ones both ways.
        QCOMPARE(m_warnings.texts, (QStringList{noData, noData}));
        verifyNothingChosen();
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("150A"));
        QCOMPARE(list()->selectedItems().size(), 1);

        // By the mouse, twice on the same size.
        for (int i = 0; i < 2; ++i) {
            // The second click lands on the row that was just refused. It must be refused again,
            // not passed over as a row that has not changed.
            test::clickRow(list(), A150 + 1);
            verifyNothingChosen();
        }
        // Two warnings from the arrow keys and two from the clicks.
        QCOMPARE(m_warnings.texts.size(), 4);
    }

    // The weight of earlier inputs is marked from the moment a material,
    // schedule or size other than its own is shown, until the next calculation.
    void weightOfEarlierInputsIsMarked()
    {
        test::clickRow(list(), A100);
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("12.185"));
        verifyEarlier(false);
        click("OptionSTPG");
        verifyEarlier(true);
        // Back to what it was calculated from: its own again.
        click("OptionSGP");
        // The material is right again, but the list was rebuilt and no size is chosen, so the
        // weight still belongs to nothing that is shown.
        verifyEarlier(true);
        test::clickRow(list(), A100);
        // Choosing the same size makes the inputs equal to those of the weight, and the mark goes
        // without a new calculation.
        verifyEarlier(false);

        click("OptionSTPG");
        click("Option40");
        test::clickRow(list(), A300);
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("78.287"));
        verifyEarlier(false);
        click("Option80");
        verifyEarlier(true);
        calculate(QStringLiteral("1000"));
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
        // The calculation was refused for want of a size, so it does not count as the next one and
        // the mark stays.
        verifyEarlier(true);
        test::clickRow(list(), A300);
        verifyEarlier(true); // the same size, another schedule
        calculate(QStringLiteral("1000"));
        // Schedule 80 has a wall of 17.4 mm against 10.3 mm for schedule 40, which raises the
        // weight of one metre from 78.287 to 129.205 kg.
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("129.205"));
        verifyEarlier(false);
        test::clickRow(list(), A550); // refused
        verifyEarlier(true);
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("129.205"));
    }

    void anotherScheduleHidesTheLastPipe()
    {
        click("OptionSTPG");
        click("Option40");
        test::clickRow(list(), A300);
        QCOMPARE(results(), texts({"318.5", "10.3", "99.729", "78.287", "300A"}));
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("78.287"));

        click("Option80");
        QCOMPARE(results(), cleared);
        verifyListAfresh();
        // The cleared labels and the kept weight differ on purpose: the labels describe the chosen
        // pipe, the answer box the last calculation.
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("78.287"));
        calculate(QStringLiteral("1000"));
        // Had the schedule 40 pipe been kept behind the cleared labels, this would calculate
        // 78.287 once more without a warning, and the unchanged answer box could not tell.
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("78.287"));

        // The same size again, now with its schedule-80 wall.
        m_warnings.texts.clear();
        test::clickRow(list(), A300);
        // π x (318.5 - 17.4) x 17.4 mm gives 164.592 cm², and 0.785 times that is 129.205 kg/m.
        QCOMPARE(results(), texts({"318.5", "17.4", "164.592", "129.205", "300A"}));
        calculate(QStringLiteral("1000"));
        QVERIFY(m_warnings.texts.isEmpty());
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("129.205"));
    }

    // Tab stops at the option that is on in each frame, arrows move within a
    // frame (turning the next one on), and Enter calculates from anywhere.
    void keyboard()
    {
        // The options come where the other windows have their material: after the calculate button.
        QPushButton* calculateButton = child<QPushButton>("CommandKeisan");
        // The keys are sent to a named widget, whether it has the focus or not, so focusWidget()
        // is checked after the moves that matter.
        calculateButton->setFocus();
        QTest::keyClick(calculateButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("OptionSGP"));
        // Every schedule button is disabled under SGP: Tab goes on to the answer.
        QTest::keyClick(option("OptionSGP"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("TextKotae"));
        QTest::keyClick(box("TextKotae"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), option("OptionSGP"));

        QTest::keyClick(option("OptionSGP"), Qt::Key_Right);
        QVERIFY(option("OptionSTPG")->isChecked());
        QCOMPARE(QApplication::focusWidget(), option("OptionSTPG"));
        QCOMPARE(enabledSchedules().size(), 10);
        // Tab enters the group at the button that is on, schedule 20, and not at the first enabled
        // one, schedule 10.
        QTest::keyClick(option("OptionSTPG"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("Option20"));
        QTest::keyClick(option("Option20"), Qt::Key_Down);
        QTest::keyClick(option("Option30"), Qt::Key_Down);
        QCOMPARE(checkedSchedule(), QStringLiteral("Option40"));
        QCOMPARE(QApplication::focusWidget(), option("Option40"));

        QTest::keyClick(option("Option40"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("TextKotae"));
        // From the answer box to the return button and from there round to the list, which closes
        // the Tab circle.
        QTest::keyClick(box("TextKotae"), Qt::Key_Tab);
        QTest::keyClick(child<QPushButton>("CommandEnd"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list());
        QTest::keyClick(list(), Qt::Key_Down); // the first size
        // The 6A pipe of STPG, schedule 40: π x (10.5 - 1.7) x 1.7 mm is 0.46998 cm². It rounds to
        // 0.470 and is shown as 0.47, as trailing zeros are dropped.
        QCOMPARE(results(), texts({"10.5", "1.7", "0.47", "0.369", "  6A"}));
        QTest::keyClick(list(), Qt::Key_Tab);
        QTest::keyClicks(box("TextNagasa"), QStringLiteral("1000"));
        QTest::keyClick(box("TextNagasa"), Qt::Key_Return);
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.369"));

        // On to the schedules; schedule 40 is on, so Tab stops there.
        QTest::keyClick(box("TextNagasa"), Qt::Key_Tab);
        QTest::keyClick(calculateButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("OptionSTPG"));
        QTest::keyClick(option("OptionSTPG"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("Option40"));
        QTest::keyClick(option("Option40"), Qt::Key_Space); // already on: the list is rebuilt all the same
        QCOMPARE(results(), cleared);
        verifyListAfresh();
        // Return on an option button reaches the default button. The rebuilt list has no size
        // chosen, so the calculation is refused and the old weight stays.
        QTest::keyClick(option("Option40"), Qt::Key_Return);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.369"));

        // From schedule 30 to SUS-TP, which lacks it: Tab finds schedule 20,
        // now on, and the arrows pass over schedule 30.
        m_warnings.texts.clear();
        QCOMPARE(QApplication::focusWidget(), list());           // where the warning leads
        QTest::keyClick(list(), Qt::Key_Tab, Qt::ShiftModifier); // around to the return button
        QTest::keyClick(child<QPushButton>("CommandEnd"), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(box("TextKotae"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), option("Option40"));
        QTest::keyClick(option("Option40"), Qt::Key_Up);
        QCOMPARE(checkedSchedule(), QStringLiteral("Option30"));
        QTest::keyClick(option("Option30"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), option("OptionSTPG"));
        QTest::keyClick(option("OptionSTPG"), Qt::Key_Right);
        QVERIFY(option("OptionSUS")->isChecked());
        QVERIFY(!option("Option30")->isEnabled());
        QCOMPARE(checkedSchedule(), QStringLiteral("Option20"));
        QTest::keyClick(option("OptionSUS"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("Option20"));
        // One Down from schedule 20 lands on 40, because the disabled schedule 30 in between is
        // skipped.
        QTest::keyClick(option("Option20"), Qt::Key_Down);
        QCOMPARE(checkedSchedule(), QStringLiteral("Option40"));
        QVERIFY(m_warnings.texts.isEmpty());

        // A size SUS-TP lacks, then Enter in the list: nothing to weigh.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_End);
        QCOMPARE(m_warnings.texts, texts({"申し訳ありませんが、データにありません。"}));
        QCOMPARE(results(), cleared);
        QTest::keyClick(list(), Qt::Key_Return);
        // Two warnings in this order: End refused the last size, then Return found no size to
        // calculate with.
        QCOMPARE(m_warnings.texts, texts({"申し訳ありませんが、データにありません。", "材料を選択してください！"}));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.369"));
    }

    // Every control that takes the focus shows it, the option buttons too.
    void everyControlShowsItsFocus()
    {
        // Under SGP the schedule buttons are disabled and cannot take the focus, so Option20 would
        // be missing from the list below.
        click("OptionSTPG");
        const test::FocusLooks looks =
            test::focusLooks(m_window.get(), QStringLiteral("TextNagasa"), QStringLiteral("List1"));
        // One button per group is expected, the one that is on, since Tab does not stop at the
        // others. The names are in alphabetical order.
        QCOMPARE(looks.controls,
                 texts({"CommandEnd", "CommandKeisan", "List1", "Option20", "OptionSTPG", "TextKotae", "TextNagasa"}));
        QCOMPARE(looks.unseen, QStringList());
    }

    void returnButtonCloses()
    {
        test::clickRow(list(), A6);
        QTest::mouseClick(child<QPushButton>("CommandEnd"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        // A dialog's result starts as Rejected, so this shows that the button accepted the dialog
        // and did not merely hide it.
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PipeWindowTest)
#include "pipewindow_test.moc"
