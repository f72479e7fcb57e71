// The section window frame, driven through its widgets as a user would.
// One frame serves every catalogue, so its paths are proven on the angle
// window; the opening state is checked for every window.

#include "sections/catalogues.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/numberformat.h"
#include "ui/sectionwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tav;

namespace {
const SectionDescriptor* const sectionList[] = {&sections::angle, &sections::channel, &sections::hBeam};
}

class SectionWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    std::unique_ptr<ui::Services> m_services;
    std::unique_ptr<ui::SectionWindow> m_window;

    void open(const SectionDescriptor& section, const NumberFormat& numbers = {".", ","})
    {
        m_services = std::make_unique<ui::Services>(ui::Services{m_warnings, m_shell, numbers});
        m_window = std::make_unique<ui::SectionWindow>(section, *m_services);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    template <typename T> T* child(const char* name)
    {
        T* widget = m_window->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QString shown(const char* name) { return child<QLabel>(name)->text(); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QListWidget* list() { return child<QListWidget>("List1"); }
    QComboBox* combo() { return child<QComboBox>("Combo1"); }

    void calculate(const QString& length)
    {
        box("TextNagasa")->setFocus();
        box("TextNagasa")->setText(length);
        QTest::keyClick(box("TextNagasa"), Qt::Key_Return);
    }
    void pickMaterial(int index) { test::pickItem(combo(), index); }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init() { m_warnings.texts.clear(); }
    void cleanup() { m_window.reset(); }

    void opensAfresh_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("angle") << 0 << 31 << "L 20x 20x 3"
                               << "L200x200x25";
        QTest::newRow("channel") << 1 << 16 << "C 75x 40x   5"
                                 << "C380x100x  13";
        QTest::newRow("H-beam") << 2 << 93 << "H100x 50x  4/  6"
                                << "H912x302x 18/ 34";
    }
    void opensAfresh()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const SectionDescriptor& section = *sectionList[index];
        open(section);

        QCOMPARE(m_window->objectName(), ui::text(section.objectName));
        QCOMPARE(m_window->windowTitle(), ui::text(section.caption));
        QCOMPARE(m_window->size(), QSize(423, 309));
        QCOMPARE(list()->count(), count);
        QCOMPARE(list()->item(0)->text(), first);
        QCOMPARE(list()->item(count - 1)->text(), last);
        QVERIFY(list()->selectedItems().isEmpty());
        QCOMPARE(combo()->count(), 20);
        QCOMPARE(combo()->itemText(5), QStringLiteral("SUS317J1"));
        QCOMPARE(combo()->currentIndex(), -1);
        QCOMPARE(combo()->currentText(), QStringLiteral("SS400"));
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QVERIFY(box("TextNagasa")->text().isEmpty());
        QVERIFY(box("TextKotae")->text().isEmpty());
        QVERIFY(box("TextKotae")->isReadOnly());
        QVERIFY(shown("LabelSentaku").isEmpty());
        QCOMPARE(shown("LabelDanmen"), QStringLiteral("0"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));
        for (const Dimension& d : section.dimensions) {
            QCOMPARE(shown(d.valueName.data()), QStringLiteral("0"));
            QCOMPARE(child<QLabel>(d.captionName.data())->text(), ui::text(d.caption));
        }
        QVERIFY(child<QPushButton>("CommandKeisan")->isDefault());
        QVERIFY(!child<QLabel>("Image1")->pixmap().isNull());
    }

    void selectingShowsTheSection()
    {
        open(sections::angle);
        test::clickRow(list(), 13);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 75x 75x 6"));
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
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("37.676"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void arrowKeysChooseFromTheFirstSection()
    {
        open(sections::angle);
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 20x 20x 3"));
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 25x 25x 3"));
    }

    void materialChoice()
    {
        open(sections::angle);
        pickMaterial(5); // SUS317J1, before any section
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("8.00"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));

        test::clickRow(list(), 13);
        calculate(QStringLiteral("5500"));
        const QString answer = box("TextKotae")->text();
        pickMaterial(1); // SUS201-305
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.93"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6.92"));
        QCOMPARE(box("TextKotae")->text(), answer);
        calculate(QStringLiteral("5500"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("38.06"));

        pickMaterial(0);
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void typingIntoTheMaterialBoxChangesNothing()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        QLineEdit* typed = combo()->lineEdit();
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("SUS630"));
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));
        // Nor does leaving the box with a material's name typed into it.
        box("TextNagasa")->setFocus();
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));

        // Enter calculates, as in every box, and picks no material.
        box("TextNagasa")->setText(QStringLiteral("1000"));
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.885"));
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QCOMPARE(combo()->count(), 20);
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void warningsLeaveTheWindowAsItWas_data()
    {
        QTest::addColumn<bool>("chooseFirst");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no section") << false << "1000"
                                    << "材料を選択してください！";
        QTest::newRow("empty") << true << ""
                               << "数値をいれてください！";
        QTest::newRow("letters") << true << "abc"
                                 << "数値以外の文字が存在するので計算できません！";
        QTest::newRow("unit") << true << "12mm"
                              << "数値以外の文字が存在するので計算できません！";
        QTest::newRow("10^10 mm") << true << "10000000000"
                                  << "数値が大きすぎて計算できません！";
        QTest::newRow("1e400") << true << "1e400"
                               << "数値が大きすぎて計算できません！";
    }
    void warningsLeaveTheWindowAsItWas()
    {
        QFETCH(bool, chooseFirst);
        QFETCH(QString, length);
        QFETCH(QString, warning);
        open(sections::angle);
        if (chooseFirst) {
            test::clickRow(list(), 0);
            calculate(QStringLiteral("2000"));
            QCOMPARE(box("TextKotae")->text(), QStringLiteral("1.77"));
        }
        const QString answer = box("TextKotae")->text();
        const QString unitMass = shown("LabelShitsu");

        calculate(length);
        QCOMPARE(m_warnings.texts, QStringList{warning});
        QCOMPARE(box("TextKotae")->text(), answer);
        QCOMPARE(shown("LabelShitsu"), unitMass);
        QCOMPARE(box("TextNagasa")->text(), length);
    }

    void typedDensityWaitsForTheNextChoice()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        box("TextHiju")->setText(QStringLiteral("8.00"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0.885"));
        calculate(QStringLiteral("1000"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.885"));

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
        test::clickRow(list(), 1);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("基本質量に数値をいれてください！")});
        QCOMPARE(shown("LabelSentaku"), QStringLiteral("L 25x 25x 3"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));

        m_warnings.texts.clear();
        calculate(QStringLiteral("1000"));
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("基本質量に数値をいれてください！")});
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("0.885"));

        m_warnings.texts.clear();
        box("TextHiju")->setText(QStringLiteral("7.85"));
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
        calculate(QStringLiteral("5.500"));
        QCOMPARE(box("TextKotae")->text(), QStringLiteral("37,676"));

        box("TextHiju")->setText(QStringLiteral("7,93"));
        test::clickRow(list(), 13);
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("6,92"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    void returnButtonCloses()
    {
        open(sections::angle);
        test::clickRow(list(), 0);
        QTest::mouseClick(child<QPushButton>("CommandEnd"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(SectionWindowTest)
#include "sectionwindow_test.moc"
