#pragma once
// Fakes of the outside world and helpers for driving windows in tests.

#include "ui/services.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

class QComboBox;
class QDialog;
class QListWidget;

namespace tav::test {

class WarningRecorder final : public ui::WarningSink {
public:
    void warn(QWidget*, const QString& text) override { texts << text; }
    QStringList texts;
};

class ShellRecorder final : public ui::Shell {
public:
    void openAddress(const QUrl& address) override { opened << address; }
    QList<QUrl> opened;
};

// Passes every message on except the offscreen platform's notes about
// features it lacks.
void quietOffscreenNotes();

// Runs `action` on the modal window that `open` brings up, then closes that
// window if the action left it open. Returns the modal window's object name,
// or an empty text when no modal window appeared.
QString whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& action);

// Clicks a list row as a user does, with the mouse.
void clickRow(QListWidget* list, int row);

// Picks an entry from a combo's drop-down list with the mouse.
void pickItem(QComboBox* combo, int index);

} // namespace tav::test
