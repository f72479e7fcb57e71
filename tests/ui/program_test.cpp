// The program as it starts: the title window first, the window icon once
// that window is on the screen, and the style's deferred pictures.

#include "program.h"
#include "testsupport.h"
#include "version.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tav;

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    void startsWithTheTitleWindowAlone()
    {
        QApplication::setWindowIcon({});
        app::Program program;
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Tavrilo"));
        QCOMPARE(QApplication::desktopFileName(), QString::fromUtf8(version::appId));
        QVERIFY(QApplication::windowIcon().isNull());

        program.title().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.title()));
        // The icon follows the first paint.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        // No calculator window is built ahead of its button.
        for (const QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<const QDialog*>(window), qPrintable(window->objectName()));
    }

    void overflowButtonStillHasItsPicture()
    {
        app::Program program;
        program.title().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.title()));
        const auto* overflow = program.title().menuBar()->findChild<QToolButton*>();
        QVERIFY(overflow);
        QVERIFY(overflow->isHidden()); // both menus fit
        QVERIFY(!overflow->icon().pixmap(16).isNull());
    }

    // Windows are drawn in the Japanese UI font, or where it is missing in the
    // stand-in with its metrics (named in the user's language).
    void drawsInTheWindowFont()
    {
        app::Program program;
        const auto* button = program.title().findChild<QPushButton*>(QStringLiteral("CommandL"));
        const QString family = QFontInfo(button->font()).family();
        QVERIFY2(family == QStringLiteral("IPAPGothic") || family == QStringLiteral("IPA Pゴシック"),
                 qPrintable(family));
        QCOMPARE(QFontInfo(button->font()).pointSizeF(), 9.75);
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
