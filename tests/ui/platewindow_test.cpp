// The plate window frame, driven through its widgets as a user would. One
// frame serves the three plate windows, so its paths are proven mostly on
// the square plates; the opening state is checked for every window.

#include "plates/plates.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/platewindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tav;

// Opens a real plate window, sends it the keys and clicks of a user and reads back what its
// widgets show. The test functions call open() first, because the widget helpers look controls up
// by object name in m_window. From there type() fills the boxes, a click or Enter starts a
// calculation, and the outcome is read from the answer boxes, the focus, the default button and
// the warnings held in m_warnings. That recorder is shared by the test functions, so init()
// empties it before each one and each data row, and cleanup() destroys the window afterwards.
class PlateWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Declared after both recorders and before the window: members are built in this order and
    // destroyed in reverse, so the recorders exist when the services are made from them and the
    // window goes first.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    std::unique_ptr<ui::PlateWindow> m_window;

    void open(const PlateDescriptor& plates)
    {
        m_window = std::make_unique<ui::PlateWindow>(plates, m_services);
        m_window->show();
        m_window->activateWindow();
        // Qt reports a focus widget only for the active window, so the tests that ask for
        // QApplication::focusWidget() depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    template <typename T> T* child(const QString& name) { return test::control<T>(m_window.get(), name); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(QLatin1String(name)); }
    QComboBox* combo(const char* name) { return child<QComboBox>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(QLatin1String(name)); }
    QString answer(const char* name) { return box(name)->text(); }

    // Types into the boxes named, each replacing what was there.
    void type(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        for (const auto& [name, text] : texts) {
            // The thickness combos are editable, so their text is typed into the line edit inside
            // them; other names are taken as plain line edits. Combo1 does not match the prefix
            // "Combot", which is why the tests handle the material combo directly.
            QLineEdit* edit =
                QLatin1String(name).startsWith(QLatin1String("Combot")) ? combo(name)->lineEdit() : box(name);
            // Focus stays in the last box typed into once type() returns. Several tests rely on
            // this to place the focus before pressing Enter or clicking.
            edit->setFocus();
            edit->selectAll();
            // Clearing is a step of its own because an empty text sends no keys at all: without
            // the Delete, asking for "" would only select the old text and leave it there.
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromUtf8(text));
        }
    }
    // The three square-plate examples, each calculated once: 157, 22.81, 62.172.
    void calculateEverySquareVariant()
    {
        // The weight is area times thickness times density, divided by 1,000,000 in these units.
        // With the opening density of 7.85, 1000 x 2000 x 10 x 7.85 gives 157.
        type({{"Text1A", "1000"}, {"Text1B", "2000"}, {"Combot1", "10.0"}});
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // A 500 x 500 plate less a round hole of diameter 100: 250000 - 7853.98 leaves 242146.02,
        // and times 12 x 7.85 / 1,000,000 that is 22.81.
        type({{"Text2A", "500"}, {"Text2B", "500"}, {"Text2D", "100"}, {"Combot2", "12.0"}});
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        // A 1000 x 1000 plate less a 300 x 400 opening: 880000 x 9 x 7.85 / 1,000,000 = 62.172.
        // This variant comes last, so callers find Command3 as the default button afterwards.
        type({{"Text3A1", "1000"}, {"Text3B1", "1000"}, {"Text3A2", "300"}, {"Text3B2", "400"}, {"Combot3", "9.0"}});
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(answer("Text1"), QStringLiteral("157"));
        QCOMPARE(answer("Text2"), QStringLiteral("22.81"));
        QCOMPARE(answer("Text3"), QStringLiteral("62.172"));
        QVERIFY(m_warnings.texts.isEmpty());
    }
    QString defaultButton()
    {
        // The names of all default buttons are joined rather than the first one returned, so two
        // defaults at once would read "Command1Command3" and none would read as empty. Comparing
        // with a single name thus also proves that there is exactly one.
        QString name;
        for (const QPushButton* b : m_window->findChildren<QPushButton*>())
            if (b->isDefault())
                name += b->objectName();
        return name;
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init() { m_warnings.texts.clear(); }
    void cleanup() { m_window.reset(); }

    void opensAfresh_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The order matters for the first name only, which is the box expected to hold the focus
        // on opening. The number of names enters the count of line edits, so a box added to a
        // window must be added here too.
        QTest::addColumn<QString>("boxNames"); // every dimension box, top left first
        QTest::addColumn<QString>("landmark"); // a box of the third variant
        QTest::addColumn<QRect>("landmarkGeometry");
        QTest::newRow("square") << 0 << "frmPLkaku"
                                << "角プレート"
                                << "Text1A Text1B Text2A Text2B Text2D Text3A1 Text3A2 Text3B1 Text3B2"
                                << "Text3B2" << QRect(312, 176, 65, 16);
        QTest::newRow("round") << 1 << "frmPLmaru"
                               << "丸プレート"
                               << "Text1D Text2D Text2A Text3D Text3A Text3X Text3ds"
                               << "Text3X" << QRect(312, 160, 65, 16);
        QTest::newRow("triangle") << 2 << "frmPLsankaku"
                                  << "三角プレート"
                                  << "Text1A Text1B Text2A1 Text2A2 Text2B1 Text2B2 Text2C Text3A1 Text3A2 Text3B1 "
                                     "Text3B2 Text3R"
                                  << "Text3R" << QRect(312, 200, 65, 16);
    }
    void opensAfresh()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, boxNames);
        const QStringList boxes = boxNames.split(QLatin1Char(' '));
        QFETCH(QString, landmark);
        QFETCH(QRect, landmarkGeometry);
        // The index selects the descriptor in plates::all, so the rows above depend on the order
        // of that array; the object name and caption checked next would expose a mismatch.
        open(*plates::all[std::size_t(index)]);

        QCOMPARE(m_window->objectName(), name);
        QCOMPARE(m_window->windowTitle(), caption);
        QCOMPARE(m_window->size(), QSize(423, 361));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (const QString& b : boxes) {
            QVERIFY2(child<QLineEdit>(b)->text().isEmpty(), qPrintable(b));
            QVERIFY(!child<QLineEdit>(b)->isReadOnly());
        }
        // A landmark is 65 x 16 although a box is planned higher than that: it is cut off where
        // the input below it begins. For the square plates, 176 + 16 puts that input at 192.
        // stackedInputsHideNoBorder() checks the rule for all inputs.
        QCOMPARE(child<QLineEdit>(landmark)->geometry(), landmarkGeometry);
        // Every line edit is one of the boxes, an answer box, a combo's text or the density.
        QCOMPARE(m_window->findChildren<QLineEdit*>().size(), boxes.size() + 3 + 4 + 1);

        // The three variants are columns 136 pixels apart, so the left edges run 16, 152, 288 for
        // the answers and 24, 160, 296 for the buttons.
        const QRect answers[] = {{16, 240, 97, 19}, {152, 240, 97, 19}, {288, 240, 97, 19}};
        const QRect buttons[] = {{24, 264, 105, 20}, {160, 264, 105, 20}, {296, 264, 105, 20}};
        for (int v = 0; v < 3; ++v) {
            const QString n = QString::number(v + 1);
            const QComboBox* thickness = child<QComboBox>(QStringLiteral("Combot") + n);
            QCOMPARE(thickness->count(), 40);
            QCOMPARE(thickness->itemText(0), QStringLiteral("1.2"));
            QCOMPARE(thickness->itemText(22), QStringLiteral("12.7"));
            QCOMPARE(thickness->itemText(39), QStringLiteral("50.0"));
            // Nothing is preselected: index -1 with empty text means the user has to choose or
            // type a thickness before calculating.
            QCOMPARE(thickness->currentIndex(), -1);
            QVERIFY(thickness->currentText().isEmpty());
            QCOMPARE(thickness->toolTip(), QStringLiteral("任意の数値を直接入力も可能です"));
            const QLineEdit* answer = child<QLineEdit>(QStringLiteral("Text") + n);
            QVERIFY(answer->text().isEmpty());
            QVERIFY(answer->isReadOnly());
            QVERIFY(answer->font().bold());
            QCOMPARE(answer->geometry(), answers[v]);
            const QPushButton* calculate = child<QPushButton>(QStringLiteral("Command") + n);
            QCOMPARE(calculate->text(), QStringLiteral("計算開始"));
            QCOMPARE(calculate->geometry(), buttons[v]);
            QVERIFY(!child<QLabel>(QStringLiteral("Image") + n)->pixmap().isNull());
        }
        QCOMPARE(defaultButton(), QStringLiteral("Command1"));
        QCOMPARE(combo("Combo1")->count(), 20);
        // The material shows SS400 as plain text while no list item is current, unlike the
        // thickness combos, which open empty. Picking item 0 later is therefore a real change of
        // index.
        QCOMPARE(combo("Combo1")->currentIndex(), -1);
        QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("SS400"));
        QCOMPARE(combo("Combo1")->geometry(), QRect(56, 304, 137, 21));
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QCOMPARE(box("TextHiju")->geometry(), QRect(152, 328, 41, 19));
        QCOMPARE(button("CommandEnd")->text(), QStringLiteral("タイトルウィンドウにもどる"));
        QCOMPARE(button("CommandEnd")->geometry(), QRect(208, 336, 209, 17));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(boxes.front()));
    }

    // The user meets the boxes from top to bottom, whatever order the procedure reads them in.
    void tabGoesDownEachColumn()
    {
        open(plates::squarePlates);
        // The walk starts at the last box of the second column and goes through the whole third
        // column to the controls at the bottom. Answer boxes are part of the chain although they
        // are read-only.
        const char* const chain[] = {"Text2D",  "Combot2", "Text2", "Command2", "Text3A1", "Text3A2",  "Text3B1",
                                     "Text3B2", "Combot3", "Text3", "Command3", "Combo1",  "TextHiju", "CommandEnd"};
        box("Text2D")->setFocus();
        for (const char* name : chain) {
            // The focus is compared before Tab is pressed, so the first pass checks the starting
            // box and the Tab after CommandEnd is not followed by a check.
            const QWidget* focus = QApplication::focusWidget();
            const QWidget* expected = m_window->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(focus == expected || focus->parentWidget() == expected, name); // a combo's line edit
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    // Enter in a box of a variant calculates that variant; elsewhere it
    // presses the button of the variant calculated last.
    void enterCalculatesTheVariantOfItsBox()
    {
        open(plates::squarePlates);
        calculateEverySquareVariant();
        QCOMPARE(defaultButton(), QStringLiteral("Command3"));

        // Doubling one side doubles the weight from 157 to 314, so the new answer cannot be
        // mistaken for the old one. The default must then move from Command3, left by the helper,
        // to Command1.
        type({{"Text1A", "2000"}});
        QTest::keyClick(box("Text1A"), Qt::Key_Return);
        QCOMPARE(answer("Text1"), QStringLiteral("314"));
        QCOMPARE(defaultButton(), QStringLiteral("Command1"));

        // In a thickness combo, where the keys reach the combo.
        type({{"Combot2", "6.0"}});
        // Qt makes an editable combo the focus proxy of its line edit, so the combo is the focus
        // widget even though type() set the focus on the inner edit. Enter is sent to the combo
        // for the same reason.
        QCOMPARE(QApplication::focusWidget(), combo("Combot2"));
        QTest::keyClick(combo("Combot2"), Qt::Key_Return);
        QCOMPARE(answer("Text2"), QStringLiteral("11.405"));
        QCOMPARE(defaultButton(), QStringLiteral("Command2"));

        // In the answer box of a variant.
        type({{"Text3A2", "1000"}, {"Text3B2", ""}});
        box("Text3")->setFocus();
        QTest::keyClick(box("Text3"), Qt::Key_Return);
        QCOMPARE(answer("Text3"), QStringLiteral("70.65"));
        QCOMPARE(box("Text3B2")->text(), QStringLiteral("0"));
        QCOMPARE(defaultButton(), QStringLiteral("Command3"));

        // A refused calculation leaves the default where it was.
        type({{"Text1B", ""}});
        QTest::keyClick(box("Text1B"), Qt::Key_Return);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("数値をいれてください！")});
        QCOMPARE(defaultButton(), QStringLiteral("Command3"));
        m_warnings.texts.clear();

        // Outside the variants, the default button: in the density box, and
        // in the material combo with nothing typed into it.
        type({{"Text3A2", "300"}, {"Text3B2", "400"}});
        QTest::keyClick(box("TextHiju"), Qt::Key_Return);
        QCOMPARE(answer("Text3"), QStringLiteral("62.172"));
        // The opening now takes 300 x 1000 out of the plate: 700000 x 9 x 7.85 / 1,000,000 =
        // 49.455, which shows that Enter in the material combo did recalculate.
        type({{"Text3B2", "1000"}});
        combo("Combo1")->setFocus();
        QTest::keyClick(combo("Combo1"), Qt::Key_Return);
        QCOMPARE(answer("Text3"), QStringLiteral("49.455"));
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        QCOMPARE(answer("Text1"), QStringLiteral("314"));
        QCOMPARE(answer("Text2"), QStringLiteral("11.405"));

        // A material's name typed there is chosen; nothing is calculated.
        combo("Combo1")->lineEdit()->selectAll();
        QTest::keyClicks(combo("Combo1"), QStringLiteral("SUS630"));
        QTest::keyClick(combo("Combo1"), Qt::Key_Return);
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.78"));
        // At the new density of 7.78 a fresh calculation would give 49.014, so the unchanged
        // 49.455 proves that Enter only chose the material.
        QCOMPARE(answer("Text3"), QStringLiteral("49.455"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // Every weight stays shown, marked as one of earlier inputs while any
    // input of its own variant, the material or the density differs from
    // those it was calculated from.
    void weightsOfEarlierInputsAreMarked()
    {
        open(plates::squarePlates);
        // Both colours are read before any calculation, while the answer is unmarked. A marked
        // answer is expected to use the palette's disabled text colour as its normal one; the
        // check below makes sure the theme keeps the two apart.
        const QColor text = box("Text1")->palette().color(QPalette::Text);
        const QColor earlier = box("Text1")->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(text != earlier);
        // Per answer box: E marked, - not, ? colour and description disagree.
        const auto marks = [&] {
            QString shown;
            for (const char* name : {"Text1", "Text2", "Text3"}) {
                QLineEdit* answer = box(name);
                const QColor colour = answer->palette().color(QPalette::Text);
                const QString description = answer->accessibleDescription();
                if (colour == earlier && description == QStringLiteral("以前の入力で計算した重量です"))
                    shown += QLatin1Char('E');
                else if (colour == text && description.isEmpty())
                    shown += QLatin1Char('-');
                else
                    shown += QLatin1Char('?');
            }
            return shown;
        };
        QCOMPARE(marks(), QStringLiteral("---")); // nothing calculated
        calculateEverySquareVariant();
        QCOMPARE(marks(), QStringLiteral("---"));

        type({{"Text2D", "200"}});
        QCOMPARE(marks(), QStringLiteral("-E-"));
        type({{"Text2D", "100"}}); // as it was calculated
        QCOMPARE(marks(), QStringLiteral("---"));
        type({{"Combot1", "12.0"}});
        QCOMPARE(marks(), QStringLiteral("E--"));
        type({{"Text3B2", ""}});
        QCOMPARE(marks(), QStringLiteral("E-E"));
        // Calculating one variant clears its own mark only: 1000 x 2000 x 12 x 7.85 / 1,000,000 =
        // 188.4 is current, while the third weight keeps its mark for the emptied Text3B2.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(answer("Text1"), QStringLiteral("188.4"));
        QCOMPARE(marks(), QStringLiteral("--E"));

        test::pickItem(combo("Combo1"), 5); // SUS317J1
        QCOMPARE(marks(), QStringLiteral("EEE"));
        QCOMPARE(answer("Text2"), QStringLiteral("22.81"));
        // The second weight is now based on density 8.00: 242146.02 x 12 x 8 / 1,000,000 = 23.246.
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCOMPARE(answer("Text2"), QStringLiteral("23.246"));
        QCOMPARE(marks(), QStringLiteral("E-E"));
        // This restores the density of the first weight but not its material. Text1 stays marked
        // although its sizes and density match again, so the material counts as an input of its
        // own. Text2 becomes marked because it was calculated with 8.00.
        type({{"TextHiju", "7.85"}});
        QCOMPARE(marks(), QStringLiteral("EEE"));

        // A refused calculation leaves its weight marked.
        type({{"Combot3", "x"}});
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("数値以外の文字が存在するので計算できません！")});
        QCOMPARE(answer("Text3"), QStringLiteral("62.172"));
        QCOMPARE(marks(), QStringLiteral("EEE"));
    }

    // A typo in an optional box is refused like one in a required box, and
    // keeps its text; only an empty optional box counts as zero.
    void optionalBoxWithATypo_data()
    {
        QTest::addColumn<QString>("holes"); // d, the small holes' diameter
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("shown"); // d afterwards
        QTest::addColumn<QString>("weight");
        QTest::newRow("with its unit") << "22mm"
                                       << "数値以外の文字が存在するので計算できません！"
                                       << "22mm"
                                       << "";
        QTest::newRow("letters") << "abc"
                                 << "数値以外の文字が存在するので計算できません！"
                                 << "abc"
                                 << "";
        // Without small holes the ring from 500 down to 200 weighs pi/4 x (250000 - 40000) x 20 x
        // 7.85 / 1,000,000 = 25.895.
        QTest::newRow("empty") << ""
                               << ""
                               << "0"
                               << "25.895";
        // Four holes of diameter 22 take away 4 x pi/4 x 484 x 20 x 7.85 / 1,000,000 = 0.239,
        // which brings 25.895 down to 25.656.
        QTest::newRow("a number") << "22"
                                  << ""
                                  << "22"
                                  << "25.656";
    }
    void optionalBoxWithATypo()
    {
        QFETCH(QString, holes);
        QFETCH(QString, warning);
        QFETCH(QString, shown);
        QFETCH(QString, weight);
        open(plates::roundPlates);
        type({{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "4"}, {"Combot3", "20"}});
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid while type() runs. Storing the pointer in a variable first would leave it
        // dangling.
        type({{"Text3ds", holes.toUtf8().constData()}});
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        // The empty case needs its own branch, because a list holding one empty string is not
        // equal to a list without entries.
        QCOMPARE(m_warnings.texts, warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(box("Text3ds")->text(), shown);
        QCOMPARE(answer("Text3"), weight);
        if (!warning.isEmpty()) { // the user is led to the box with the typo
            QCOMPARE(QApplication::focusWidget(), box("Text3ds"));
            QCOMPARE(box("Text3ds")->selectedText(), holes);
        }
    }

    void rewrittenBoxesShowWhatWasUsed()
    {
        open(plates::roundPlates);
        // Text3A is left untouched and so counts as 0, and the hole count 2.5 is used and shown as
        // 2. With hole diameter 0 the full disc remains: pi/4 x 250000 x 20 x 7.85 / 1,000,000 =
        // 30.827.
        type({{"Text3D", "500"}, {"Text3X", "2.5"}, {"Text3ds", ""}, {"Combot3", "20.0"}});
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(box("Text3A")->text(), QStringLiteral("0"));
        QCOMPARE(box("Text3X")->text(), QStringLiteral("2"));
        QCOMPARE(box("Text3ds")->text(), QStringLiteral("0"));
        QCOMPARE(answer("Text3"), QStringLiteral("30.827"));

        // Also when the calculation then stops.
        type({{"Text2D", "500"}, {"Text2A", ""}, {"Combot2", "20mm"}});
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("数値以外の文字が存在するので計算できません！")});
        QCOMPARE(box("Text2A")->text(), QStringLiteral("0"));
        QVERIFY(answer("Text2").isEmpty());
    }

    void failedCalculationLeavesTheWindowAsItWas_data()
    {
        // Each row spoils one input and presses the button of the given variant. The focus column
        // names the box the user is led to, which need not be the one that was typed into.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty") << 1 << "Text1B"
                               << ""
                               << "数値をいれてください！"
                               << "Text1B";
        QTest::newRow("thickness empty") << 2 << "Combot2"
                                         << ""
                                         << "数値をいれてください！"
                                         << "Combot2";
        QTest::newRow("letters") << 1 << "Text1A"
                                 << "1000mm"
                                 << "数値以外の文字が存在するので計算できません！"
                                 << "Text1A";
        QTest::newRow("negative") << 3 << "Text3B2"
                                  << "-400"
                                  << "負の値は計算できません！"
                                  << "Text3B2";
        // A hole of 501 does not fit a plate of 500 x 500. Each number is valid by itself, so the
        // focus goes to Text2A, the first box of the variant, rather than to the hole's box.
        QTest::newRow("shape") << 2 << "Text2D"
                               << "501"
                               << "計算できません！"
                               << "Text2A";
        QTest::newRow("too large") << 1 << "Text1A"
                                   << "1e200"
                                   << "数値が大きすぎて計算できません！"
                                   << "Text1A";
        // The density belongs to no single variant; the third one is used here to trigger the
        // check. It has a warning of its own, different from the one for letters in a size box.
        QTest::newRow("density") << 3 << "TextHiju"
                                 << "7.8.5"
                                 << "基本質量に数値をいれてください！"
                                 << "TextHiju";
    }
    void failedCalculationLeavesTheWindowAsItWas()
    {
        QFETCH(int, variant);
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        open(plates::squarePlates);
        calculateEverySquareVariant();
        // The value is the one already there, so the first weight still matches its inputs. What
        // changes is the focus, which moves into a box of variant 1 while Command3 has to remain
        // the default.
        type({{"Text1A", "1000"}}); // the default stays with the last variant calculated

        type({{input.toLatin1().constData(), text.toUtf8().constData()}});
        QTest::mouseClick(button(QStringLiteral("Command%1").arg(variant).toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(m_warnings.texts, QStringList{warning});
        QCOMPARE(answer("Text1"), QStringLiteral("157"));
        QCOMPARE(answer("Text2"), QStringLiteral("22.81"));
        QCOMPARE(answer("Text3"), QStringLiteral("62.172"));
        QWidget* typed = m_window->findChild<QWidget*>(input);
        // The row gives only a name, so its prefix decides whether the widget is read as a combo
        // or as a line edit. The refused text has to be still there for the user to correct.
        QCOMPARE(input.startsWith(QLatin1String("Combot")) ? static_cast<QComboBox*>(typed)->currentText()
                                                           : static_cast<QLineEdit*>(typed)->text(),
                 text);
        // The user is led to the box to fix, and Enter there still means the last variant calculated.
        const QWidget* expected = m_window->findChild<QWidget*>(focus);
        QVERIFY(QApplication::focusWidget() == expected || QApplication::focusWidget()->parentWidget() == expected);
        QCOMPARE(defaultButton(), QStringLiteral("Command3"));
    }

    void materialChoiceLeavesTheAnswers()
    {
        open(plates::squarePlates);
        calculateEverySquareVariant();
        test::pickItem(combo("Combo1"), 5); // SUS317J1
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("8.00"));
        QCOMPARE(answer("Text1"), QStringLiteral("157"));
        QCOMPARE(answer("Text3"), QStringLiteral("62.172"));
        // Only a new calculation applies the chosen density: 1000 x 2000 x 10 x 8.00 / 1,000,000 =
        // 160, where the choice alone left 157.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(answer("Text1"), QStringLiteral("160"));

        // Typing a material's name and leaving the box chooses nothing.
        QLineEdit* material = combo("Combo1")->lineEdit();
        material->setFocus();
        material->selectAll();
        QTest::keyClicks(material, QStringLiteral("SUS630"));
        box("Text1A")->setFocus();
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("8.00"));

        // The arrow keys on the closed combo choose, as the mouse does.
        test::pickItem(combo("Combo1"), 0);
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.85"));
        combo("Combo1")->setFocus();
        QTest::keyClick(combo("Combo1"), Qt::Key_Down);
        QCOMPARE(box("TextHiju")->text(), QStringLiteral("7.93"));
        QCOMPARE(answer("Text1"), QStringLiteral("160"));
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // The inputs of a column stand closer than they are high. Each keeps its
    // place but ends where the one below it begins, so that no input covers
    // the border of another.
    void stackedInputsHideNoBorder_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(plates::all.size()); ++i)
            QTest::newRow(plates::all[std::size_t(i)]->objectName.data()) << i;
    }
    void stackedInputsHideNoBorder()
    {
        QFETCH(int, index);
        const PlateDescriptor& window = *plates::all[std::size_t(index)];
        open(window);
        struct Input {
            QWidget* widget;
            QRect place;
        };
        // Holds for every input its widget and its full planned rectangle, before any shortening.
        // The expected heights are worked out from these rectangles and not from the drawn ones.
        std::vector<Input> inputs;
        for (std::size_t v = 0; v < window.variants.size(); ++v) {
            const PlateVariant& variant = window.variants[v];
            for (const auto boxes : {variant.required, variant.optional})
                for (const PlateBox& b : boxes)
                    inputs.push_back({child<QLineEdit>(QString::fromUtf8(b.name.data(), qsizetype(b.name.size()))),
                                      ui::pixels({b.boxAt.left, b.boxAt.top, 975, 285})});
            inputs.push_back({child<QComboBox>(QStringLiteral("Combot%1").arg(v + 1)),
                              ui::pixels({variant.thicknessAt.left, variant.thicknessAt.top, 975, 315})});
        }

        int stacked = 0;
        for (const Input& a : inputs) {
            const QString name = a.widget->objectName();
            const QRect drawn = a.widget->geometry();
            QCOMPARE(drawn.topLeft(), a.place.topLeft());
            QCOMPARE(drawn.width(), a.place.width());
            // Top plus height is the first row below the rectangle, whereas QRect::bottom() is the
            // last row inside it. The value can then be compared directly with the top of the next
            // input.
            int bottom = a.place.top() + a.place.height();
            for (const Input& b : inputs)
                if (b.place.intersects(a.place) && b.place.top() > a.place.top())
                    bottom = std::min(bottom, b.place.top());
            QVERIFY2(drawn.height() == bottom - a.place.top(), qPrintable(name));
            stacked += drawn.height() < a.place.height();
            for (const Input& b : inputs)
                if (b.widget != a.widget)
                    QVERIFY2(!drawn.intersects(b.widget->geometry()),
                             qPrintable(name + QLatin1Char(' ') + b.widget->objectName()));
        }
        // Without at least one shortened input the checks above would hold trivially and prove
        // nothing about stacking.
        QVERIFY(stacked > 0);
    }

    void returnButtonCloses()
    {
        open(plates::trianglePlates);
        QTest::mouseClick(button("CommandEnd"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        // A QDialog's result is Rejected until it is set, so this tells closing by acceptance
        // apart from merely hiding the window.
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PlateWindowTest)
#include "platewindow_test.moc"
