#include "shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace tav::ui {

// The address goes to the desktop's handler as an address, never through a
// command interpreter, so nothing in it can become a command.
void DesktopShell::openAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

// The program is started by its path with no arguments and no interpreter.
bool DesktopShell::startProgram(const QString& program)
{
    return QProcess::startDetached(program, {});
}

} // namespace tav::ui
