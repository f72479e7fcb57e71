#pragma once

#include "services.h"

class QWidget;

namespace tav::ui {

// Finds the system's information tool through the registry and starts it;
// when there is none, or it cannot be started, tells the user in a plain
// note over `window`.
void StartSysInfo(QWidget* window, Services& services);

} // namespace tav::ui
