// Windows on screens of 125 %, 150 % and 200 % (run with QT_SCALE_FACTOR),
// and a window moved between two screens of different scales (run on two
// offscreen screens): every picture is drawn at the screen's own resolution,
// pixel for pixel, and the layout keeps its size in logical pixels.

#include "aboutwindow.h"
#include "bill/shapes.h"
#include "sections/catalogues.h"
#include "testsupport.h"
#include "titlewindow.h"
#include "ui/controls.h"
#include "ui/platewindow.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace tav;

namespace {

using Opener = std::function<std::unique_ptr<QWidget>(ui::Services&)>;

// Every window with pictures, and the size each has at every scale.
struct WindowCase {
    QString name;
    Opener open;
    QSize size;
};

const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases = [] {
        std::vector<WindowCase> all;
        for (const bill::SectionKind& kind : bill::sectionKinds())
            all.push_back({ui::text(kind.section->objectName),
                           [&kind](ui::Services& s) -> std::unique_ptr<QWidget> { return test::openSection(kind, s); },
                           {423, 309}});
        for (const bill::PlateKind& kind : bill::plateKinds())
            all.push_back({ui::text(kind.plates->objectName),
                           [&kind](ui::Services& s) -> std::unique_ptr<QWidget> {
                               return std::make_unique<ui::PlateWindow>(*kind.plates, s);
                           },
                           {423, 361}});
        all.push_back(
            {QStringLiteral("frmAbout"),
             [](ui::Services& s) -> std::unique_ptr<QWidget> { return std::make_unique<app::AboutWindow>(s); },
             {382, 237}});
        return all;
    }();
    return cases;
}

QList<QLabel*> pictures(QWidget* window)
{
    QList<QLabel*> found;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            found << label;
    return found;
}

// A picture is sharp when it holds one pixel for every device pixel of the
// place it is shown in.
void checkSharp(QWidget* window, qreal scale)
{
    const QList<QLabel*> shown = pictures(window);
    QVERIFY(!shown.isEmpty());
    for (QLabel* picture : shown) {
        const QPixmap pixmap = picture->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), scale);
        QCOMPARE(pixmap.size(), picture->contentsRect().size() * scale);
    }
}

} // namespace

class HighDpiTest : public QObject {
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
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    void scaledWindows_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < int(windowCases().size()); ++i)
            QTest::newRow(qPrintable(windowCases()[std::size_t(i)].name)) << i;
    }
    void scaledWindows()
    {
        QFETCH(int, window);
        const WindowCase& c = windowCases()[std::size_t(window)];
        bool given = false;
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        QVERIFY2(given, "run with QT_SCALE_FACTOR");

        const std::unique_ptr<QWidget> shown = c.open(m_services);
        show(shown.get());
        QCOMPARE(shown->devicePixelRatioF(), scale);
        QCOMPARE(shown->size(), c.size);
        QCOMPARE(shown->grab().size(), c.size * scale);
        checkSharp(shown.get(), scale);
    }

    void titleWindowKeepsItsWidth()
    {
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        app::TitleWindow title(m_services);
        show(&title);
        QCOMPARE(title.devicePixelRatioF(), scale);
        QCOMPARE(title.width(), 297);
    }

    // Bold text is as much heavier than regular on a scaled screen as at
    // 100 %: the weight, the length, the unit after the weight, the buttons,
    // the chosen size and a dimension.
    void boldStaysBold_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"TextKotae", "TextNagasa", "Label12", "CommandEnd", "CommandKeisan", "LabelSentaku", "LabelA"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void boldStaysBold()
    {
        QFETCH(QString, name);
        ui::SectionWindow window(sections::angle, m_services);
        show(&window);
        auto* list = test::control<QListWidget>(&window, QStringLiteral("List1"));
        test::clickRow(list, 3);
        test::control<QLineEdit>(&window, QStringLiteral("TextNagasa"))->setText(QStringLiteral("5500"));
        test::control<QPushButton>(&window, QStringLiteral("CommandKeisan"))->click();
        QCOMPARE(test::control<QLineEdit>(&window, QStringLiteral("TextKotae"))->text(), QStringLiteral("11.855"));
        list->setFocus(); // no cursor in a text box

        QWidget* shown = test::control<QWidget>(&window, name);
        const QFontInfo face(shown->font());
        QVERIFY(face.bold());
        QCOMPARE(face.weight(), int(QFont::Bold));
        // Qt thickens a face without a bold of its own by the same device
        // pixels at every scale: with no such face installed, bold cannot hold.
        const QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                   QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
        const auto hasBoldFace = [](const QString& family) {
            const QStringList styles = QFontDatabase::styles(family);
            return std::ranges::any_of(
                styles, [&](const QString& s) { return QFontDatabase::weight(family, s) >= QFont::Bold; });
        };
        if (std::ranges::none_of(families, hasBoldFace))
            QSKIP("No Japanese font with a bold face installed");

        // What bold adds to the dark of the widget's pixels, per logical pixel.
        const QFont bold = shown->font();
        const QFont regular = ui::windowFont(bold.pointSizeF());
        const auto darkness = [&](const QFont& font, qreal scale) {
            shown->setFont(font);
            QImage image(shown->size() * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            shown->render(&image);
            double dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += 255 - qGray(image.pixel(x, y));
            return dark / (scale * scale);
        };
        const qreal scale = window.devicePixelRatioF();
        const double atFull = darkness(bold, 1) - darkness(regular, 1);
        const double scaled = darkness(bold, scale) - darkness(regular, scale);
        shown->setFont(bold);
        QVERIFY2(atFull > 0, qPrintable(QString::number(atFull)));
        QVERIFY2(scaled >= 0.75 * atFull,
                 qPrintable(QStringLiteral("%1 at %2, %3 at 1").arg(scaled).arg(scale).arg(atFull)));
    }

    // From a screen at 100 % to one at 200 % and back.
    void movedToAnotherScreen_data() { scaledWindows_data(); }
    void movedToAnotherScreen()
    {
        QFETCH(int, window);
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(screens.size() == 2, "run on two screens");
        const qreal first = screens[0]->devicePixelRatio();
        const qreal second = screens[1]->devicePixelRatio();
        QVERIFY(first != second);

        const std::unique_ptr<QWidget> shown = windowCases()[std::size_t(window)].open(m_services);
        shown->move(screens[0]->geometry().topLeft() + QPoint(20, 20));
        show(shown.get());
        QCOMPARE(shown->devicePixelRatioF(), first);
        checkSharp(shown.get(), first);

        for (const auto& [screen, scale] : {std::pair{screens[1], second}, std::pair{screens[0], first}}) {
            shown->move(screen->geometry().topLeft() + QPoint(20, 20));
            QTRY_COMPARE(shown->devicePixelRatioF(), scale);
            // Drawn anew with the next paint.
            shown->repaint();
            checkSharp(shown.get(), scale);
        }
    }
};

QTEST_MAIN(HighDpiTest)
#include "hidpi_test.moc"
