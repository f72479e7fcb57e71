/*
 * Builds a fixed-size dialog from controls placed in twips: an icon, version texts, a web address,
 * an etched line and two buttons. The constructor calls buildTexts first, because the tab order
 * set at its end needs the address label created there. The buttons use click connections, while
 * mouse and key events of the address label pass through eventFilter to openWebsite.
 */
#include "aboutwindow.h"

#include "ui/controls.h"
#include "ui/sysinfo.h"
#include "version.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tav::app {

namespace {

constexpr Place windowSize{0, 0, 5730, 3555};
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

// An etched separator: a grey line with a white one of two pixels below it,
// placed in twips like every other control.
class EtchedLine final : public QWidget {
public:
    // Each edge is converted to pixels before subtracting, so the sizes are differences of pixel
    // positions. The + 1 includes the right edge's own column, and the height of 3 holds one grey
    // row and two white ones.
    EtchedLine(QWidget* parent, int greyLeft, int whiteLeft, int right, int top)
        : QWidget(parent), m_whiteLeft(ui::twips(whiteLeft) - ui::twips(greyLeft))
    {
        setObjectName(QStringLiteral("Line1"));
        setGeometry(ui::twips(greyLeft), ui::twips(top), ui::twips(right) - ui::twips(greyLeft) + 1, 3);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
        // Painting is relative to the widget, whose left edge is the grey line's, so the white
        // part starts at the stored offset.
        painter.fillRect(m_whiteLeft, 1, width() - m_whiteLeft, 2, Qt::white);
    }

private:
    int m_whiteLeft;
};

} // namespace

AboutWindow::AboutWindow(ui::Services& services, QWidget* parent)
    : FixedDialog("frmAbout", "Tavriloのﾊﾞｰｼﾞｮﾝ情報", windowSize, services, parent)
{
    ui::addDrawing(this, "picIcon", ":/tavrilo.svg", {240, 240, 540, 540});

    buildTexts();
    // The parent widget owns and deletes the line, so no pointer is kept.
    new EtchedLine(this, 90, 105, 5654, 2445);

    m_ok = ui::addButton(this, "cmdOK", "OK", {4245, 2625, 1380, 345}, ui::windowFont());
    m_ok->setDefault(true);
    setFirstFocus(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_sysInfo = ui::addButton(this, "cmdSysInfo", "ｼｽﾃﾑ情報(&S)...", {4260, 3075, 1380, 345}, ui::windowFont());
    // The constructor parameter hides the method services(), so this-> is needed to reach it from
    // the lambda.
    connect(m_sysInfo, &QPushButton::clicked, this, [this] { ui::StartSysInfo(this, this->services()); });

    setTabOrder(m_ok, m_sysInfo);
    // The label is created before the buttons and would otherwise come ahead of them in the tab
    // order.
    setTabOrder(m_sysInfo, m_website);
}

void AboutWindow::buildTexts()
{
    ui::addLabel(this, "lblTitle", "Windows版　Tavrilo", {1050, 210, 3885, 300}, ui::windowFont(12, true), centred);
    const QString version =
        QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision);
    ui::addLabel(this, "lblVersion", "", {1080, 600, 3885, 225}, ui::windowFont(), centred)->setText(version);
    ui::addLabel(this, "Label1", "© 2026 Tavrilo 開発チーム", {960, 1200, 4095, 255}, ui::windowFont(12, true),
                 centred);

    // The web address behaves as a link: blue and underlined, a pointing
    // hand under the mouse, reached by Tab and marked while it has the focus;
    // a click, Enter or Space hands it to the shell.
    m_website = ui::addLabel(this, "Label2", "", {960, 1530, 4095, 300}, ui::windowFont(), centred);
    m_website->setText(QString::fromUtf8(version::makerWebsite));
    ui::setTextColour(m_website, Qt::blue);
    QFont underlined = m_website->font();
    underlined.setUnderline(true);
    m_website->setFont(underlined);
    m_website->setCursor(Qt::PointingHandCursor);
    m_website->setFocusPolicy(Qt::StrongFocus);
    // The transparent border takes the same one pixel as the dotted one, so the text does not
    // shift when focus arrives.
    m_website->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted; }"));
    m_website->setToolTip(QStringLiteral("ホームページを開きます"));
    m_website->installEventFilter(this);

    ui::addLabel(this, "Label3", "", {960, 1800, 4095, 255}, ui::windowFont(), centred)
        ->setText(QString::fromUtf8(version::contact));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_website)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press that is dragged off the label before release opens nothing.
        if (mouse->button() == Qt::LeftButton && m_website->rect().contains(mouse->position().toPoint()))
            openWebsite();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openWebsite();
            // The key is consumed here; passed on, Enter would reach the dialog and press its
            // default button, closing the window.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::openWebsite()
{
    services().shell.openAddress(QUrl(QString::fromUtf8(version::makerWebsite)));
}

} // namespace tav::app
