// The program as it starts: the title window first, the window icon once
// that window is on the screen, and the style's deferred pictures.

#include "program.h"
#include "testsupport.h"
#include "version.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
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
    // first stand-in this system has: the one with its metrics, then the
    // other gothic the package allows. A family may be named in the user's
    // language.
    void drawsInTheWindowFont()
    {
        const QStringList preferred[] = {
            {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")},
            {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")},
            {QStringLiteral("Noto Sans CJK JP")},
        };
        const auto installed = std::find_if(std::begin(preferred), std::end(preferred), [](const QStringList& names) {
            return std::any_of(names.begin(), names.end(),
                               [](const QString& n) { return QFontDatabase::hasFamily(n); });
        });
        QVERIFY2(installed != std::end(preferred), "no Japanese gothic font is installed");

        app::Program program;
        const auto* button = program.title().findChild<QPushButton*>(QStringLiteral("CommandL"));
        const QString family = QFontInfo(button->font()).family();
        QVERIFY2(installed->contains(family),
                 qPrintable(family + QStringLiteral(" instead of ") + installed->join(QStringLiteral(", "))));
        QCOMPARE(QFontInfo(button->font()).pointSizeF(), 9.75);
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
