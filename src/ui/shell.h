#pragma once

#include <QString>
#include <QUrl>

namespace tav::ui {

// The desktop's shell, as far as the program needs it.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens an address with the desktop's default handler; no result is read.
    virtual void openAddress(const QUrl& address) = 0;
    // Starts a program with its normal window and does not wait for it;
    // false when it cannot be started.
    virtual bool startProgram(const QString& program) = 0;
};

class DesktopShell final : public Shell {
public:
    void openAddress(const QUrl& address) override;
    bool startProgram(const QString& program) override;
};

} // namespace tav::ui
