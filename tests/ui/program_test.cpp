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

#include <functional>

using namespace tav;

namespace {

// Calls `seen` at the start of the first paint of `window`.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> seen) : m_seen(std::move(seen))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_seen) {
            std::exchange(m_seen, nullptr)();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> m_seen;
};

} // namespace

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

        const auto dialogs = [] {
            QStringList names;
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<const QDialog*>(window))
                    names << window->objectName() + (window->isVisible() ? QStringLiteral(" shown") : QString());
            return names;
        };
        // No calculator window is built before the title window's first paint.
        bool painted = false;
        QStringList beforePaint = {QStringLiteral("unseen")};
        FirstPaint watch(&program.title(), [&] {
            painted = true;
            beforePaint = dialogs();
        });
        program.title().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.title()));
        QTRY_VERIFY(painted);
        QCOMPARE(beforePaint, QStringList());
        // The icon follows the first paint, and so does the window of the
        // button with the focus, built ahead and hidden.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        QTRY_COMPARE(dialogs(), QStringList{QStringLiteral("frmAngle")});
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
