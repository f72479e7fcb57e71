#pragma once

#include <QUrl>

namespace tav::ui {

// The desktop's shell, as far as the program needs it.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens an address with the desktop's default handler; no result is read.
    virtual void openAddress(const QUrl& address) = 0;
};

class DesktopShell final : public Shell {
public:
    void openAddress(const QUrl& address) override;
};

} // namespace tav::ui
