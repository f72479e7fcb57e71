#pragma once
// The version dialog: the program's title and version, the maker's line and
// addresses, and a button that starts the system's information tool. The
// web address goes to the shell, the tool is found through the registry;
// both come from the Services.

#include "ui/fixeddialog.h"

class QLabel;
class QPushButton;

namespace tav::app {

class AboutWindow : public ui::FixedDialog {
    Q_OBJECT

public:
    explicit AboutWindow(ui::Services& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTexts();
    void openWebsite();

    QPushButton* m_ok = nullptr;
    QPushButton* m_sysInfo = nullptr;
    QLabel* m_website = nullptr;
};

} // namespace tav::app
