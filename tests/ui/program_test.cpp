// The program as it starts: the title window first, the window icon once
// that window is on the screen, and the style's deferred pictures.

#include "plates/plates.h"
#include "program.h"
#include "sections/catalogues.h"
#include "testsupport.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"
#include "version.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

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

    // The program's style draws every window as the platform's own style
    // does, to the pixel: captions, buttons, options and frames alike.
    void drawsAsThePlatformStyle_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("frmTav") << -1;
        for (int i = 0; i < int(std::size(windows)); ++i)
            QTest::newRow(windows[i].name) << i;
    }
    void drawsAsThePlatformStyle()
    {
        QFETCH(int, window);
        app::Program program;
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        const auto build = [&]() -> std::unique_ptr<QWidget> {
            if (window < 0)
                return std::make_unique<app::TitleWindow>(m_services);
            return windows[window].build(m_services);
        };
        const std::unique_ptr<QWidget> ours = build();
        const std::unique_ptr<QWidget> theirs = build();
        // Each style set alike, so that both are polished and laid out alike.
        for (auto [built, drawing] :
             {std::pair{ours.get(), static_cast<QStyle*>(style)}, std::pair{theirs.get(), style->baseStyle()}}) {
            built->setStyle(drawing);
            for (QWidget* child : built->findChildren<QWidget*>())
                child->setStyle(drawing);
        }
        const QImage expected = theirs->grab().toImage();
        QCOMPARE(ours->grab().toImage(), expected);
    }

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>(ui::Services&)> build;
    };
    static inline const Window windows[] = {
        {"frmHBeam", [](ui::Services& s) { return std::make_unique<ui::SectionWindow>(sections::hBeam, s); }},
        {"frmPipe", [](ui::Services& s) { return std::make_unique<ui::PipeWindow>(sections::pipe, s); }},
        {"frmPLsankaku", [](ui::Services& s) { return std::make_unique<ui::PlateWindow>(plates::trianglePlates, s); }},
    };
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
