#pragma once
// The program as it starts: its names for the desktop, its style, the real
// services and the title window. Only what the title window's first paint
// needs comes before it; the rest waits until the window is on the screen.

#include "titlewindow.h"
#include "ui/billautosave.h"
#include "ui/services.h"

#include <QStringList>

#include <optional>

namespace tav::app {

// The command line: `tavrilo [BILL.csv…]`, the bills as absolute paths, or
// why the line was refused.
struct Arguments {
    QStringList bills;
    QString error;
};
Arguments readArguments(const QStringList& arguments);

class Program {
public:
    // Needs the QApplication; sets its names, style and, once the title
    // window has painted, its window icon.
    Program();

    TitleWindow& title() { return *m_title; }
    // After a crash: asks whether to take back the bill that was being
    // edited and shows it in the bill window; without `question`, a message
    // box asks. True when the bill came back.
    bool offerBillRestore(ui::RestoreQuestion* question = nullptr);

private:
    ui::MessageBoxWarnings m_warnings;
    ui::DesktopShell m_shell;
    ui::Services m_services;
    ui::StandardRestoreQuestion m_restoreQuestion;
    std::optional<TitleWindow> m_title; // built once the style is in place
};

} // namespace tav::app
