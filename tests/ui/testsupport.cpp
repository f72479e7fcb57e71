/*
 * Stands in for the settings store, drives windows by mouse and focus, and builds the shape
 * windows for the tests. The fake store keeps its texts under a folded key and copies them into
 * the caller's buffer through query, as a real store would. Modal windows are handled by a timer
 * that fires inside the event loop the opening call runs, so the test's action works while that
 * call is still blocked. The lists of windows are read from the shape tables, so a new table entry
 * is picked up without a change here.
 */
#include "testsupport.h"

#include "ui/controls.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace tav::test {

namespace {

// Null until quietOffscreenNotes has put the filter in place.
QtMessageHandler previousHandler = nullptr;

// Drops a message that begins with one of the known notes and hands the rest to the handler that
// was there before.
void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const char* const notes[] = {
        "This plugin does not support propagateSizeHints()",
        "This plugin does not support raise()",
        "This plugin does not support grabbing the keyboard",
    };
    for (const char* note : notes)
        if (message.startsWith(QLatin1String(note)))
            return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Key and value names are compared without regard to case, as the system does.
QString valueId(QStringView key, QStringView name)
{
    // The line break keeps the two parts apart, so that "ab" with "c" and "a" with "bc" give
    // different ids.
    return key.toString().toLower() + QLatin1Char('\n') + name.toString().toLower();
}

} // namespace

void FakeRegistry::set(QStringView key, QStringView name, const QString& stored, bool isString)
{
    // Setting the same key and name again, in whatever case, replaces the earlier value.
    m_values.insert(valueId(key, name), {stored, isString});
}

std::optional<ui::Registry::Stored> FakeRegistry::query(ui::RegistryRoot, QStringView keyPath, QStringView valueName,
                                                        std::span<char16_t> buffer) const
{
    const auto found = m_values.constFind(valueId(keyPath, valueName));
    // A value that is too long gives nothing rather than a cut text: 1025 characters do not go
    // into a buffer of 1024.
    if (found == m_values.constEnd() || std::size_t(found->stored.size()) > buffer.size())
        return std::nullopt;
    std::copy_n(found->stored.utf16(), found->stored.size(), buffer.begin());
    // The length counts a stored terminating zero; dropping it is left to the reader of the value.
    return Stored{found->isString ? Kind::String : Kind::Other, found->stored.size()};
}

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* t : utf8)
        list << QString::fromUtf8(t);
    return list;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(cannot read)");
    return file.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void quietOffscreenNotes()
{
    previousHandler = qInstallMessageHandler(filterMessages);
}

QString whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& action)
{
    QString name;
    // A timer of this scope: if no modal window comes up, it dies unfired.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        // The action may close and delete the dialog, and this pointer then turns null instead of
        // dangling.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Taken before the action, after which the dialog may be gone.
        name = dialog->objectName();
        action(dialog);
        // Without this, a dialog left open would keep open() from returning.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    // Started before open(), which blocks while its modal window runs; the timeout is delivered
    // from that window's event loop.
    timer.start(0);
    open();
    return name;
}

// Grabs each control with the focus elsewhere and again with the focus on it; equal pictures mean
// the focus cannot be seen.
FocusLooks focusLooks(QWidget* window, const QString& resting, const QString& restingElsewhere)
{
    FocusLooks looks;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && !w->objectName().isEmpty())
            looks.controls << w->objectName();
    looks.controls.sort();
    for (const QString& name : looks.controls) {
        QWidget* focused = control<QWidget>(window, name);
        // The focus must first rest on some other control, so the resting control itself needs the
        // second place.
        control<QWidget>(window, name == resting ? restingElsewhere : resting)->setFocus();
        const QImage without = focused->grab().toImage();
        focused->setFocus();
        // A control that does not take the focus when asked counts as unseen too.
        if (QApplication::focusWidget() != focused || focused->grab().toImage() == without)
            looks.unseen << name;
    }
    return looks;
}

void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void pickItem(QComboBox* combo, int index)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The list must be on the screen before its item rectangles can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
}

std::unique_ptr<ui::SectionWindow> openSection(const bill::SectionKind& kind, ui::Services& services)
{
    // A kind with a pipe entry gets the window with the option buttons; the others are built from
    // their section entry.
    if (kind.pipe)
        return std::make_unique<ui::PipeWindow>(*kind.pipe, services);
    return std::make_unique<ui::SectionWindow>(*kind.section, services);
}

std::vector<ShapeWindow> shapeWindows()
{
    std::vector<ShapeWindow> windows;
    // The functions keep a reference to the table's own entry, not a copy, so they can be called
    // only as long as the table lives.
    for (const bill::SectionKind& kind : bill::sectionKinds())
        windows.push_back(
            {ui::text(kind.section->objectName),
             [&kind](ui::Services& services) -> std::unique_ptr<QDialog> { return openSection(kind, services); }});
    for (const bill::PlateKind& kind : bill::plateKinds())
        windows.push_back(
            {ui::text(kind.plates->objectName), [&kind](ui::Services& services) -> std::unique_ptr<QDialog> {
                 return std::make_unique<ui::PlateWindow>(*kind.plates, services);
             }});
    return windows;
}

} // namespace tav::test
