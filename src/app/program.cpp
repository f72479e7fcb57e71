#include "program.h"

#include "ui/billwindow.h"
#include "ui/numberformat.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QTimer>

namespace tav::app {

namespace {

// A style picture fetched from the style the first time it is drawn.
class LaterIcon final : public QIconEngine {
public:
    LaterIcon(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LaterIcon(m_style, m_which); }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = m_style->standardIcon(m_which);
        return *m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

// The platform's own style, except that the menu bar's overflow button gets
// its picture only when it is drawn: the title window's menus always fit,
// and loading the picture looks through every image plug-in, at start.
// Everything else, text and frames included, the platform's style draws.
class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return QIcon(new LaterIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// Sets the window icon once `window` has painted for the first time: the
// icon is drawn from SVG, at several sizes where the desktop asks for them.
class IconAfterFirstPaint final : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // From the event loop, after this paint has reached the screen.
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavrilo.svg"))); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

Program::Program() : m_services{m_warnings, m_shell, ui::numberFormat(), ui::systemRegistry()}
{
    QApplication::setApplicationName(QStringLiteral("Tavrilo"));
    QApplication::setApplicationVersion(QString::fromUtf8(version::text));
    QApplication::setDesktopFileName(QString::fromUtf8(version::appId));
    QApplication::setStyle(new ProgramStyle);
    // The data folder is named after the program, so it comes after the names.
    m_services.autosaveFolder = ui::BillAutosave::standardFolder();
    m_services.keepsRecentFiles = true;

    m_title.emplace(m_services);
    new IconAfterFirstPaint(&*m_title);
}

bool Program::offerBillRestore(ui::RestoreQuestion* question)
{
    QString why;
    std::optional<ui::AutosavedBill> copy = ui::BillAutosave::pending(m_services.autosaveFolder, &why);
    if (!copy) {
        // An unreadable copy stays where it is, for the user to rescue by hand.
        if (!why.isEmpty())
            m_services.warnings.warn(&*m_title, QStringLiteral("自動保存した部材表「%1」を読めませんでした: %2")
                                                    .arg(ui::BillAutosave::copyPath(m_services.autosaveFolder), why));
        return false;
    }
    const QString name = copy->filePath.isEmpty() ? QStringLiteral("無題") : QFileInfo(copy->filePath).fileName();
    if (!(question ? *question : m_restoreQuestion).askRestore(&*m_title, name, static_cast<int>(copy->lines.size()))) {
        ui::BillAutosave::discardPending(m_services.autosaveFolder);
        return false;
    }
    ui::BillWindow& bill = m_title->billWindow();
    if (!bill.restoreAutosaved())
        return false;
    bill.show();
    bill.raise();
    bill.activateWindow();
    return true;
}

Arguments readArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("開く部材表 (CSV)"),
                                 QStringLiteral("[BILL.csv…]"));
    Arguments read;
    if (!parser.parse(arguments)) {
        read.error = parser.errorText();
        return read;
    }
    // Absolute, so that saving later writes where the file was, wherever the program runs from.
    for (const QString& file : parser.positionalArguments())
        read.bills << QFileInfo(file).absoluteFilePath();
    return read;
}

} // namespace tav::app
