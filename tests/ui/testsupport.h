#pragma once
// Fakes of the outside world and helpers for driving windows in tests.

#include "bill/shapes.h"
#include "ui/sectionwindow.h"
#include "ui/services.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QComboBox;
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

// UTF-8 texts as the windows show them.
QString q(const char* utf8);
QStringList texts(std::initializer_list<const char*> utf8);
// A file's bytes, or "(cannot read)"; writing them, true when all were written.
QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& bytes);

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

// The window of a section shape as the title window opens it: the pipe's
// with its option buttons, every other one the plain frame.
std::unique_ptr<ui::SectionWindow> openSection(const bill::SectionKind& kind, ui::Services& services);

// One of the thirteen shape windows, read from the one table of shapes.
struct ShapeWindow {
    QString name; // the window's object name, "frmAngle"
    std::function<std::unique_ptr<QDialog>(ui::Services&)> open;
};

// Every shape window, in the order of the title window's buttons: the
// section windows, then the plate windows.
std::vector<ShapeWindow> shapeWindows();

} // namespace tav::test
