#pragma once
// The start window: one button per product shape, the exit button and the
// menu. Each shape button opens its calculator window modally and afresh;
// the window itself holds no state.
//
// So that a window is there at once, the title window builds one calculator
// window ahead while it is idle: the one whose button the pointer or the
// keyboard focus is on, and after a window closes, that window again. A
// prepared window is never shown twice; a click on another button builds
// its window there and then.

#include "ui/services.h"

#include <QDialog>
#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace tav::app {

// The thirteen product shapes of the title window.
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

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildButtons();
    std::unique_ptr<QDialog> build(Shape shape);
    // Builds the window of `shape` ahead once the event loop is idle.
    void prepare(Shape shape);
    void prepareWanted();
    bool preparedFor(Shape shape) const;

    ui::Services& m_services;
    bool m_centred = false;
    bool m_painted = false; // nothing is prepared before the first paint
    Shape m_wanted = Shape::Angle;
    bool m_wanting = false;
    Shape m_preparedShape = Shape::Angle;
    std::unique_ptr<QDialog> m_prepared; // hidden, built, polished, with its native window
    QTimer m_prepareTimer;
};

} // namespace tav::app
