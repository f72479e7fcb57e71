// The version dialog: its texts and layout, the etched line, the web
// address handed to the shell by mouse and keyboard, and the system
// information button's note when no tool is registered.

#include "aboutwindow.h"
#include "testsupport.h"
#include "version.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tav;

// Each test function, and each of its data rows, gets a newly built and active window from init,
// and cleanup destroys it. The recorders outlive the windows and are emptied in between, so a test
// sees just the calls its own window made.
class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    test::FakeRegistry m_registry;
    // Built from the recorders above and used by the window below. Members are initialised in the
    // order of declaration and destroyed in reverse, so this order must stay.
    ui::Services m_services{m_warnings, m_shell, {".", ","}, m_registry};
    std::unique_ptr<app::AboutWindow> m_window;

    // Gives null when no child has this name and type; a test that dereferences the result at once
    // relies on the name being right.
    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(QLatin1String(name)); }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    void init()
    {
        // The recorders are emptied by assignment and not replaced, because m_services was set up
        // with these very objects.
        m_warnings = {};
        m_shell = {};
        m_window = std::make_unique<app::AboutWindow>(m_services);
        m_window->show();
        // Focus and key events need an active window: without the wait, hasFocus and focusWidget
        // in the tests could still find nothing.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void textsAndLayout()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tavriloのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(m_window->size(), QSize(382, 237));
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // A null text means that the wording is not fixed here; the label must still say
        // something.
        const struct {
            const char* name;
            const char* text;
            QRect geometry;
            double points;
            bool bold;
        } labels[] = {
            {"lblTitle", "Windows版　Tavrilo", {70, 14, 259, 20}, 12, true},
            {"lblVersion", "ﾊﾞｰｼﾞｮﾝ 1.2.1", {72, 40, 259, 15}, 9.75, false},
            {"Label1", nullptr, {64, 80, 273, 17}, 12, true},
            {"Label2", version::makerWebsite, {64, 102, 273, 20}, 9.75, false},
            {"Label3", version::contact, {64, 120, 273, 17}, 9.75, false},
        };
        for (const auto& l : labels) {
            const auto* label = child<QLabel>(l.name);
            QVERIFY2(label, l.name);
            if (l.text)
                QCOMPARE(label->text(), QString::fromUtf8(l.text));
            QVERIFY2(!label->text().isEmpty(), l.name);
            QCOMPARE(label->geometry(), l.geometry);
            QCOMPARE(label->font().pointSizeF(), l.points);
            QCOMPARE(label->font().bold(), l.bold);
            QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        }
        const auto* web = child<QLabel>("Label2");
        QCOMPARE(web->text(), QString::fromUtf8(version::makerWebsite));
        QCOMPARE(web->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);

        const auto* icon = child<QLabel>("picIcon");
        QCOMPARE(icon->geometry(), QRect(16, 16, 36, 36));
        QVERIFY(!icon->pixmap().isNull());
        // The size is compared in device-independent pixels, so a pixmap with more physical pixels
        // for a scaled screen passes as well.
        QCOMPARE(icon->pixmap().deviceIndependentSize(), QSizeF(36, 36));

        const auto* ok = child<QPushButton>("cmdOK");
        const auto* sysInfo = child<QPushButton>("cmdSysInfo");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(283, 175, 92, 23));
        // OK holds the focus from the start, and the keyboard test below counts its Tab steps from
        // there.
        QVERIFY(ok->hasFocus());
        QCOMPARE(sysInfo->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        QCOMPARE(sysInfo->geometry(), QRect(284, 205, 92, 23));
    }

    // Grey at y 2445 twips (pixel 163) from x 90, white below it two pixels
    // high from x 105, both to x 5654 (pixel 377).
    void etchedLine()
    {
        // The window is drawn into an image and read pixel by pixel. At 15 twips to the pixel,
        // 2445 is row 163, 90 is column 6 and 105 is column 7.
        const QImage image = m_window->grab().toImage();
        const QColor grey(128, 128, 128);
        const QColor white(Qt::white);
        const QColor background = image.pixelColor(190, 150);
        // If the theme's background were grey or white itself, the comparisons below could not
        // tell the line from its surroundings.
        QVERIFY(background != grey && background != white);
        // Both ends and the middle are sampled. Background in rows 162 and 166 confines the line
        // to rows 163 to 165.
        for (int x : {6, 190, 377}) {
            QCOMPARE(image.pixelColor(x, 162), background);
            QCOMPARE(image.pixelColor(x, 163), grey);
            QCOMPARE(image.pixelColor(x, 166), background);
        }
        for (int x : {7, 190, 377}) {
            QCOMPARE(image.pixelColor(x, 164), white);
            QCOMPARE(image.pixelColor(x, 165), white);
        }
        // The white part starts one column later than the grey, and neither may run on past column
        // 377.
        QCOMPARE(image.pixelColor(6, 164), background);
        QCOMPARE(image.pixelColor(378, 163), background);
    }

    void webAddressGoesToTheShell_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Tab to it and Enter") << true;
    }
    void webAddressGoesToTheShell()
    {
        QFETCH(bool, byKeyboard);
        auto* web = child<QLabel>("Label2");
        if (byKeyboard) {
            // The keys go to whatever has the focus, so each step also proves the one before it:
            // OK, then the system information button, then the address.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), child<QPushButton>("cmdSysInfo"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), web);
            // Away from the buttons, OK is the default button again.
            QVERIFY(child<QPushButton>("cmdOK")->isDefault());
            QVERIFY(!child<QPushButton>("cmdSysInfo")->isDefault());
            // Return has to be taken by the label. If it reached the default button, OK would
            // close the dialog and the visibility check below would fail.
            QTest::keyClick(web, Qt::Key_Return);
        } else {
            QTest::mouseClick(web, Qt::LeftButton, {}, web->rect().center());
        }
        // Comparing the whole list also catches an address that is opened twice.
        QCOMPARE(m_shell.opened, QList<QUrl>{QUrl(QString::fromUtf8(version::makerWebsite))});
        QVERIFY(m_shell.opened.front().isValid());
        QVERIFY(m_window->isVisible());
    }

    // With nothing registered the note comes, once, and the dialog stays.
    void sysInfoWithoutToolGivesTheNote_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("button") << false;
        QTest::newRow("Alt+S") << true;
    }
    void sysInfoWithoutToolGivesTheNote()
    {
        QFETCH(bool, byShortcut);
        // Alt+S is the mnemonic from the button's caption, so this way fails too if the caption
        // loses its &S.
        if (byShortcut)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        else
            QTest::mouseClick(child<QPushButton>("cmdSysInfo"), Qt::LeftButton);
        // The mnemonic clicks the button a moment later, as a click the user can see.
        QTRY_COMPARE(m_warnings.notes, QStringList{QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません")});
        // The message is a note and not a warning, and the recorder keeps the two apart.
        QVERIFY(m_warnings.texts.isEmpty());
        QVERIFY(m_shell.started.isEmpty());
        QVERIFY(m_window->isVisible());
    }
};

// Supplies main with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(AboutWindowTest)
#include "aboutwindow_test.moc"
