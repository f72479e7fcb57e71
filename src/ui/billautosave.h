#pragma once
// A bill with unsaved changes written every few seconds into a folder of
// the user's data, so that a crash loses no more than the last few
// seconds. The copy goes once the changes are saved or given up; at the
// next start a copy that is still there is a bill to offer back.

#include "bill/billfile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tav::ui {

class BillModel;

// Whether to restore the bill found after a crash.
class RestoreQuestion {
public:
    virtual ~RestoreQuestion() = default;
    virtual bool askRestore(QWidget* window, const QString& fileName, int lines) = 0;
};

// The platform's message box.
class StandardRestoreQuestion final : public RestoreQuestion {
public:
    bool askRestore(QWidget* window, const QString& fileName, int lines) override;
};

// The copy a crash left: its lines and the file they belonged to (empty for a new bill).
struct AutosavedBill {
    std::vector<bill::FileLine> lines;
    QString filePath;
};

class BillAutosave final : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultInterval = 3000; // ms

    // `folder` empty: nothing is written. `filePath` says which file the bill is.
    BillAutosave(BillModel& model, std::function<QString()> filePath, QObject* parent = nullptr);

    void setFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Writes the bill now if it has changed since the last copy; false on failure.
    bool saveNow();
    // Removes the copy: the changes were saved or given up.
    void discard();
    // The next tick writes the bill, changed or not.
    void markChanged() { m_changed = true; }

    // The program's folder for the copy; the folder's copy, if any.
    static QString standardFolder();
    static QString copyPath(const QString& folder);
    static std::optional<AutosavedBill> pending(const QString& folder, QString* why = nullptr);
    static void discardPending(const QString& folder);

signals:
    void saved(int lines);
    void failed(const QString& why);

private:
    BillModel& m_model;
    std::function<QString()> m_filePath;
    QString m_folder;
    QTimer m_timer;
    bool m_changed = false;
    bool m_failing = false; // said once until a copy is written again
};

} // namespace tav::ui
