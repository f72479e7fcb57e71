// The title window: its layout and menu, and each shape button opening its
// calculator window modally and afresh.

#include "testsupport.h"
#include "titlewindow.h"
#include "ui/billwindow.h"
#include "version.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tav;

// Drives the title window as a user would, by mouse, keys and menu, and checks what it shows and
// opens. Each row gets a title window of its own from init, with recorders in place of the warning
// boxes and the shell, so what would be shown or opened can be read back. Clicking a shape button
// blocks until the calculator closes; test::whileModal therefore runs the checks inside that
// window and returns its object name. Values are carried out of those lambdas and compared
// afterwards, when the title window must be alone again. The last test runs the program's own
// event loop to see that exit ends it.
class TitleWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    // Made from the two recorders above, which must therefore be declared before it.
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    // Declared last, so that it would be destroyed before the services it was given.
    std::unique_ptr<app::TitleWindow> m_window;

    // Looks among the direct children of the central widget and gives null when there is no such
    // button.
    QPushButton* button(const QString& name)
    {
        return m_window->centralWidget()->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
    }
    // The calculator windows the title window holds: none but the open one.
    QList<QDialog*> windows() const { return m_window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly); }
    // The bill window is a window of its own, not a child of the title window.
    static QList<ui::BillWindow*> billWindows()
    {
        QList<ui::BillWindow*> bills;
        // Hidden windows are in this list as well, so a bill window that was closed but kept still
        // counts.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bill = qobject_cast<ui::BillWindow*>(w))
                bills << bill;
        return bills;
    }
    // Delivers the enter event straight to the button, without moving the real pointer. The event
    // is handled before sendEvent returns, so it can live on the stack.
    void pointAt(QPushButton* target)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(target, &enter);
    }
    // Gives the texts in menu order, with "-" for a separator, so that a misplaced separator shows
    // up in the comparison.
    QStringList entries(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (const QAction* a : actions)
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

private slots:
    // Done before the first window is built, so that the platform's notes do not clutter the
    // output.
    void initTestCase() { test::quietOffscreenNotes(); }
    // The window is shown and waited for here, because clicks, focus and grabbed pictures need it
    // on the screen. If the wait fails, the test itself is not run.
    void init()
    {
        m_warnings.texts.clear();
        m_shell.opened.clear();
        m_window = std::make_unique<app::TitleWindow>(m_services);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Destroys the window and its children, so nothing opened in one row is found in the next.
    void cleanup() { m_window.reset(); }

    void layout()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("frmTav"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tavrilo"));
        // The size is that of the area below the menu bar, the same area the button positions
        // refer to.
        QCOMPARE(m_window->centralWidget()->size(), QSize(297, 216));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));

        const auto* label2 = m_window->findChild<QLabel*>(QStringLiteral("Label2"));
        const auto* label1 = m_window->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(label2->text(), QStringLiteral("Windows版"));
        QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(128, 128, 255));
        QCOMPARE(label1->text(), QStringLiteral("Tavrilo"));
        QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QCOMPARE(label1->font().pointSizeF(), 18.0);

        // Three columns 96 apart (89 wide and a gap of 7) and five rows 32 apart (25 high and a
        // gap of 7). The exit button covers the last two rows of its column: 25 + 7 + 25 = 57,
        // from 152 to 209, level with the bottom of the row at 184.
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {
            {"CommandL", "等辺山型鋼", {8, 56, 89, 25}},
            {"CommandLF", "不等辺山型鋼", {8, 88, 89, 25}},
            {"CommandC", "みぞ形鋼", {8, 120, 89, 25}},
            {"CommandI", "Ｉ　型鋼", {8, 152, 89, 25}},
            {"CommandH", "Ｈ　型鋼", {8, 184, 89, 25}},
            {"CommandFB", "平鋼", {104, 56, 89, 25}},
            {"CommandB", "丸鋼", {104, 88, 89, 25}},
            {"CommandKB", "角鋼", {104, 120, 89, 25}},
            {"CommandP", "各種パイプ", {104, 152, 89, 25}},
            {"CommandR", "レール(JIS)", {104, 184, 89, 25}},
            {"CommandPLkaku", "角プレート", {200, 56, 89, 25}},
            {"CommandPLmaru", "丸プレート", {200, 88, 89, 25}},
            {"CommandPLsankaku", "三角プレート", {200, 120, 89, 25}},
            {"CommandEND", "終了", {200, 152, 89, 57}},
        };
        // The count is compared as well, since the loop below would not notice a button that is
        // missing from the table.
        QCOMPARE(m_window->centralWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(),
                 qsizetype(std::size(buttons)));
        for (const auto& b : buttons) {
            const QPushButton* found = button(QLatin1String(b.name));
            // Names the missing button in the failure and stops before the null pointer is used.
            QVERIFY2(found, b.name);
            QCOMPARE(found->text(), QString::fromUtf8(b.caption));
            QCOMPARE(found->geometry(), b.geometry);
            QVERIFY(found->isEnabled());
        }

        QCOMPARE(entries(m_window->menuBar()->actions()),
                 (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("ヘルプ(&H)")}));
        const auto* file = m_window->findChild<QMenu*>(QStringLiteral("mnuFile"));
        const auto* help = m_window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QCOMPARE(entries(file->actions()), (QStringList{QStringLiteral("部材表(&B)…"), QStringLiteral("終了(&X)")}));
        QCOMPARE(entries(help->actions()), (QStringList{QStringLiteral("Tavriloのホームページへ"), QStringLiteral("-"),
                                                        QStringLiteral("バージョン情報")}));
    }

    // Each shape button opens its window; one section chosen with the mouse
    // and one length typed show the figures worked out from its catalogue.
    void shapeButtonOpensItsWindowModally_data()
    {
        // The tag of each row is the object name of the window expected to open. The row number
        // counts from 0 in the section list, and leading spaces in the texts belong to the
        // expected display.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("label"); // one dimension label
        QTest::addColumn<QString>("dimension");
        QTest::addColumn<QString>("unitMass");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("weight");
        // Weight is the unit mass times the length over 1000. Here 6.85 x 5.5 would be 37.675, but
        // 37.676 is expected: the weight must come from the catalogue's finer figure and not from
        // the rounded one on show.
        QTest::newRow("frmAngle") << "CommandL"
                                  << "等辺山形鋼" << 13 << "L 75x 75x 6"
                                  << "LabelA"
                                  << " 75"
                                  << "6.85"
                                  << "5500"
                                  << "37.676";
        QTest::newRow("frmFAngle") << "CommandLF"
                                   << "不等辺山形鋼" << 0 << "L 90x 75x 6"
                                   << "LabelB"
                                   << " 75"
                                   << "7.557"
                                   << "1000"
                                   << "7.557";
        QTest::newRow("frmChannel") << "CommandC"
                                    << "みぞ形鋼" << 0 << "C 75x 40x   5"
                                    << "Labelt"
                                    << "   5"
                                    << "6.922"
                                    << "1000"
                                    << "6.922";
        QTest::newRow("frmIBeam") << "CommandI"
                                  << "Ｉ　形鋼" << 1 << "I100x 75x   5"
                                  << "LabelR2"
                                  << " 3.5"
                                  << "12.898"
                                  << "1000"
                                  << "12.898";
        QTest::newRow("frmHBeam") << "CommandH"
                                  << "Ｈ　形鋼" << 0 << "H100x 50x  4/  6"
                                  << "LabelH"
                                  << "100"
                                  << "7.803"
                                  << "1000"
                                  << "7.803";
        // For a length of 1000 the weight ends in 6 while the unit mass ends in 7, so the two
        // texts are rounded separately and must not be copied from each other.
        QTest::newRow("frmFB") << "CommandFB"
                               << "平鋼" << 170 << "FB 25.4x350"
                               << "Labelt"
                               << "25.4"
                               << "69.787"
                               << "1000"
                               << "69.786";
        QTest::newRow("frmMB") << "CommandB"
                               << "丸鋼" << 41 << "φ200"
                               << "LabelD"
                               << "200"
                               << "246.615"
                               << "2500"
                               << "616.538";
        // 19.625 x 2.5 is 49.0625, half way between two values of three decimals, and 49.062 is
        // the one expected.
        QTest::newRow("frmKB") << "CommandKB"
                               << "角鋼" << 12 << "□ 50"
                               << "LabelA"
                               << " 50"
                               << "19.625"
                               << "2500"
                               << "49.062";
        // 50.4 x 25 would be 1260; the expected 1259.925 belongs to a unit mass of 50.397, which
        // the label shows shortened.
        QTest::newRow("frmRail") << "CommandR"
                                 << "レール(JIS)" << 9 << "JIS50kgレール"
                                 << "LabelB"
                                 << "127"
                                 << "50.4"
                                 << "25000"
                                 << "1259.925";
        QTest::newRow("frmPipe") << "CommandP"
                                 << "各種パイプ" << 12 << "100A"
                                 << "LabelD"
                                 << "114.3"
                                 << "12.185"
                                 << "1000"
                                 << "12.185";
    }
    void shapeButtonOpensItsWindowModally()
    {
        // The local name hides the method of the same name, hence this->button below.
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, row);
        QFETCH(QString, selected);
        QFETCH(QString, label);
        QFETCH(QString, dimension);
        QFETCH(QString, unitMass);
        QFETCH(QString, length);
        QFETCH(QString, weight);
        // Filled inside the dialog and compared after it has closed, because a failed check in the
        // lambda would end the lambda and not the test.
        bool modal = false;
        QString title;
        QStringList shown;
        const QString opened = test::whileModal(
            [&] { QTest::mouseClick(this->button(button), Qt::LeftButton); },
            [&](QDialog* dialog) {
                // Window modal blocks the title window that opened it; the version dialog, in
                // contrast, is modal for the whole application.
                modal = dialog->windowModality() == Qt::WindowModal;
                title = dialog->windowTitle();
                // A label that is not there gives a text naming it, so the comparison fails with a
                // clear message instead of a crash.
                const auto text = [dialog](const QString& name) {
                    const auto* l = dialog->findChild<QLabel*>(name);
                    return l ? l->text() : QStringLiteral("(no %1)").arg(name);
                };
                test::clickRow(dialog->findChild<QListWidget*>(QStringLiteral("List1")), row);
                auto* lengthBox = dialog->findChild<QLineEdit*>(QStringLiteral("TextNagasa"));
                // The length is typed key by key and finished with Return. That alone must work
                // out the weight, as the calculate button is not pressed here.
                lengthBox->setFocus();
                QTest::keyClicks(lengthBox, length);
                QTest::keyClick(lengthBox, Qt::Key_Return);
                // Read in the order of the list compared below: selection, dimension, unit mass,
                // weight.
                shown << text(QStringLiteral("LabelSentaku")) << text(label) << text(QStringLiteral("LabelShitsu"))
                      << dialog->findChild<QLineEdit*>(QStringLiteral("TextKotae"))->text();
                // Leaves by the window's own return button; this ends the blocked click on the
                // title window.
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandEnd")), Qt::LeftButton);
            });
        QCOMPARE(opened, QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(title, caption);
        QVERIFY(modal);
        // One comparison for all four texts, so a failure shows the first one that differs.
        QCOMPARE(shown, (QStringList{selected, dimension, unitMass, weight}));
        QVERIFY(m_warnings.texts.isEmpty());
        // The calculator must be closed by now and the title window still there.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_window->isVisible());
    }

    // As for the section windows, the tag is the expected object name. These rows check opening,
    // title and return, without any figures.
    void plateButtonOpensItsWindowModally_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("frmPLkaku") << "CommandPLkaku"
                                   << "角プレート";
        QTest::newRow("frmPLmaru") << "CommandPLmaru"
                                   << "丸プレート";
        QTest::newRow("frmPLsankaku") << "CommandPLsankaku"
                                      << "三角プレート";
    }
    void plateButtonOpensItsWindowModally()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        bool modal = false;
        QString title;
        const QString opened = test::whileModal(
            [&] { QTest::mouseClick(this->button(button), Qt::LeftButton); },
            [&](QDialog* dialog) {
                modal = dialog->windowModality() == Qt::WindowModal;
                title = dialog->windowTitle();
                // If this click did not close the window, whileModal would reject it, so the test
                // goes on either way.
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandEnd")), Qt::LeftButton);
            });
        QCOMPARE(opened, QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(title, caption);
        QVERIFY(modal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_window->isVisible());
    }

    // However the last visit ended, the window opens with no section chosen:
    // each opening builds its window, and a closed window is gone.
    void reopeningStartsAfresh_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("return button") << false;
        QTest::newRow("close box") << true;
    }
    void reopeningStartsAfresh()
    {
        QFETCH(bool, byCloseBox);
        QPushButton* angle = button(QStringLiteral("CommandL"));
        // Turns null when the dialog is deleted, which tells a destroyed window from one that is
        // merely hidden.
        QPointer<QDialog> first;
        test::whileModal([&] { QTest::mouseClick(angle, Qt::LeftButton); },
                         [&](QDialog* dialog) {
                             first = dialog;
                             // Leaves a choice behind that a reused window would still show at the
                             // second opening.
                             test::clickRow(dialog->findChild<QListWidget*>(QStringLiteral("List1")), 3);
                             // Both ways out are tried, since a close box and a button may reach
                             // the dialog by different paths.
                             if (byCloseBox)
                                 dialog->close();
                             else
                                 dialog->findChild<QPushButton*>(QStringLiteral("CommandEnd"))->click();
                         });
        QVERIFY(m_warnings.texts.isEmpty());
        // The first dialog must be deleted by the time the click returns, and no other may be held
        // in its place.
        QVERIFY(!first);
        QCOMPARE(windows(), QList<QDialog*>{});

        // A start value no window shows: if the second window never opened, the comparison with
        // the empty text fails.
        QString selected = QStringLiteral("unread");
        test::whileModal(
            [&] { QTest::mouseClick(angle, Qt::LeftButton); },
            [&](QDialog* dialog) {
                selected = dialog->findChild<QLabel*>(QStringLiteral("LabelSentaku"))->text();
                // With a length entered, the missing section is the one thing left to complain
                // about when the calculation is asked for.
                dialog->findChild<QLineEdit*>(QStringLiteral("TextNagasa"))->setText(QStringLiteral("1000"));
                dialog->findChild<QPushButton*>(QStringLiteral("CommandKeisan"))->click();
            });
        QCOMPARE(selected, QString());
        // Exactly one warning, which shows that the new window really has no section and not just
        // an empty label.
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
    }

    // Pointing at a button or giving it the focus builds nothing: no window
    // exists until its button is clicked, and none after it closes.
    // Ctrl+B opens the one bill window, not modal, and it stays while a
    // calculator window opens and closes.
    void billEntryOpensOneWindow()
    {
        // The bill window must not exist before it is first asked for.
        QCOMPARE(billWindows().size(), 0);
        auto* entry = test::control<QAction>(m_window.get(), QStringLiteral("mnuBill"));
        QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        // A shortcut is acted on in the active window, so the key press has to wait for
        // activation.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_B, Qt::ControlModifier);
        // Kept for the later comparisons, which compare pointers: the same object must come back,
        // not an equal new one.
        const QList<ui::BillWindow*> bills = billWindows();
        QCOMPARE(bills.size(), 1);
        QPointer<ui::BillWindow> bill = bills.front();
        QVERIFY(bill->isVisible());
        QVERIFY(bill->isWindow());
        QCOMPARE(bill->windowModality(), Qt::NonModal);
        QCOMPARE(bill->objectName(), QStringLiteral("frmBill"));
        // Asking again while the window is open must not make a second one.
        entry->trigger();
        QCOMPARE(billWindows(), bills);
        // The empty action leaves the calculator open, and whileModal then closes it.
        const QString opened = test::whileModal([&] { button(QStringLiteral("CommandL"))->click(); }, [](QDialog*) {});
        QCOMPARE(opened, QStringLiteral("frmAngle"));
        QVERIFY(bill);
        QVERIFY(bill->isVisible());
        // Closing must hide the window and not delete it, because the next trigger has to bring
        // the same object back.
        bill->close();
        entry->trigger();
        QCOMPARE(billWindows(), bills);
        QVERIFY(bill->isVisible());
    }

    void buildsNoWindowAhead()
    {
        // The two signs that a click may be coming, pointer and focus, are given to two different
        // buttons.
        pointAt(button(QStringLiteral("CommandPLmaru")));
        button(QStringLiteral("CommandH"))->setFocus();
        // Runs the event loop for a while, so that a window built with a delay would be caught
        // too.
        QTest::qWait(50);
        QCOMPARE(windows(), QList<QDialog*>{});

        QList<QDialog*> whileOpen;
        test::whileModal([&] { QTest::mouseClick(button(QStringLiteral("CommandPLmaru")), Qt::LeftButton); },
                         [&](QDialog* dialog) {
                             // Pointing at another button while a calculator is open must not add
                             // a second window either.
                             pointAt(button(QStringLiteral("CommandH")));
                             QTest::qWait(10);
                             whileOpen = windows();
                             QVERIFY(whileOpen == QList<QDialog*>{dialog});
                         });
        // Stays 0 if the dialog never came up, a case the check inside the lambda could not
        // report.
        QCOMPARE(whileOpen.size(), 1);
        QTest::qWait(50);
        QCOMPARE(windows(), QList<QDialog*>{});
    }

    // The address goes to the recording shell, so no browser is started by the test.
    void homePageGoesToTheShell()
    {
        m_window->findChild<QAction*>(QStringLiteral("mnuReadMe"))->trigger();
        QCOMPARE(m_shell.opened, QList<QUrl>{QUrl(QString::fromUtf8(version::homePage))});
        // Two invalid addresses would also compare equal, so validity is checked on its own.
        QVERIFY(m_shell.opened.front().isValid());
    }

    // The version entry opens the version dialog modally; OK, Enter and
    // Escape each close it and the title window is active again.
    void versionEntryOpensTheDialog_data()
    {
        // A key is sent to whichever control has the focus in the dialog, as a keyboard would do
        // it.
        QTest::addColumn<int>("key"); // 0: a click on OK
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void versionEntryOpensTheDialog()
    {
        QFETCH(int, key);
        bool modal = false;
        bool closed = false;
        QString title;
        const QString opened = test::whileModal(
            [&] { m_window->findChild<QAction*>(QStringLiteral("mnuVer"))->trigger(); },
            [&](QDialog* dialog) {
                modal = dialog->windowModality() == Qt::ApplicationModal;
                title = dialog->windowTitle();
                if (key)
                    QTest::keyClick(dialog->focusWidget(), Qt::Key(key));
                else
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
                // Read before whileModal gets its turn to close the dialog, which would otherwise
                // hide that the key had not worked.
                closed = !dialog->isVisible();
            });
        QCOMPARE(opened, QStringLiteral("frmAbout"));
        QCOMPARE(title, QStringLiteral("Tavriloのﾊﾞｰｼﾞｮﾝ情報"));
        QVERIFY(modal);
        QVERIFY(closed);
        // With the dialog gone, no modal window may be left to block the title window.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_window->isVisible());
    }

    // By keyboard alone: Enter and Space open the focused button's window.
    void keysOpenTheFocusedButtonsWindow_data()
    {
        // The two Enter keys are distinct key codes, so each has its row; Space is the usual key
        // for a button.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Enter") << "CommandC" << int(Qt::Key_Return) << "frmChannel";
        QTest::newRow("Enter on the keypad") << "CommandPLmaru" << int(Qt::Key_Enter) << "frmPLmaru";
        QTest::newRow("Space") << "CommandP" << int(Qt::Key_Space) << "frmPipe";
    }
    void keysOpenTheFocusedButtonsWindow()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, window);
        // Keyboard focus needs an active window, so the test waits for it before setting the
        // focus.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QPushButton* focused = this->button(button);
        focused->setFocus();
        const QString opened = test::whileModal(
            [&] {
                // Keypad keys come with their modifier.
                const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
                QTest::keyClick(focused, Qt::Key(key), modifiers);
            },
            [](QDialog*) {});
        // The name shows that the focused button reacted, and not some default button of the
        // window.
        QCOMPARE(opened, window);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The arrow keys move through the three columns as they stand, and stop at their edges.
    void arrowKeysMoveAsTheButtonsStand_data()
    {
        // Start button, key and the button that must have the focus afterwards; rows and columns
        // are those of the layout test.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("right from the third row") << "CommandC" << int(Qt::Key_Right) << "CommandKB";
        QTest::newRow("right to the third column") << "CommandKB" << int(Qt::Key_Right) << "CommandPLsankaku";
        QTest::newRow("right from the fourth row") << "CommandI" << int(Qt::Key_Right) << "CommandP";
        // The exit button spans the fourth and fifth rows, so moving right from either one lands
        // on it.
        QTest::newRow("right onto the exit button") << "CommandP" << int(Qt::Key_Right) << "CommandEND";
        QTest::newRow("right from the last row") << "CommandR" << int(Qt::Key_Right) << "CommandEND";
        // Going back left there are two neighbours, and the one in the fourth row, level with the
        // button's top, is expected.
        QTest::newRow("left from the exit button") << "CommandEND" << int(Qt::Key_Left) << "CommandP";
        QTest::newRow("left to the first column") << "CommandFB" << int(Qt::Key_Left) << "CommandL";
        QTest::newRow("down a column") << "CommandLF" << int(Qt::Key_Down) << "CommandC";
        QTest::newRow("down onto the exit button") << "CommandPLsankaku" << int(Qt::Key_Down) << "CommandEND";
        QTest::newRow("up from the exit button") << "CommandEND" << int(Qt::Key_Up) << "CommandPLsankaku";
        QTest::newRow("up a column") << "CommandR" << int(Qt::Key_Up) << "CommandP";
        // At an edge the expected button is the start itself: the focus neither wraps round nor
        // jumps to another column.
        QTest::newRow("up at the top") << "CommandL" << int(Qt::Key_Up) << "CommandL";
        QTest::newRow("down at the bottom") << "CommandH" << int(Qt::Key_Down) << "CommandH";
        QTest::newRow("right at the edge") << "CommandPLkaku" << int(Qt::Key_Right) << "CommandPLkaku";
        QTest::newRow("left at the edge") << "CommandLF" << int(Qt::Key_Left) << "CommandLF";
    }
    void arrowKeysMoveAsTheButtonsStand()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        button(from)->setFocus();
        QTest::keyClick(button(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), button(to));
        // Moving the focus must not open anything.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The focus is seen from the start, on the first button.
    void focusIsVisibleFromTheStart()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QPushButton* first = button(QStringLiteral("CommandL"));
        // Nothing has set the focus here, so this is where a new window puts it by itself.
        QCOMPARE(QApplication::focusWidget(), first);
        // The same button is pictured with and without the focus; equal pictures would mean the
        // user cannot see where the focus is.
        const QImage focused = first->grab().toImage();
        button(QStringLiteral("CommandLF"))->setFocus();
        const QImage unfocused = first->grab().toImage();
        QVERIFY(focused != unfocused);
    }

    void exitEndsTheProgram_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    void exitEndsTheProgram()
    {
        QFETCH(bool, fromMenu);
        // Run the program's event loop: exit must end it, with code 0.
        QTimer::singleShot(0, m_window.get(), [&] {
            // Runs from a timer of zero length, so it happens once exec() below is turning; an
            // exit asked for earlier would have no loop to end.
            if (fromMenu)
                m_window->findChild<QAction*>(QStringLiteral("mnuEnd"))->trigger();
            else
                QTest::mouseClick(button(QStringLiteral("CommandEND")), Qt::LeftButton);
        });
        // If exit does not work, the loop is ended after five seconds with code 1, and the
        // comparison with 0 fails instead of hanging. Being local, the timer cannot fire once the
        // test is over.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        // Ending the loop is not enough: the window has to be gone from the screen as well.
        QVERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(TitleWindowTest)
#include "titlewindow_test.moc"
