#pragma once
// The start window: one button per product shape, the exit button and the
// menu. Each shape button opens its calculator window modally and afresh;
// the window itself holds no state. Each click builds its window, shows it
// until it closes, then destroys it; nothing is built ahead or kept. The
// pieces those windows weigh go to the one bill window, which comes up for
// them when it is closed.

#include "ui/piecesink.h"
#include "ui/services.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace tav::ui {
class BillDialogs;
class BillWindow;
class FixedDialog;
} // namespace tav::ui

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

class TitleWindow : public QMainWindow, public ui::PieceSink {
    Q_OBJECT

public:
    explicit TitleWindow(ui::Services& services, QWidget* parent = nullptr);
    ~TitleWindow() override;

    // Opens the calculator window of a shape modally and returns when it closes.
    void open(Shape shape);
    // The one bill window, built the first time it is asked for, not shown.
    ui::BillWindow& billWindow();

    // Adds to the bill window, showing it.
    void addPiece(const bill::Line& piece) override;
    // Opens a bill file in the bill window; false (and said) when it cannot be read.
    bool openBill(const QString& path);
    // The bill window's questions go here; without, to the platform's boxes.
    void setBillDialogs(ui::BillDialogs* dialogs) { m_billDialogs = dialogs; }

protected:
    void showEvent(QShowEvent* event) override;
    // An unsaved bill is settled first; then the bill goes with this window.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildButtons();
    std::unique_ptr<ui::FixedDialog> build(Shape shape);
    void showBill();

    ui::Services& m_services;
    bool m_centred = false;
    // The bill window, once opened. Not a child: a calculator window modal to
    // this window would block it too. It goes with this window all the same.
    QPointer<QMainWindow> m_bill;
    ui::BillDialogs* m_billDialogs = nullptr;
};

} // namespace tav::app
