/*
 * Shows a window's messages as modal boxes; each call returns only after the user has closed the
 * box.
 */
#include "warningsink.h"

#include <QMessageBox>

namespace tav::ui {

void MessageBoxWarnings::warn(QWidget* window, const QString& text)
{
    QMessageBox::warning(window, QStringLiteral("Tavrilo"), text, QMessageBox::Ok);
}

void MessageBoxWarnings::inform(QWidget* window, const QString& text)
{
    // Built by hand, since QMessageBox::information would bring its own icon.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrilo"), text, QMessageBox::Ok, window);
    box.exec();
}

} // namespace tav::ui
