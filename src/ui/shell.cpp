#include "shell.h"

#include <QDesktopServices>

namespace tav::ui {

// The address goes to the desktop's handler as an address, never through a
// command interpreter, so nothing in it can become a command.
void DesktopShell::openAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

} // namespace tav::ui
