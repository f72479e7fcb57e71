#pragma once
// The bills opened or saved last, newest first, kept with the program's
// settings so that the file menu offers them at the next start too.

#include <QString>
#include <QStringList>

namespace tav::ui {

class RecentFiles {
public:
    static constexpr int limit = 6;

    // A list that is not kept remembers nothing.
    explicit RecentFiles(bool kept = true) : m_kept(kept) {}

    // The paths, newest first, at most `limit`.
    QStringList paths() const;
    // Puts the file first; an earlier mention of it goes.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& paths);

    bool m_kept;
};

} // namespace tav::ui
