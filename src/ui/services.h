#pragma once

#include "core/numbers.h"
#include "registry.h"
#include "shell.h"
#include "warningsink.h"

#include <QString>

namespace tav::ui {

// What every window needs from outside: where warnings go, the shell, the
// user's number separators, and the system's settings store. The program
// passes the real ones, tests fakes.
struct Services {
    WarningSink& warnings;
    Shell& shell;
    NumberFormat numbers;
    Registry& registry = systemRegistry();
    QString autosaveFolder = {};   // where unsaved bills are kept; empty: nowhere
    bool keepsRecentFiles = false; // the bills opened last, in the program's settings
};

} // namespace tav::ui
