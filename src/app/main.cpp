#include "titlewindow.h"
#include "ui/numberformat.h"
#include "version.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrilo"));
    QApplication::setApplicationVersion(QString::fromUtf8(tav::version::text));
    QApplication::setDesktopFileName(QString::fromUtf8(tav::version::appId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavrilo.svg")));

    tav::ui::MessageBoxWarnings warnings;
    tav::ui::DesktopShell shell;
    tav::ui::Services services{warnings, shell, tav::ui::numberFormat(), tav::ui::systemRegistry()};

    tav::app::TitleWindow title(services);
    title.show();
    return app.exec();
}
