// The title window: its layout and menu, and each shape button opening its
// calculator window modally and afresh.

#include "testsupport.h"
#include "titlewindow.h"
#include "version.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tav;

class TitleWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    std::unique_ptr<app::TitleWindow> m_window;

    QPushButton* button(const QString& name) { return m_window->findChild<QPushButton*>(name); }
    QStringList entries(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (const QAction* a : actions)
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init()
    {
        m_warnings.texts.clear();
        m_shell.opened.clear();
        m_window = std::make_unique<app::TitleWindow>(m_services);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void layout()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("frmTav"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tavrilo"));
        QCOMPARE(m_window->centralWidget()->size(), QSize(297, 216));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));

        const auto* label2 = m_window->findChild<QLabel*>(QStringLiteral("Label2"));
        const auto* label1 = m_window->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(label2->text(), QStringLiteral("Windows版"));
        QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(128, 128, 255));
        QCOMPARE(label1->text(), QStringLiteral("Tavrilo"));
        QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QCOMPARE(label1->font().pointSizeF(), 18.0);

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
        QCOMPARE(m_window->findChildren<QPushButton*>().size(), qsizetype(std::size(buttons)));
        for (const auto& b : buttons) {
            const QPushButton* found = button(QLatin1String(b.name));
            QVERIFY2(found, b.name);
            QCOMPARE(found->text(), QString::fromUtf8(b.caption));
            QCOMPARE(found->geometry(), b.geometry);
            QVERIFY(found->isEnabled());
        }

        QCOMPARE(entries(m_window->menuBar()->actions()),
                 (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("ヘルプ(&H)")}));
        const auto* file = m_window->findChild<QMenu*>(QStringLiteral("mnuFile"));
        const auto* help = m_window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QCOMPARE(entries(file->actions()), QStringList{QStringLiteral("終了(&X)")});
        QCOMPARE(entries(help->actions()), (QStringList{QStringLiteral("Tavriloのホームページへ"), QStringLiteral("-"),
                                                        QStringLiteral("バージョン情報")}));
    }

    void shapeButtonOpensItsWindowModally_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("angle") << "CommandL"
                               << "frmAngle"
                               << "等辺山形鋼";
        QTest::newRow("channel") << "CommandC"
                                 << "frmChannel"
                                 << "みぞ形鋼";
        QTest::newRow("H-beam") << "CommandH"
                                << "frmHBeam"
                                << "Ｈ　形鋼";
        QTest::newRow("pipe") << "CommandP"
                              << "frmPipe"
                              << "各種パイプ";
    }
    void shapeButtonOpensItsWindowModally()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        bool modal = false;
        QString title;
        const QString opened = test::whileModal(
            [&] { QTest::mouseClick(this->button(button), Qt::LeftButton); },
            [&](QDialog* dialog) {
                modal = dialog->windowModality() == Qt::ApplicationModal;
                title = dialog->windowTitle();
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandEnd")), Qt::LeftButton);
            });
        QCOMPARE(opened, window);
        QCOMPARE(title, caption);
        QVERIFY(modal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_window->isVisible());
    }

    // However the last visit ended, the window opens with no section chosen.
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
        test::whileModal([&] { QTest::mouseClick(angle, Qt::LeftButton); },
                         [&](QDialog* dialog) {
                             test::clickRow(dialog->findChild<QListWidget*>(QStringLiteral("List1")), 3);
                             if (byCloseBox)
                                 dialog->close();
                             else
                                 dialog->findChild<QPushButton*>(QStringLiteral("CommandEnd"))->click();
                         });
        QVERIFY(m_warnings.texts.isEmpty());

        QString selected = QStringLiteral("unread");
        test::whileModal(
            [&] { QTest::mouseClick(angle, Qt::LeftButton); },
            [&](QDialog* dialog) {
                selected = dialog->findChild<QLabel*>(QStringLiteral("LabelSentaku"))->text();
                dialog->findChild<QLineEdit*>(QStringLiteral("TextNagasa"))->setText(QStringLiteral("1000"));
                dialog->findChild<QPushButton*>(QStringLiteral("CommandKeisan"))->click();
            });
        QCOMPARE(selected, QString());
        QCOMPARE(m_warnings.texts, QStringList{QStringLiteral("材料を選択してください！")});
    }

    void buttonsOfWindowsStillToComeOpenNothing()
    {
        const QString opened = test::whileModal(
            [&] { QTest::mouseClick(button(QStringLiteral("CommandFB")), Qt::LeftButton); }, [](QDialog*) {});
        QCOMPARE(opened, QString());
        QVERIFY(m_window->isVisible());
    }

    void homePageGoesToTheShell()
    {
        m_window->findChild<QAction*>(QStringLiteral("mnuReadMe"))->trigger();
        QCOMPARE(m_shell.opened, QList<QUrl>{QUrl(QString::fromUtf8(version::homePage))});
        QVERIFY(m_shell.opened.front().isValid());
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
            if (fromMenu)
                m_window->findChild<QAction*>(QStringLiteral("mnuEnd"))->trigger();
            else
                QTest::mouseClick(button(QStringLiteral("CommandEND")), Qt::LeftButton);
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(TitleWindowTest)
#include "titlewindow_test.moc"
