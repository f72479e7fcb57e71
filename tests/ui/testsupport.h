#pragma once
// Fakes of the outside world and helpers for driving windows in tests.

#include "ui/services.h"

#include <QList>
#include <QMap>
#include <QObject>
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
    void inform(QWidget*, const QString& text) override { notes << text; }
    QStringList texts; // warnings
    QStringList notes; // plain notes
};

class ShellRecorder final : public ui::Shell {
public:
    void openAddress(const QUrl& address) override { opened << address; }
    bool startProgram(const QString& program) override
    {
        started << program;
        return startSucceeds;
    }
    QList<QUrl> opened;
    QStringList started; // every program the caller tried to start
    bool startSucceeds = true;
};

// A settings store holding exactly the characters it is given, as the
// system keeps them: with a terminating zero or without. Like the system it
// refuses to copy a value larger than the caller's buffer.
class FakeRegistry final : public ui::Registry {
public:
    void set(QStringView key, QStringView name, const QString& stored, bool isString = true);
    void clear() { m_values.clear(); }

protected:
    std::optional<Stored> query(ui::RegistryRoot root, QStringView keyPath, QStringView valueName,
                                std::span<char16_t> buffer) const override;

private:
    struct Value {
        QString stored;
        bool isString;
    };
    QMap<QString, Value> m_values; // by key and value name
};

// Passes every message on except the offscreen platform's notes about
// features it lacks.
void quietOffscreenNotes();

// Runs `action` on the modal window that `open` brings up, then closes that
// window if the action left it open. Returns the modal window's object name,
// or an empty text when no modal window appeared.
QString whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& action);

// A window's control by its object name; a missing control ends the run,
// since every later step would only fail for the same reason.
template <typename T> T* control(const QObject* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// The controls of `window` that take the focus by Tab, by object name, and
// those of them that look the same with the focus as with the focus on
// `resting` (or, for `resting` itself, on `restingElsewhere`). Neither
// resting place may be a button, which would take the default over.
struct FocusLooks {
    QStringList controls;
    QStringList unseen;
};
FocusLooks focusLooks(QWidget* window, const QString& resting, const QString& restingElsewhere);

// Clicks a list row as a user does, with the mouse.
void clickRow(QListWidget* list, int row);

// Picks an entry from a combo's drop-down list with the mouse.
void pickItem(QComboBox* combo, int index);

} // namespace tav::test
