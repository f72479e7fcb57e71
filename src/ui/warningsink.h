#pragma once

#include <QString>

class QWidget;

namespace tav::ui {

// Where a window's messages go: message boxes in the program, a recorder in tests.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    // Something the user must put right.
    virtual void warn(QWidget* window, const QString& text) = 0;
    // A plain note.
    virtual void inform(QWidget* window, const QString& text) = 0;
};

// Boxes with an OK button, titled with the application's name: an
// exclamation icon on warnings, no icon on notes.
class MessageBoxWarnings final : public WarningSink {
public:
    void warn(QWidget* window, const QString& text) override;
    void inform(QWidget* window, const QString& text) override;
};

} // namespace tav::ui
