/*
 * Keeps a short list of file paths in the settings; a change reads the stored list, edits that
 * copy and writes it back whole, so nothing is cached between calls.
 */
#include "recentfiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace tav::ui {

namespace {

const QString key = QStringLiteral("bill/recentFiles");

// One settings file named after the program.
QSettings settings()
{
    return QSettings(QCoreApplication::applicationName());
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList RecentFiles::paths() const
{
    if (!m_kept)
        return {};
    QStringList paths = settings().value(key).toStringList();
    // The cut comes last, so empty and repeated entries cannot use up places.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, limit);
}

void RecentFiles::add(const QString& path)
{
    // Paths are compared in absolute form; with six stored, a new one pushes out the oldest.
    const QString file = absolute(path);
    QStringList list = paths();
    list.removeAll(file);
    list.prepend(file);
    store(list.mid(0, limit));
}

void RecentFiles::remove(const QString& path)
{
    QStringList list = paths();
    if (list.removeAll(absolute(path)) > 0)
        store(list);
}

void RecentFiles::store(const QStringList& paths)
{
    if (!m_kept)
        return;
    QSettings s = settings();
    s.setValue(key, paths);
    s.sync();
}

} // namespace tav::ui
