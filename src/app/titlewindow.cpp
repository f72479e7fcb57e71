/*
 * Lays out the start window and starts the calculator windows and the single bill window from it.
 * A button click passes its Shape to open, which has build pick the calculator by position in the
 * shape lists and runs it modally. Pieces come back through addPiece, because the running
 * calculator has this window as its sink, and go on to the bill that billWindow builds on demand.
 * Closing this window settles the bill first and may be refused there.
 */
#include "titlewindow.h"

#include "aboutwindow.h"
#include "bill/shapes.h"
#include "ui/billwindow.h"
#include "ui/buttongrid.h"
#include "ui/controls.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"
#include "version.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace tav::app {

namespace {

// In the layout's own units, which ui::pixels converts. The right-hand buttons end at 3000 + 1335
// = 4335, which leaves the same margin of 120 as on the left.
constexpr Place clientArea{0, 0, 4455, 3240};

// Holds only the position; the size, 1335 by 375, is the same for the whole table and is given in
// buildButtons.
struct ShapeButton {
    std::string_view name;
    std::string_view caption;
    int left;
    int top;
    Shape shape;
};

// Three columns with rows 480 apart. The third stops after three rows, which leaves the space from
// 2280 down for the exit button.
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
    // Comes last, since the size hint has to count the menu bar as well as the fixed client area.
    setFixedSize(sizeHint());
}

TitleWindow::~TitleWindow()
{
    // The bill has no parent that would delete it. If closeEvent has already done so, the QPointer
    // is null and this does nothing.
    delete m_bill.data();
}

void TitleWindow::buildButtons()
{
    QWidget* client = centralWidget();
    auto* grid = new ui::ButtonGrid(client);
    for (const ShapeButton& b : shapeButtons) {
        QPushButton* button = ui::addButton(client, b.name, b.caption, {b.left, b.top, 1335, 375}, ui::windowFont());
        grid->add(button);
        button->setAutoDefault(false);
        const Shape shape = b.shape;
        connect(button, &QPushButton::clicked, this, [this, shape] { open(shape); });
    }
    // Two rows high: 2280 + 855 = 3135, the same bottom edge as the row at 2760 with its height of
    // 375.
    QPushButton* end =
        ui::addButton(client, "CommandEND", "終了", {3000, 2280, 1335, 855}, ui::windowFont(14.25, true));
    grid->add(end);
    end->setAutoDefault(false);
    // Goes through close, as the menu entry does, so that closeEvent can settle the bill and still
    // refuse.
    connect(end, &QPushButton::clicked, this, &QWidget::close);
}

void TitleWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // One bill for the whole session: it stays while calculator windows come and go.
    QAction* bill = file->addAction(QStringLiteral("部材表(&B)…"));
    bill->setObjectName(QStringLiteral("mnuBill"));
    bill->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(bill, &QAction::triggered, this, &TitleWindow::showBill);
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
        // Can live on the stack, because exec returns only once the dialog has been dismissed.
        AboutWindow window(m_services, this);
        window.exec();
    });
}

// Uses the enumerator's number as an index, so the order of Shape must match the section list
// followed by the plate list. With ten section kinds, SquarePlate, number 10, becomes plate 10 -
// 10 = 0. A number past both lists gives null.
std::unique_ptr<ui::FixedDialog> TitleWindow::build(Shape shape)
{
    // The buttons stand in the order of the one list of shapes: the section
    // windows, then the plate windows.
    const auto at = static_cast<std::size_t>(shape);
    const auto sections = bill::sectionKinds();
    if (at < sections.size()) {
        const bill::SectionKind& kind = sections[at];
        // A kind with pipe set gets the pipe window; for the others section is dereferenced, so
        // one of the two must be set.
        if (kind.pipe)
            return std::make_unique<ui::PipeWindow>(*kind.pipe, m_services, this);
        return std::make_unique<ui::SectionWindow>(*kind.section, m_services, this);
    }
    const auto plates = bill::plateKinds();
    if (at - sections.size() < plates.size())
        return std::make_unique<ui::PlateWindow>(*plates[at - sections.size()].plates, m_services, this);
    return nullptr;
}

// The unique_ptr destroys the calculator on return, after exec has ended. A shape without a window
// opens nothing.
void TitleWindow::open(Shape shape)
{
    const std::unique_ptr<ui::FixedDialog> window = build(shape);
    if (!window)
        return;
    // Modal to this window only: the bill can be scrolled and edited meanwhile.
    window->setWindowModality(Qt::WindowModal);
    // Set before exec, so that pieces weighed while the window runs already reach addPiece.
    window->setPieceSink(this);
    window->exec();
}

// The QPointer turns null when the bill is deleted, so the next call builds a new one. The dialogs
// are handed over only at construction: setBillDialogs has to come before the first call.
ui::BillWindow& TitleWindow::billWindow()
{
    if (!m_bill)
        m_bill = new ui::BillWindow(m_services, m_billDialogs);
    // The member is declared as QMainWindow, but only a BillWindow is ever stored in it, so the
    // cast holds.
    return static_cast<ui::BillWindow&>(*m_bill);
}

void TitleWindow::showBill()
{
    ui::BillWindow& bill = billWindow();
    // On a visible window show changes nothing; raise and activateWindow bring it forward when it
    // lies behind others.
    bill.show();
    bill.raise();
    bill.activateWindow();
}

// Unlike showBill, leaves a visible bill where it is, without raising or activating it for each
// piece.
void TitleWindow::addPiece(const bill::Line& piece)
{
    ui::BillWindow& bill = billWindow();
    if (!bill.isVisible())
        bill.show();
    bill.addPiece(piece);
}

// When the file cannot be read, the bill window has been built but is not brought up by this call.
bool TitleWindow::openBill(const QString& path)
{
    if (!billWindow().openFile(path))
        return false;
    showBill();
    return true;
}

// A false from settleUnsaved keeps both windows open. Otherwise the bill is deleted before the
// base class goes on: Qt quits when the last visible window closes, and a bill left open would
// keep the program running.
void TitleWindow::closeEvent(QCloseEvent* event)
{
    auto* bill = static_cast<ui::BillWindow*>(m_bill.data());
    if (bill && !bill->settleUnsaved()) {
        event->ignore();
        return;
    }
    // Settled: the bill is not asked about again.
    delete bill;
    QMainWindow::closeEvent(event);
}

void TitleWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The focus shown from the start, not only once the keyboard has moved
    // it; showing the window has just reset that.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Only at the first showing; later ones leave the window where the user has moved it.
    if (!m_centred) {
        ui::centreOnScreen(this);
        m_centred = true;
    }
}

} // namespace tav::app
