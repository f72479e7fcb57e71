// A monkey run through every window: each window is opened from the title
// window and gets random clicks, keys, typed and pasted hostile texts with a
// fixed seed, its message boxes are answered as a user would, and a watchdog
// stops the run if it hangs. Afterwards no message box is left open and
// every window still answers a known case from the worked examples.
//
// TAVRILO_MONKEY_SEED and TAVRILO_MONKEY_EVENTS change the seed and the
// number of events; the run prints both.

#include "aboutwindow.h"
#include "plates/plates.h"
#include "sections/catalogues.h"
#include "testsupport.h"
#include "titlewindow.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"
#include "version.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace tav;

namespace {

// What users type or paste that a calculator must survive.
QStringList hostileTexts()
{
    // An entry is picked by a random index over the list's length, so adding or removing one
    // changes what a given seed plays from then on. The same list feeds the typed texts, the input
    // method commits and the pastes.
    QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("   "),
        QStringLiteral("\u3000"),
        QStringLiteral("１２３４．５"),
        QStringLiteral("－５００"),
        QStringLiteral("１，０００"),
        QStringLiteral("1e400"),
        QStringLiteral("-1e400"),
        QStringLiteral("1e-400"),
        QStringLiteral("-0"),
        QStringLiteral("NaN"),
        QStringLiteral("nan"),
        QStringLiteral("inf"),
        QStringLiteral("-Infinity"),
        QStringLiteral("0x10"),
        QStringLiteral("1,00"),
        QStringLiteral("1.000,5"),
        QStringLiteral("12mm"),
        QStringLiteral("2147483648"),
        QStringLiteral("1e10"),
        QStringLiteral("32768"),
        QStringLiteral("-32769"),
        QStringLiteral("2.5"),
        QStringLiteral("-500"),
        QStringLiteral("SS400"),
        QStringLiteral("SUS317J1"),
        QStringLiteral("ＳＳ４００"),
        QStringLiteral("\u0001\u0002\u001b[2J\u007f"),
        QStringLiteral("\t5\t"),
        QStringLiteral("5\n6"),
        QStringLiteral("\r"),
        QStringLiteral("\u200f123\u200e"),
        QStringLiteral("\u202e500"),
        QStringLiteral("\u200b1"),
        QStringLiteral("٣٤"),
        QStringLiteral("🙂"),
        QString::fromUtf8("\xe3\x80"), // half a UTF-8 sequence
        QString(QChar(0xD800)),        // half a surrogate pair
        QString(QChar(0)),
        QStringLiteral("%s%n"),
        QString(10000, QLatin1Char('9')), // 10⁴ digits
        QStringLiteral("1") + QString(400, QLatin1Char('0')),
    };
    return texts;
}

// A 1 MB paste: far more than any box takes.
QString megabyte()
{
    // 1 << 20 is 1,048,576 fives behind the "1.", so the text has the form of a decimal number and
    // is not plain garbage.
    return QStringLiteral("1.") + QString(1 << 20, QLatin1Char('5'));
}

// Counts the warnings and shows each as the program does, in a message box.
class CountingWarnings final : public ui::WarningSink {
public:
    // The count goes up before the box is shown. The box runs its own event loop, and whatever
    // runs inside that loop must already see the new count.
    void warn(QWidget* window, const QString& text) override
    {
        ++shown;
        m_boxes.warn(window, text);
    }
    void inform(QWidget* window, const QString& text) override
    {
        ++shown;
        m_boxes.inform(window, text);
    }
    // Nothing resets this count. The destruction test expects it to be 0 and so must run before
    // the monkey, while the known cases compare it with its value at their own start.
    int shown = 0;

private:
    ui::MessageBoxWarnings m_boxes;
};

// Stops the run, with the seed and the event it hung on, when no event has
// started for a minute.
class Watchdog {
public:
    // The counter is taken by reference and read from the other thread, so it must be atomic and
    // must outlive the watchdog. MonkeyTest keeps it as a member while the watchdog is a local of
    // one test, which gives that order.
    Watchdog(const std::atomic<long>& events, unsigned seed)
        : m_thread([this, &events, seed] {
              std::unique_lock lock(m_mutex);
              // A value the counter cannot have, so the first pass does not take a count of 0 for
              // a stall before the first event is played.
              long last = -1;
              while (!m_stop) {
                  const long now = events.load();
                  // The count is compared once per wait. If it reads 500 at one wake and 500 at
                  // the next, the run is stopped; if an event came just after the first wake, that
                  // stall is found one wait later, so nearly two minutes can pass.
                  if (now == last) {
                      std::fprintf(stderr, "monkey: no progress for 60 s at event %ld, seed %u\n", now, seed);
                      // The thread that hangs is the one running the test, so no test macro could
                      // end it from here. Aborting ends the whole process after the seed and the
                      // event number have been written.
                      std::abort();
                  }
                  last = now;
                  // The wait gives up the mutex, which lets the destructor set the flag. The
                  // predicate sends a spurious wake back to sleep, so two comparisons are not made
                  // too close together and mistaken for a stall.
                  m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_stop; });
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // The flag changes under the mutex, so the change cannot slip in between the thread's
            // check of it and its sleep. The inner braces release the lock before the join; held
            // any longer, the thread could not wake to finish and the join would wait forever.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Declared last because members are built in order of declaration and the thread starts at
    // once: the mutex, the condition and the flag must exist before it runs.
    std::thread m_thread;
};

// Both names are matched as text. The opener is looked up among the title window's push buttons
// first and then among its actions; the window name is compared with what really opened.
struct Opening {
    const char* opener; // the title window's button, or the menu entry
    const char* window; // the object name of the window it opens
};

// The number of entries also sets each window's share of the events: with 14 entries and 14000
// events, 14000 / 14 + 1 = 1001 events per window.
const Opening windows[] = {
    {"CommandL", "frmAngle"},
    {"CommandLF", "frmFAngle"},
    {"CommandC", "frmChannel"},
    {"CommandI", "frmIBeam"},
    {"CommandH", "frmHBeam"},
    {"CommandFB", "frmFB"},
    {"CommandB", "frmMB"},
    {"CommandKB", "frmKB"},
    {"CommandP", "frmPipe"},
    {"CommandR", "frmRail"},
    {"CommandPLkaku", "frmPLkaku"},
    {"CommandPLmaru", "frmPLmaru"},
    {"CommandPLsankaku", "frmPLsankaku"},
    {"mnuVer", "frmAbout"},
};

// The worked examples: a size, a length, what the labels and the answer show.
struct SectionCase {
    // The figures are compared as shown text, so a changed rounding or a trailing zero fails the
    // case. They cannot be derived from each other's rounded forms: 6.85 kg/m times 5.5 m gives
    // 37.675, while the answer box must show 37.676.
    const char* window;
    const char* size;
    const char* length;
    const char* area;     // nothing: not stated
    const char* unitMass; // LabelShitsu
    const char* weight;   // TextKotae; nothing: only its range is known
};
const SectionCase sectionCases[] = {
    {"frmAngle", "L 75x 75x 6", "5500", "8.726", "6.85", "37.676"},
    {"frmFAngle", "L125x 75x 7", "1000", "13.617", "10.69", nullptr},
    {"frmChannel", "C 75x 40x   5", "1000", "8.818", "6.922", "6.922"},
    {"frmIBeam", "I100x 75x   5", "1000", "16.43", "12.898", "12.898"},
    {"frmHBeam", "H100x 50x  4/  6", "1000", "9.941", "7.803", "7.803"},
    {"frmFB", "FB 25.4x350", "1000", nullptr, "69.787", "69.786"},
    {"frmMB", "φ200", "2500", "314.159", "246.615", "616.538"},
    {"frmKB", "□ 50", "2500", "25", "19.625", "49.062"},
    {"frmPipe", "100A", "1000", "15.523", "12.185", "12.185"},
    {"frmRail", "JIS50kgレール", "25000", "64.2", "50.4", "1259.925"},
};

// Plate examples: per variant the boxes, the thickness and the answer.
struct PlateCase {
    const char* window;
    int variant; // 1 to 3
    // Boxes of the variant that are not named here are emptied before the calculation, so a case
    // must name each box that its weight depends on.
    std::vector<std::pair<const char*, const char*>> boxes;
    const char* thickness;
    const char* weight;
};
// The weights can be checked by hand at 7850 kg/m³. 1000 x 2000 x 10 mm is 0.02 m³, which gives
// 157 kg. The 500 mm square of 12 mm less a 100 mm round hole gives 22.81, and the triangle of 300
// by 400 mm, half a rectangle, gives 4.239 at 9 mm.
const PlateCase plateCases[] = {
    {"frmPLkaku", 1, {{"Text1A", "1000"}, {"Text1B", "2000"}}, "10", "157"},
    {"frmPLkaku", 2, {{"Text2A", "500"}, {"Text2B", "500"}, {"Text2D", "100"}}, "12", "22.81"},
    {"frmPLkaku", 3, {{"Text3A1", "1000"}, {"Text3B1", "1000"}, {"Text3A2", "300"}, {"Text3B2", "400"}}, "9", "62.172"},
    {"frmPLmaru", 1, {{"Text1D", "500"}}, "20", "30.827"},
    {"frmPLmaru", 2, {{"Text2D", "500"}, {"Text2A", "200"}}, "20", "25.895"},
    {"frmPLmaru", 3, {{"Text3D", "500"}, {"Text3A", "200"}, {"Text3X", "4"}, {"Text3ds", "22"}}, "20", "25.656"},
    {"frmPLsankaku", 1, {{"Text1A", "300"}, {"Text1B", "400"}}, "9", "4.239"},
    {"frmPLsankaku",
     2,
     {{"Text2A1", "300"}, {"Text2B1", "400"}, {"Text2A2", "100"}, {"Text2B2", "150"}, {"Text2C", "20"}},
     "9",
     "6.698"},
    {"frmPLsankaku",
     3,
     {{"Text3A1", "300"}, {"Text3B1", "400"}, {"Text3A2", "100"}, {"Text3B2", "150"}, {"Text3R", "35"}},
     "9",
     "6.644"},
};

// An unset variable, a negative number or a text that is no number gives the fallback. A plain 0
// is accepted: with 0 events the share of each window is still 0 / 14 + 1 = 1.
unsigned environmentNumber(const char* name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Both tests share one set of services and one warning count, and Qt Test runs the slots in the
// order they are declared here.
class MonkeyTest : public QObject {
    Q_OBJECT

private:
    CountingWarnings m_warnings;
    test::ShellRecorder m_shell;
    test::FakeRegistry m_registry;
    // Built from the members above, so it has to stay below them.
    ui::Services m_services{m_warnings, m_shell, {".", ","}, m_registry};

    // The one source of chance: act() and answer() both draw from it through below() and chance().
    // An extra draw anywhere shifts the events that follow, so an old seed then plays another run.
    std::mt19937 m_random;
    // Raised by act() and answer() on the test's thread and read by the watchdog on its own. It is
    // both the sign of progress and the measure of a window's share.
    std::atomic<long> m_events{0};
    QStringList m_texts = hostileTexts();
    QStringList m_failures; // what the known cases found, from inside modal windows

    // Gives 0 to n - 1. n must be at least 1, because 0 - 1 would wrap round to the largest size
    // and the result would be no valid index.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    // A QVERIFY in a helper returns from that helper alone and would leave the modal window
    // running. Failures are therefore noted here and checked once, after the last window.
    void fail(const QString& what) { m_failures << what; }

    // One random event on the window (or on its open drop-down list).
    void act(QDialog* window)
    {
        // Counted before the event is sent, so if the event hangs the watchdog reports the number
        // of this one and not of the one before.
        ++m_events;
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* area = popup ? popup : window;
        QList<QWidget*> targets;
        // Hidden or disabled widgets are left out, as a user could not reach them. Those without
        // width or height must be left out too, since a position inside them would call below(0).
        for (QWidget* w : area->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0)
                targets << w;
        // The window or popup itself is added as well, which keeps the list from being empty and
        // makes the random index valid.
        targets << area;
        // With a drop-down list open, the focus may still be on a box of the window behind it.
        // Keys then go to the popup, as they would for a user; without any focus they go to the
        // window.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != area && !area->isAncestorOf(focus)))
            focus = area;

        const auto anywhere = [this](QWidget* w) {
            return QPoint(int(below(std::size_t(w->width()))), int(below(std::size_t(w->height()))));
        };
        static const Qt::Key keys[] = {
            Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,      Qt::Key_Right,   Qt::Key_Home,   Qt::Key_End,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
            Qt::Key_Space,  Qt::Key_Delete,   Qt::Key_Backspace, Qt::Key_F4,      Qt::Key_Insert,
        };
        // Three of the six entries are plain, so half of the keys come without a modifier and
        // Shift, Ctrl and Alt share the other half.
        static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
                                                          Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};

        // One draw from 0 to 99 picks the kind, and each bound below ends a share: 30 % clicks, 3
        // % double clicks, 27 % keys, 12 % typed texts, 6 % single characters, 4 % input method
        // commits, 10 % pastes, 5 % editing shortcuts and 2 % wheel turns. The last 1 % is split
        // between Escape and closing, so that a window stays open long enough to collect some
        // state.
        const std::size_t kind = below(100);
        if (kind < 30) {
            QWidget* target = targets[qsizetype(below(std::size_t(targets.size())))];
            QTest::mouseClick(target, chance(0.95) ? Qt::LeftButton : Qt::RightButton, {}, anywhere(target));
        } else if (kind < 33) {
            QWidget* target = targets[qsizetype(below(std::size_t(targets.size())))];
            // As the mouse makes it: a click, then the second press and its release.
            const QPoint at = anywhere(target);
            // The first click may close the window and destroy the target. The guarded pointer
            // then turns null, and the rest of the double click is dropped.
            QPointer<QWidget> alive(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            if (alive)
                QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            if (alive)
                QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        } else if (kind < 60) {
            QTest::keyClick(focus, keys[below(std::size(keys))], modifiers[below(std::size(modifiers))]);
        } else if (kind < 72) {
            // Typed as an input method hands over a whole text: one key event.
            const QString& typed = m_texts[qsizetype(below(std::size_t(m_texts.size())))];
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, typed, Qt::NoModifier);
        } else if (kind < 78) {
            // Space is 32, so this gives 32 to 126, the printable ASCII characters from the space
            // to the tilde.
            QTest::keyClick(focus, char(' ' + below(95)));
        } else if (kind < 82) {
            // A commit reaches the box as an input method event and not as a key press, so a
            // filter that watches keys alone does not see this text.
            QInputMethodEvent commit;
            commit.setCommitString(m_texts[qsizetype(below(std::size_t(m_texts.size())))]);
            QApplication::sendEvent(focus, &commit);
        } else if (kind < 92) {
            // One paste in ten is the huge one. Pastes are a tenth of the events, so about 1 % of
            // them, some ten per window at 1001 events, carry the megabyte.
            QGuiApplication::clipboard()->setText(chance(0.1) ? megabyte()
                                                              : m_texts[qsizetype(below(std::size_t(m_texts.size())))]);
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else if (kind < 97) {
            static const Qt::Key edits[] = {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_Z, Qt::Key_Y};
            QTest::keyClick(focus, edits[below(std::size(edits))], Qt::ControlModifier);
        } else if (kind < 99) {
            QWidget* target = targets[qsizetype(below(std::size_t(targets.size())))];
            QWheelEvent wheel(anywhere(target), target->mapToGlobal(anywhere(target)), {},
                              {0, chance(0.5) ? 120 : -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else if (chance(0.5)) {
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            window->close(); // the frame's close box
        }
        // Four times out of five the next event follows without this turn of the loop, so windows
        // also meet input while posted events are still waiting.
        if (chance(0.2))
            QCoreApplication::processEvents();
    }

    // Answers a message box or a context menu, as a user would: OK by mouse,
    // Enter, Space or Escape, or a key that does nothing first.
    void answer()
    {
        // Called by the timer of the monkey test, mostly with nothing to answer; then it does
        // nothing and draws no random number. An answer counts as an event, so the watchdog also
        // sees progress while a box holds up act().
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++m_events;
            switch (below(5)) {
            case 0:
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space);
                break;
            case 3:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            // A letter may leave the box open. The timer then fires again and draws another
            // answer, until one of them closes it.
            default:
                QTest::keyClick(box, char('a' + below(26)));
                break;
            }
        } else if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++m_events;
            if (chance(0.5)) {
                QTest::keyClick(menu, Qt::Key_Escape);
            } else {
                // 0 to 7 steps down before Return, so the entry reached varies from menu to menu.
                for (std::size_t i = below(8); i > 0; --i)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
    }

    // A missing widget is noted as a failure and null is returned, so the report names the window
    // and the control.
    template <typename T> T* child(QWidget* window, const char* name)
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (!widget)
            fail(QStringLiteral("%1 has no %2").arg(window->objectName(), QLatin1String(name)));
        return widget;
    }

    // Replaces the text of a box as a user does: select it all, then type.
    void retype(QLineEdit* box, const char* text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Typing would replace the selection by itself, but an empty text types nothing. Without
        // this key, the boxes that knownPlates() wants empty would keep what the monkey left in
        // them.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QLatin1String(text));
    }

    void pickSS400(QWidget* window)
    {
        // Looked up directly and not through child(), because a window without this combo, such as
        // the pipe window, is no failure here.
        if (auto* material = window->findChild<QComboBox*>(QStringLiteral("Combo1"))) {
            // By the keyboard: a click so soon after the monkey's own clicks
            // on the combo would be taken for part of them.
            material->setFocus();
            QTest::keyClick(material, Qt::Key_F4);
            // Home goes to the first entry of the open list, so this relies on SS400 being the
            // first material; the check below reports it if that changes.
            QTest::keyClick(material->view(), Qt::Key_Home);
            QTest::keyClick(material->view(), Qt::Key_Return);
            if (material->currentText() != QStringLiteral("SS400"))
                fail(QStringLiteral("%1: SS400 could not be picked").arg(window->objectName()));
        }
    }

    void expect(QWidget* window, const QString& what, const QString& shown, const char* expected)
    {
        // A null expectation skips the comparison, which is how a case leaves a figure out. The
        // flat bar does so for its area.
        if (expected && shown != QString::fromUtf8(expected))
            fail(QStringLiteral("%1 %2: %3 instead of %4")
                     .arg(window->objectName(), what, shown, QString::fromUtf8(expected)));
    }

    void knownSection(QDialog* window, const SectionCase& c)
    {
        pickSS400(window);
        // The example pipe is an SGP one, and the monkey may have left another material on. This
        // must come before the size is looked up, because the option buttons rebuild the list and
        // an item found earlier would be gone.
        if (auto* sgp = window->findChild<QAbstractButton*>(QStringLiteral("OptionSGP")))
            QTest::mouseClick(sgp, Qt::LeftButton);
        auto* list = child<QListWidget>(window, "List1");
        auto* length = child<QLineEdit>(window, "TextNagasa");
        if (!list || !length)
            return;
        // The match is exact down to the padding spaces, as in "L 75x 75x 6", and just one row may
        // have it.
        const auto found = list->findItems(QString::fromUtf8(c.size), Qt::MatchExactly);
        if (found.size() != 1)
            return fail(QStringLiteral("%1 lists no %2").arg(window->objectName(), QString::fromUtf8(c.size)));
        test::clickRow(list, list->row(found.front()));
        retype(length, c.length);
        QTest::keyClick(length, Qt::Key_Return);

        expect(window, QStringLiteral("LabelDanmen"), child<QLabel>(window, "LabelDanmen")->text(), c.area);
        expect(window, QStringLiteral("LabelShitsu"), child<QLabel>(window, "LabelShitsu")->text(), c.unitMass);
        const QString weight = child<QLineEdit>(window, "TextKotae")->text();
        if (c.weight) {
            expect(window, QStringLiteral("TextKotae"), weight, c.weight);
        } else {
            // 1000 mm at a unit mass shown as 10.69 (kg/m) lies within half a gram per metre of it.
            const double kg = weight.toDouble();
            // A box that holds no number reads as 0 and so fails this range as well.
            if (kg < 10.685 || kg > 10.695)
                fail(QStringLiteral("%1 TextKotae: %2 is not 1000 mm at 10.69 kg/m").arg(window->objectName(), weight));
        }
    }

    void knownPlates(QDialog* window)
    {
        pickSS400(window);
        for (const PlateCase& c : plateCases) {
            if (window->objectName() != QLatin1String(c.window))
                continue;
            const QString digit = QString::number(c.variant);
            // Every box of the variant: the example's figure, or empty.
            for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                const QString name = box->objectName();
                // The name "Text1" has five characters and is the answer box of variant 1, which
                // must not be typed into. "Text1A" or "Text3A1" are longer and are inputs.
                if (!name.startsWith(QStringLiteral("Text") + digit) || name.size() == 5)
                    continue;
                const char* figure = "";
                for (const auto& [boxName, text] : c.boxes)
                    if (name == QLatin1String(boxName))
                        figure = text;
                retype(box, figure);
            }
            // The variant's digit completes the names of its controls: variant 2 has the thickness
            // in Combot2, the button Command2 and the answer in Text2.
            auto* thickness = child<QComboBox>(window, ("Combot" + digit.toStdString()).c_str());
            retype(thickness->lineEdit(), c.thickness);
            QTest::mouseClick(child<QPushButton>(window, ("Command" + digit.toStdString()).c_str()), Qt::LeftButton);
            expect(window, QStringLiteral("Text") + digit,
                   child<QLineEdit>(window, ("Text" + digit.toStdString()).c_str())->text(), c.weight);
        }
    }

    void knownAbout(QDialog* window)
    {
        const QString version =
            QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision);
        expect(window, QStringLiteral("lblVersion"), child<QLabel>(window, "lblVersion")->text(),
               version.toUtf8().constData());
        // The monkey may have clicked the address before. With the record cleared, the comparison
        // below asks for exactly one opening from this one click.
        m_shell.opened.clear();
        QTest::mouseClick(child<QLabel>(window, "Label2"), Qt::LeftButton);
        if (m_shell.opened != QList<QUrl>{QUrl(QString::fromUtf8(version::makerWebsite))})
            fail(QStringLiteral("frmAbout: the maker's address did not open"));
    }

    // The window answers its worked examples, without a warning.
    void knownCase(QDialog* window)
    {
        // The last random event may have left a drop-down list open, which would take the clicks
        // and keys meant for the controls of the example.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        const int warningsBefore = m_warnings.shown;
        const QString name = window->objectName();
        if (name == QLatin1String("frmAbout"))
            knownAbout(window);
        else if (name.startsWith(QLatin1String("frmPL")))
            knownPlates(window);
        // For the plate and about windows no row matches and the loop does nothing.
        for (const SectionCase& c : sectionCases)
            if (name == QLatin1String(c.window))
                knownSection(window, c);
        if (m_warnings.shown != warningsBefore)
            fail(QStringLiteral("%1 warned in its worked example").arg(name));
    }

    static bool messageBoxOpen()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->isVisible(); });
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    // A window destroyed while it is shown hides itself first: no focus
    // change, whichever control has the focus and whatever it holds, may
    // reach the window's own handlers once its members are gone. The
    // sanitizer build sees any that does.
    void everyWindowDestroyedWhileShown()
    {
        // Functions that build a window, not windows: a fresh one is needed for each focusable
        // control, as each is destroyed with the focus on a different one.
        std::vector<std::function<QDialog*()>> makers;
        for (const SectionDescriptor* s :
             {&sections::angle, &sections::unequalAngle, &sections::channel, &sections::iBeam, &sections::hBeam,
              &sections::flatBar, &sections::roundBar, &sections::squareBar, &sections::rail})
            makers.emplace_back([this, s] { return new ui::SectionWindow(*s, m_services); });
        makers.emplace_back([this] { return new ui::PipeWindow(sections::pipe, m_services); });
        for (const PlateDescriptor* p : {&plates::squarePlates, &plates::roundPlates, &plates::trianglePlates})
            makers.emplace_back([this, p] { return new ui::PlateWindow(*p, m_services); });
        makers.emplace_back([this] { return new app::AboutWindow(m_services); });

        int destroyed = 0;
        for (const auto& make : makers) {
            // A first window is built just to collect names and is gone when the lambda returns.
            // Controls without a name are left out, because they are found again by name in the
            // next window.
            const QStringList focusable = [&] {
                std::unique_ptr<QDialog> window(make());
                QStringList names;
                for (QWidget* w : window->findChildren<QWidget*>())
                    if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty())
                        names << w->objectName();
                return names;
            }();
            for (const QString& name : focusable) {
                std::unique_ptr<QDialog> window(make());
                window->show();
                window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window.get()));
                QWidget* focus = window->findChild<QWidget*>(name);
                focus->setFocus();
                // A material's name typed and left is what a combo turns into a choice.
                if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit()) {
                    // The typed text is that of the last entry and is not confirmed, so the window
                    // is destroyed while the combo still has a pending choice to make.
                    combo->lineEdit()->selectAll();
                    QTest::keyClicks(combo->lineEdit(), combo->itemText(combo->count() - 1));
                } else if (auto* box = qobject_cast<QLineEdit*>(focus); box && !box->isReadOnly()) {
                    QTest::keyClicks(box, QStringLiteral("12"));
                }
                window.reset();
                ++destroyed;
            }
        }
        // Guards against a test that passes because it found next to nothing to destroy, for
        // example after the controls lost their names or their focus policy.
        QVERIFY(destroyed > 100);
        QCOMPARE(m_warnings.shown, 0);
    }

    void everyWindowSurvivesAndStillAnswers()
    {
        const unsigned seed = environmentNumber("TAVRILO_MONKEY_SEED", 20240611);
        const long total = long(environmentNumber("TAVRILO_MONKEY_EVENTS", 14000));
        m_random.seed(seed);
        // Started after seeding and destroyed on leaving the function, also when a QVERIFY returns
        // early, so its thread does not outlive the test.
        const Watchdog watchdog(m_events, seed);

        app::TitleWindow title(m_services);
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));

        // Message boxes and context menus run their own loops; this timer
        // answers them from inside.
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, &MonkeyTest::answer);
        // An interval of 0 fires whenever the event loop that is running has nothing else to do,
        // nested loops included.
        answerer.start(0);

        // The division rounds down and the + 1 makes up for it: 14 windows times 1001 is 14014, so
        // the check at the end that at least the total was played can hold.
        const long perWindow = total / long(std::size(windows)) + 1;
        int openings = 0;
        for (const Opening& w : windows) {
            const long until = m_events + perWindow;
            bool answered = false;
            // The monkey often closes the window before its share is used up. It is then opened
            // again for the rest, until one opening lasts to the end of the share and answers its
            // example. If the last event closed it, the next opening goes straight to the example.
            while (!answered) {
                const auto open = [&] {
                    // Entries of the menu, such as mnuVer, are no push buttons and are triggered
                    // as actions.
                    if (auto* button = title.findChild<QPushButton*>(QLatin1String(w.opener)))
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        title.findChild<QAction*>(QLatin1String(w.opener))->trigger();
                };
                const QString opened = test::whileModal(open, [&](QDialog* dialog) {
                    // An event may close the dialog and even destroy it, so the pointer is tested
                    // before each use, and again after the loop.
                    QPointer<QDialog> window(dialog);
                    while (window && window->isVisible() && m_events < until)
                        act(window);
                    if (window && window->isVisible()) {
                        knownCase(window);
                        answered = true;
                    }
                });
                ++openings;
                QCOMPARE(opened, QLatin1String(w.window));
                // Checked after each opening, so a box left behind is blamed on the window that
                // left it.
                QVERIFY2(!messageBoxOpen(), w.window);
                QVERIFY(!QApplication::activeModalWidget());
            }
        }
        answerer.stop();
        std::printf("monkey: %ld events in %d openings of %zu windows, %d message boxes answered, seed %u\n",
                    m_events.load(), openings, std::size(windows), m_warnings.shown, seed);
        // Flushed before the checks that may end the test, so the seed needed to replay a failure
        // is already out.
        std::fflush(stdout);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
        QVERIFY(m_events >= total);
        QVERIFY(title.isVisible());
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
