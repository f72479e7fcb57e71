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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tav;

namespace {
const SectionDescriptor& sectionNamed(const QString& objectName)
{
    for (const SectionDescriptor* s : sections::all)
        if (ui::text(s->objectName) == objectName)
            return *s;
    qFatal("no section %s", qPrintable(objectName));
}
} // namespace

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
    template <typename T> T* child(const char* name) { return test::control<T>(m_window.get(), QLatin1String(name)); }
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
        const SectionDescriptor& section = sectionNamed(QString::fromLatin1(QTest::currentDataTag()));
        open(section);

        QCOMPARE(m_window->objectName(), ui::text(section.objectName));
        QCOMPARE(m_window->windowTitle(), ui::text(section.caption));
        QCOMPARE(m_window->size(), QSize(423, 309));
        QCOMPARE(list()->count(), count);
        QCOMPARE(list()->item(0)->text(), first);
        QCOMPARE(list()->item(count - 1)->text(), last);
        QVERIFY(list()->selectedItems().isEmpty());
        if (section.fixedDensity == 0) {
            QCOMPARE(combo()->count(), 20);
            QCOMPARE(combo()->itemText(5), QStringLiteral("SUS317J1"));
            QCOMPARE(combo()->currentIndex(), -1);
            QCOMPARE(combo()->currentText(), QStringLiteral("SS400"));
            QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        } else {
            for (const char* name : {"Combo1", "TextHiju", "Label13", "Label9", "Label11"})
                QVERIFY2(!m_window->findChild<QWidget*>(QLatin1String(name)), name);
        }
        QVERIFY(box("TextNagasa")->text().isEmpty());
        QVERIFY(box("TextKotae")->text().isEmpty());
        QVERIFY(box("TextKotae")->isReadOnly());
        QVERIFY(shown("LabelSentaku").isEmpty());
        QCOMPARE(shown("LabelDanmen"), QStringLiteral("0"));
        QCOMPARE(shown("LabelShitsu"), QStringLiteral("0"));
        for (const Dimension& d : section.dimensions) {
            QCOMPARE(shown(d.valueName.data()), QStringLiteral("0"));
            QVERIFY(child<QLabel>(d.valueName.data())->alignment() & Qt::AlignRight);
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

    // A fresh list has nothing chosen; the first key moves as from no entry.
    void keysInAListWithNothingChosen_data()
    {
        QTest::addColumn<bool>("tabRound"); // the focus leaves the list and comes back first
        QTest::addColumn<int>("key");       // 0: no key
        QTest::addColumn<int>("row");       // -1: nothing chosen
        constexpr int last = 30;
        QTest::newRow("focus only") << true << 0 << -1;
        QTest::newRow("Home") << false << int(Qt::Key_Home) << 0;
        QTest::newRow("Page Up") << false << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Up") << false << int(Qt::Key_Up) << 0;
        QTest::newRow("Down") << false << int(Qt::Key_Down) << 0;
        QTest::newRow("Space") << false << int(Qt::Key_Space) << 0;
        QTest::newRow("End") << false << int(Qt::Key_End) << last;
        QTest::newRow("letter L") << false << int(Qt::Key_L) << 0;
        QTest::newRow("letter X") << false << int(Qt::Key_X) << -1;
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
            QTest::keyClick(list(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box("TextNagasa"));
            QTest::keyClick(box("TextNagasa"), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), list());
        }
        if (key)
            QTest::keyClick(list(), Qt::Key(key));

        const QString chosen = row < 0 ? QString() : list()->item(row)->text();
        QCOMPARE(shown("LabelSentaku"), chosen);
        QCOMPARE(list()->selectedItems().size(), row < 0 ? 0 : 1);
        if (row >= 0)
            QCOMPARE(list()->currentRow(), row);
        // The next key moves on from the entry chosen.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(shown("LabelSentaku"), list()->item(std::min(row + 1, list()->count() - 1))->text());
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Page Down moves a page on from the first entry, whether it is chosen or not.
    void pageDownInAListWithNothingChosen()
    {
        open(sections::angle);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(list(), Qt::Key_PageDown);
        const int fromNothing = list()->currentRow();
        QVERIFY(fromNothing > 0);
        QCOMPARE(shown("LabelSentaku"), list()->item(fromNothing)->text());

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
        QTest::addColumn<QString>("window");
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
        QTest::newRow("unit") << "frmAngle"
                              << "1.77"
                              << "12mm"
                              << "数値以外の文字が存在するので計算できません！";
        QTest::newRow("10^10 mm") << "frmAngle"
                                  << "1.77"
                                  << "10000000000"
                                  << "数値が大きすぎて計算できません！";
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
        if (!firstAt2000.isEmpty()) {
            test::clickRow(list(), 0);
            calculate(QStringLiteral("2000"));
            QCOMPARE(box("TextKotae")->text(), firstAt2000);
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
