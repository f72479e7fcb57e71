#include "titlewindow.h"

#include "aboutwindow.h"
#include "plates/plates.h"
#include "sections/catalogues.h"
#include "ui/controls.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"
#include "version.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace tav::app {

namespace {

constexpr Place clientArea{0, 0, 4455, 3240};

struct ShapeButton {
    std::string_view name;
    std::string_view caption;
    int left;
    int top;
    Shape shape;
};

constexpr ShapeButton shapeButtons[] = {
    {"CommandL", "等辺山型鋼", 120, 840, Shape::Angle},
    {"CommandLF", "不等辺山型鋼", 120, 1320, Shape::UnequalAngle},
    {"CommandC", "みぞ形鋼", 120, 1800, Shape::Channel},
    {"CommandI", "Ｉ　型鋼", 120, 2280, Shape::IBeam},
    {"CommandH", "Ｈ　型鋼", 120, 2760, Shape::HBeam},
    {"CommandFB", "平鋼", 1560, 840, Shape::FlatBar},
    {"CommandB", "丸鋼", 1560, 1320, Shape::RoundBar},
    {"CommandKB", "角鋼", 1560, 1800, Shape::SquareBar},
    {"CommandP", "各種パイプ", 1560, 2280, Shape::Pipe},
    {"CommandR", "レール(JIS)", 1560, 2760, Shape::Rail},
    {"CommandPLkaku", "角プレート", 3000, 840, Shape::SquarePlate},
    {"CommandPLmaru", "丸プレート", 3000, 1320, Shape::RoundPlate},
    {"CommandPLsankaku", "三角プレート", 3000, 1800, Shape::TrianglePlate},
};

// The section window of a shape, where one has been built.
const SectionDescriptor* sectionOf(Shape shape)
{
    switch (shape) {
    case Shape::Angle:
        return &sections::angle;
    case Shape::UnequalAngle:
        return &sections::unequalAngle;
    case Shape::Channel:
        return &sections::channel;
    case Shape::IBeam:
        return &sections::iBeam;
    case Shape::HBeam:
        return &sections::hBeam;
    case Shape::FlatBar:
        return &sections::flatBar;
    case Shape::RoundBar:
        return &sections::roundBar;
    case Shape::SquareBar:
        return &sections::squareBar;
    case Shape::Rail:
        return &sections::rail;
    default:
        return nullptr;
    }
}

// The plate window of a shape, if it is a plate.
const PlateDescriptor* platesOf(Shape shape)
{
    switch (shape) {
    case Shape::SquarePlate:
        return &plates::squarePlates;
    case Shape::RoundPlate:
        return &plates::roundPlates;
    case Shape::TrianglePlate:
        return &plates::trianglePlates;
    default:
        return nullptr;
    }
}

} // namespace

TitleWindow::TitleWindow(ui::Services& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_services(services)
{
    setObjectName(QStringLiteral("frmTav"));
    setWindowTitle(QStringLiteral("Tavrilo"));
    setFont(ui::windowFont());

    auto* client = new QWidget(this);
    client->setFixedSize(ui::pixels(clientArea).size());
    setCentralWidget(client);

    ui::addBox(client, {120, 120, 4200, 600});
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ui::setTextColour(
        ui::addLabel(client, "Label2", "Windows版", {240, 240, 1620, 375}, ui::windowFont(14.25, true), left),
        QColor(128, 128, 255));
    ui::setTextColour(ui::addLabel(client, "Label1", "Tavrilo", {1920, 240, 2295, 375}, ui::windowFont(18, true), left),
                      QColor(128, 128, 128));

    buildButtons();
    buildMenu();
    setFixedSize(sizeHint());

    m_prepareTimer.setSingleShot(true);
    m_prepareTimer.setInterval(0);
    connect(&m_prepareTimer, &QTimer::timeout, this, &TitleWindow::prepareWanted);
}

void TitleWindow::buildButtons()
{
    QWidget* client = centralWidget();
    for (const ShapeButton& b : shapeButtons) {
        QPushButton* button = ui::addButton(client, b.name, b.caption, {b.left, b.top, 1335, 375}, ui::windowFont());
        button->setAutoDefault(false);
        const Shape shape = b.shape;
        button->setProperty("shape", int(shape));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, shape] { open(shape); });
    }
    QPushButton* end =
        ui::addButton(client, "CommandEND", "終了", {3000, 2280, 1335, 855}, ui::windowFont(14.25, true));
    end->setAutoDefault(false);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
}

void TitleWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* end = file->addAction(QStringLiteral("終了(&X)"));
    end->setObjectName(QStringLiteral("mnuEnd"));
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* readMe = help->addAction(QStringLiteral("Tavriloのホームページへ"));
    readMe->setObjectName(QStringLiteral("mnuReadMe"));
    connect(readMe, &QAction::triggered, this,
            [this] { m_services.shell.openAddress(QUrl(QString::fromUtf8(version::homePage))); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuLine"));
    QAction* about = help->addAction(QStringLiteral("バージョン情報"));
    about->setObjectName(QStringLiteral("mnuVer"));
    connect(about, &QAction::triggered, this, [this] {
        AboutWindow window(m_services, this);
        window.exec();
    });
}

std::unique_ptr<QDialog> TitleWindow::build(Shape shape)
{
    if (shape == Shape::Pipe)
        return std::make_unique<ui::PipeWindow>(m_services, this);
    if (const SectionDescriptor* section = sectionOf(shape))
        return std::make_unique<ui::SectionWindow>(*section, m_services, this);
    if (const PlateDescriptor* plates = platesOf(shape))
        return std::make_unique<ui::PlateWindow>(*plates, m_services, this);
    return nullptr;
}

void TitleWindow::open(Shape shape)
{
    // A window prepared for another button stays until this one has
    // closed: it is not worth the wait now.
    std::unique_ptr<QDialog> window = preparedFor(shape) ? std::move(m_prepared) : build(shape);
    if (!window)
        return;
    window->exec();
    window.reset();
    prepare(shape);
}

bool TitleWindow::preparedFor(Shape shape) const
{
    // A window prepared on another screen would come up there.
    return m_prepared && m_preparedShape == shape && m_prepared->screen() == screen();
}

void TitleWindow::prepare(Shape shape)
{
    m_wanted = shape;
    m_wanting = true;
    m_prepareTimer.start();
}

void TitleWindow::prepareWanted()
{
    // Never before the first paint, nor while a window or a message is
    // open: their events come first.
    if (!m_wanting || !m_painted || QApplication::activeModalWidget() || !isVisible() || isMinimized())
        return;
    m_wanting = false;
    if (preparedFor(m_wanted))
        return;
    m_prepared.reset();
    m_prepared = build(m_wanted);
    if (!m_prepared)
        return;
    m_preparedShape = m_wanted;
    m_prepared->ensurePolished(); // with all its controls
    // Its native window goes on the screen its place is on.
    m_prepared->setScreen(screen());
    ui::centreOnScreen(m_prepared.get());
    m_prepared->winId();
}

bool TitleWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        if (m_wanting)
            m_prepareTimer.start();
    }
    return QMainWindow::event(event);
}

bool TitleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
        const QVariant shape = watched->property("shape");
        if (shape.isValid())
            prepare(Shape(shape.toInt()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TitleWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        ui::centreOnScreen(this);
        m_centred = true;
    }
}

} // namespace tav::app
