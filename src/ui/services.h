#pragma once

#include "core/numbers.h"
#include "shell.h"
#include "warningsink.h"

namespace tav::ui {

// What every window needs from outside: where warnings go, the shell, and
// the user's number separators. The program passes the real ones, tests fakes.
struct Services {
    WarningSink& warnings;
    Shell& shell;
    NumberFormat numbers;
};

} // namespace tav::ui
