#pragma once

#include <QString>

class QWidget;

namespace tav::ui {

// Where a window's warnings go: a message box in the program, a recorder in tests.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    virtual void warn(QWidget* window, const QString& text) = 0;
};

// An exclamation box with an OK button, titled with the application's name.
class MessageBoxWarnings final : public WarningSink {
public:
    void warn(QWidget* window, const QString& text) override;
};

} // namespace tav::ui
