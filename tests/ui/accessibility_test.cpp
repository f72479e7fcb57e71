// What a keyboard and a screen reader meet in every window: Tab walks the
// controls in the order of the layout and comes round to the first again,
// Shift+Tab walks it back, every input is announced by a Japanese name of
// its own, and a value label is announced by the value it shows.

#include "aboutwindow.h"
#include "bill/shapes.h"
#include "plates/plates.h"
#include "sections/catalogues.h"
#include "testsupport.h"
#include "titlewindow.h"
#include "ui/controls.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace tav;

namespace {

// What the screen reader is told about a widget.
QString spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(what) : QString();
}

// The name a control is announced by. Qt gives a combo its current text as
// its name on the free desktops and on macOS, where the label related to it
// names it, and its own accessible name elsewhere: the two must agree.
QString announced(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {};
    if (accessible->role() != QAccessible::ComboBox)
        return accessible->text(QAccessible::Name);
    const auto labels = accessible->relations(QAccessible::Label);
    const QString label = labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
    if (label != control->accessibleName())
        return QStringLiteral("label \"%1\", name \"%2\"").arg(label, control->accessibleName());
    return label;
}

bool isJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// The control that has a focus stop: an editable combo takes the focus in its line edit.
QWidget* controlOf(QWidget* focus)
{
    if (qobject_cast<QLineEdit*>(focus) && qobject_cast<QComboBox*>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

bool isInput(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control) || qobject_cast<const QRadioButton*>(control);
}

struct Stop {
    QWidget* focus;   // the widget with the keyboard focus
    QWidget* control; // the control it belongs to
};

// The focus stops from the one that has the focus, key by key, until the
// focus comes back to it (at most `limit` stops).
QList<Stop> walk(bool backwards = false, int limit = 60)
{
    QList<Stop> stops;
    QWidget* const first = QApplication::focusWidget();
    QWidget* focus = first;
    while (focus && stops.size() < limit) {
        stops.append(Stop{focus, controlOf(focus)});
        QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        if (focus == first)
            break;
    }
    return stops;
}

QStringList controlNames(const QList<Stop>& stops)
{
    QStringList names;
    for (const Stop& s : stops)
        names << s.control->objectName();
    return names;
}

QStringList latin(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QLatin1String(n);
    return list;
}

QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    test::FakeRegistry m_registry;
    ui::Services m_services{m_warnings, m_shell, {".", ","}, m_registry};

    static void show(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Tab meets `expected` in this order and comes round; Shift+Tab meets
    // them the other way round. Every input is announced by a Japanese name
    // that no other control of the window has, and every button by its caption.
    static void checkOrder(const QStringList& expected)
    {
        const QList<Stop> stops = walk();
        QCOMPARE(controlNames(stops), expected);

        QStringList back;
        for (const Stop& s : walk(true))
            back.prepend(s.control->objectName());
        back.prepend(back.takeLast()); // the walk back starts where the walk forward did
        QCOMPARE(back, expected);

        QSet<QString> names;
        for (const Stop& s : stops) {
            const QString name = announced(s.control);
            const QString where = s.control->objectName() + QStringLiteral(": \"") + name + QLatin1Char('"');
            QVERIFY2(!name.isEmpty(), qPrintable(where));
            if (isInput(s.control))
                QVERIFY2(isJapanese(name), qPrintable(where));
            if (const auto* button = qobject_cast<QAbstractButton*>(s.control))
                QVERIFY2(name.contains(withoutMnemonic(button->text())), qPrintable(where));
            QVERIFY2(!names.contains(name), qPrintable(where + QStringLiteral(" twice")));
            names.insert(name);
        }
    }

    static QString spokenName(QWidget* window, const QString& control)
    {
        return announced(test::control<QWidget>(window, control));
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    // The pipe window's options stand in the material's place: its own walk is below.
    void sectionWindowsGoFromTheListToTheMaterial_data()
    {
        QTest::addColumn<int>("section");
        const auto kinds = bill::sectionKinds();
        for (int i = 0; i < int(kinds.size()); ++i)
            if (!kinds[i].pipe)
                QTest::newRow(kinds[i].section->objectName.data()) << i;
    }
    void sectionWindowsGoFromTheListToTheMaterial()
    {
        QFETCH(int, section);
        const SectionDescriptor& descriptor = *bill::sectionKinds()[section].section;
        ui::SectionWindow window(descriptor, m_services);
        show(&window);
        QStringList expected =
            latin({"List1", "TextNagasa", "CommandKeisan", "Combo1", "TextHiju", "TextKotae", "CommandEnd"});
        if (descriptor.fixedDensity != 0) // steel only: no material controls
            expected = latin({"List1", "TextNagasa", "CommandKeisan", "TextKotae", "CommandEnd"});
        checkOrder(expected);

        QCOMPARE(spokenName(&window, QStringLiteral("List1")), QStringLiteral("寸法の一覧"));
        QCOMPARE(spokenName(&window, QStringLiteral("TextNagasa")), QStringLiteral("長さ(mm)"));
        QCOMPARE(spokenName(&window, QStringLiteral("TextKotae")), QStringLiteral("重量(kg)"));
        if (descriptor.fixedDensity == 0) {
            QCOMPARE(spokenName(&window, QStringLiteral("Combo1")), QStringLiteral("材質"));
            QCOMPARE(spokenName(&window, QStringLiteral("TextHiju")), QStringLiteral("基本質量(kg/mm・m²)"));
        }
    }

    // A value label is read out as the value it shows, with what the value
    // is as its description; a name of its own would hide the value.
    void valueLabelsAreReadByTheirValue_data()
    {
        QTest::addColumn<int>("section");
        const auto kinds = bill::sectionKinds();
        for (int i = 0; i < int(kinds.size()); ++i)
            QTest::newRow(kinds[i].section->objectName.data()) << i;
    }
    void valueLabelsAreReadByTheirValue()
    {
        QFETCH(int, section);
        const bill::SectionKind& kind = bill::sectionKinds()[section];
        const std::unique_ptr<ui::SectionWindow> window = test::openSection(kind, m_services);
        const SectionDescriptor& descriptor = *kind.section;
        show(window.get());
        window->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);

        QStringList values = latin({"LabelSentaku", "LabelDanmen", "LabelShitsu"});
        for (const Dimension& d : descriptor.dimensions)
            values << ui::text(d.valueName);
        QStringList described;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (!label->accessibleDescription().isEmpty())
                described << label->objectName();
        described.sort();
        QStringList sortedValues = values;
        sortedValues.sort();
        QCOMPARE(described, sortedValues);

        for (const QString& name : values) {
            QLabel* label = window->findChild<QLabel*>(name);
            QVERIFY2(!label->text().isEmpty(), qPrintable(name));
            QCOMPARE(spoken(label), label->text());
            const QString description = spoken(label, QAccessible::Description);
            QVERIFY2(isJapanese(description), qPrintable(name + QLatin1Char(' ') + description));
        }
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // The option buttons stand where the other windows have their material:
    // Tab stops at the button that is on in each frame, arrows move within it.
    void pipeWindowGoesFromTheCalculateButtonToTheOptions()
    {
        ui::PipeWindow window(sections::pipe, m_services);
        show(&window);
        // Under SGP every schedule is off and out of reach.
        checkOrder(latin({"List1", "TextNagasa", "CommandKeisan", "OptionSGP", "TextKotae", "CommandEnd"}));

        auto* stpg = window.findChild<QRadioButton*>(QStringLiteral("OptionSTPG"));
        QTest::mouseClick(stpg, Qt::LeftButton);
        window.findChild<QWidget*>(QStringLiteral("List1"))->setFocus();
        checkOrder(
            latin({"List1", "TextNagasa", "CommandKeisan", "OptionSTPG", "Option20", "TextKotae", "CommandEnd"}));
        QCOMPARE(spokenName(&window, QStringLiteral("OptionSTPG")), QStringLiteral("材質 STPG STPT"));
        QCOMPARE(spokenName(&window, QStringLiteral("Option20")), QStringLiteral("スケジュール 20"));

        stpg->setFocus();
        QTest::keyClick(stpg, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OptionSUS"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option40"));
        QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked());
    }

    void plateWindowsGoColumnByColumnThenToTheMaterial_data()
    {
        QTest::addColumn<int>("plates");
        QTest::addColumn<QStringList>("expected");
        const QStringList material = latin({"Combo1", "TextHiju", "CommandEnd"});
        // By window; a plate window missing here meets an empty order and fails.
        const QMap<QString, QStringList> orders{
            {QStringLiteral("frmPLkaku"),
             latin({"Text1A", "Text1B", "Combot1", "Text1", "Command1", //
                    "Text2A", "Text2B", "Text2D", "Combot2", "Text2", "Command2", "Text3A1", "Text3A2", "Text3B1",
                    "Text3B2", "Combot3", "Text3", "Command3"}) +
                 material},
            {QStringLiteral("frmPLmaru"),
             latin({"Text1D", "Combot1", "Text1", "Command1",           //
                    "Text2D", "Text2A", "Combot2", "Text2", "Command2", //
                    "Text3D", "Text3A", "Text3X", "Text3ds", "Combot3", "Text3", "Command3"}) +
                 material},
            {QStringLiteral("frmPLsankaku"),
             latin({"Text1A",  "Text1B",  "Combot1", "Text1",   "Command1",                                 //
                    "Text2A1", "Text2A2", "Text2B1", "Text2B2", "Text2C",   "Combot2", "Text2", "Command2", //
                    "Text3A1", "Text3A2", "Text3B1", "Text3B2", "Text3R",   "Combot3", "Text3", "Command3"}) +
                 material},
        };
        const auto kinds = bill::plateKinds();
        for (int i = 0; i < int(kinds.size()); ++i) {
            const QString name = ui::text(kinds[i].plates->objectName);
            QTest::newRow(qPrintable(name)) << i << orders.value(name);
        }
    }
    void plateWindowsGoColumnByColumnThenToTheMaterial()
    {
        QFETCH(int, plates);
        QFETCH(QStringList, expected);
        ui::PlateWindow window(*bill::plateKinds()[plates].plates, m_services);
        show(&window);
        checkOrder(expected);

        // A box of a variant is announced by the variant and by the letter
        // it stands beside in the window and in the picture.
        for (QLabel* caption : window.findChildren<QLabel*>()) {
            const QString box = caption->buddy() ? caption->buddy()->objectName() : QString(); // "Text2A", "Combot2"
            if (box.isEmpty() || box == QLatin1String("Combo1") || box == QLatin1String("TextHiju"))
                continue;
            QString letter = caption->text();
            letter.chop(1); // "A1=" -> "A1"
            const QString variant = box.mid(box.startsWith(QLatin1String("Combot")) ? 6 : 4, 1);
            const QString name = spokenName(&window, box);
            QVERIFY2(name.startsWith(QStringLiteral("図") + variant + QLatin1Char(' ')), qPrintable(name));
            QVERIFY2(name.contains(letter), qPrintable(name));
        }
    }

    void examplesOfPlateNames()
    {
        ui::PlateWindow window(plates::roundPlates, m_services);
        QCOMPARE(spokenName(&window, QStringLiteral("Text1D")), QStringLiteral("図1 寸法 D (mm)"));
        QCOMPARE(spokenName(&window, QStringLiteral("Combot2")), QStringLiteral("図2 板厚 t (mm)"));
        QCOMPARE(spokenName(&window, QStringLiteral("Text3X")), QStringLiteral("図3 穴の数 X"));
        QCOMPARE(spokenName(&window, QStringLiteral("Text3ds")), QStringLiteral("図3 寸法 d (mm)"));
        QCOMPARE(spokenName(&window, QStringLiteral("Text3")), QStringLiteral("図3 重量(kg)"));
        QCOMPARE(spokenName(&window, QStringLiteral("Command2")), QStringLiteral("図2 計算開始"));
    }

    // The shape buttons column by column, then the exit button.
    void titleWindowGoesColumnByColumn()
    {
        app::TitleWindow window(m_services);
        show(&window);
        checkOrder(
            latin({"CommandL", "CommandLF", "CommandC", "CommandI", "CommandH", "CommandFB", "CommandB", "CommandKB",
                   "CommandP", "CommandR", "CommandPLkaku", "CommandPLmaru", "CommandPLsankaku", "CommandEND"}));
    }

    void versionDialogGoesFromOkToTheAddress()
    {
        app::AboutWindow window(m_services);
        show(&window);
        checkOrder(latin({"cmdOK", "cmdSysInfo", "Label2"}));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
