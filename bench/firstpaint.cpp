// Linked into both start-up programs: ends the event loop at the first paint
// of a top-level window, so a run measures process start to first paint plus
// the quit. The loop returns once the current pass is over: the paint of the
// window's children and the flush to the screen are part of the run, what the
// program leaves for its next turn of the loop is not.

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstPaintQuit final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

void quitOnFirstPaint()
{
    qApp->installEventFilter(new FirstPaintQuit(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(quitOnFirstPaint)
