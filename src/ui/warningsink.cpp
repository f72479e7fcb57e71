#include "warningsink.h"

#include <QMessageBox>

namespace tav::ui {

void MessageBoxWarnings::warn(QWidget* window, const QString& text)
{
    QMessageBox::warning(window, QStringLiteral("Tavrilo"), text, QMessageBox::Ok);
}

} // namespace tav::ui
