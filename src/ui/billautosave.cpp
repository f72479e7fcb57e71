/*
 * Keeps a copy of a bill with unsaved changes in a folder and finds it again later. A move of the
 * undo stack marks the bill as changed, a timer tick writes a marked bill, and the stack becoming
 * clean removes the copy. The copy is two files, the lines and a note with the bill's own path,
 * which are written, read and removed together. Nothing is written until setFolder gets a folder
 * that isn't empty, which also starts the timer.
 */
#include "billautosave.h"

#include "billfileio.h"
#include "billmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace tav::ui {

namespace {

QString pathNote(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("autosave-file.txt"));
}

} // namespace

bool StandardRestoreQuestion::askRestore(QWidget* window, const QString& fileName, int lines)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tavrilo"),
                    QStringLiteral("前回、保存されずに終了した部材表「%1」（%2 行）があります。復元しますか？")
                        .arg(fileName)
                        .arg(lines),
                    QMessageBox::NoButton, window);
    QPushButton* restore = box.addButton(QStringLiteral("復元(&R)"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("破棄(&D)"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    // Closing the box without choosing a button counts as not restoring.
    return box.clickedButton() == restore;
}

BillAutosave::BillAutosave(BillModel& model, std::function<QString()> filePath, QObject* parent)
    : QObject(parent), m_model(model), m_filePath(std::move(filePath))
{
    m_timer.setInterval(defaultInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { saveNow(); });
    connect(&m_model.undoStack(), &QUndoStack::indexChanged, this, [this] { m_changed = true; });
    // Undoing back to the saved state makes the stack clean too, so the copy goes then as well as
    // after a save.
    connect(&m_model.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean)
            discard();
    });
}

void BillAutosave::setFolder(const QString& folder)
{
    m_folder = folder;
    if (m_folder.isEmpty())
        m_timer.stop();
    else
        m_timer.start();
}

QString BillAutosave::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString BillAutosave::copyPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("autosave.csv"));
}

bool BillAutosave::saveNow()
{
    // True here means there was nothing to write. A clean stack needs no copy even when the
    // changed mark is set.
    if (m_folder.isEmpty() || !m_changed || m_model.undoStack().isClean())
        return true;
    QString why;
    if (!QDir().mkpath(m_folder)) {
        why = QStringLiteral("フォルダを作れません: ") + m_folder;
    } else {
        // The file's name first: a copy is only ever found with the name it belongs to.
        QSaveFile note(pathNote(m_folder));
        const QByteArray name = m_filePath().toUtf8();
        // A new bill has an empty name: zero bytes written equal its size, so that passes. If the
        // note fails, the lines are not written.
        if (!note.open(QIODevice::WriteOnly) || note.write(name) != name.size() || !note.commit())
            why = note.errorString();
        else
            why = writeBillFile(copyPath(m_folder), m_model.fileLines());
    }
    if (!why.isEmpty()) {
        if (!m_failing)
            emit failed(why);
        // The changed mark stays set after a failure, so the next tick tries again, but failed is
        // emitted only for the first of a run.
        m_failing = true;
        return false;
    }
    m_failing = false;
    m_changed = false;
    emit saved(m_model.rowCount());
    return true;
}

void BillAutosave::discard()
{
    m_changed = false;
    if (!m_folder.isEmpty())
        discardPending(m_folder);
}

std::optional<AutosavedBill> BillAutosave::pending(const QString& folder, QString* why)
{
    if (folder.isEmpty() || !QFileInfo::exists(copyPath(folder)))
        return std::nullopt;
    ReadBill read = readBillFile(copyPath(folder));
    if (!read.error.isEmpty()) {
        if (why)
            *why = read.error;
        // Also nothing, as when no copy exists; only the text in why tells the two apart.
        return std::nullopt;
    }
    AutosavedBill bill{std::move(read.lines), {}};
    QFile note(pathNote(folder));
    if (note.open(QIODevice::ReadOnly))
        bill.filePath = QString::fromUtf8(note.readAll());
    return bill;
}

void BillAutosave::discardPending(const QString& folder)
{
    // The lines go first: pending looks for them, so a note left alone is never offered.
    QFile::remove(copyPath(folder));
    QFile::remove(pathNote(folder));
}

} // namespace tav::ui
