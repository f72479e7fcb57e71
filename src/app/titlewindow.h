#pragma once
// The start window: one button per product shape, the exit button and the
// menu. Each shape button opens its calculator window modally and afresh;
// the window itself holds no state. Each click builds its window, shows it
// until it closes, then destroys it; nothing is built ahead or kept.

#include "ui/services.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace tav::ui {
class BillWindow;
}

namespace tav::app {

// The thirteen product shapes of the title window, in the order of the one
// list of shapes (bill/shapes.h): the section windows, then the plate windows.
enum class Shape {
    Angle,
    UnequalAngle,
    Channel,
    IBeam,
    HBeam,
    FlatBar,
    RoundBar,
    SquareBar,
    Pipe,
    Rail,
    SquarePlate,
    RoundPlate,
    TrianglePlate,
};

class TitleWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TitleWindow(ui::Services& services, QWidget* parent = nullptr);

    // Opens the calculator window of a shape modally and returns when it closes.
    void open(Shape shape);
    // The one bill window, built the first time it is asked for, not shown.
    ui::BillWindow& billWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void buildButtons();
    std::unique_ptr<QDialog> build(Shape shape);

    ui::Services& m_services;
    bool m_centred = false;
    QPointer<QMainWindow> m_bill; // the bill window, once opened; a child, so it goes with this window
};

} // namespace tav::app
