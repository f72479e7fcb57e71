// Opening each calculator window from its title button, click to the window
// shown and painted, against an empty dialog of the same size opened the same
// way in the same run. Repetitions of all of them are interleaved at random,
// so drift of the machine falls on every window alike.
//
// Before each click the title window is idle for a moment, as it is between
// a user's clicks. Each window is opened twice over: as a user usually
// meets it, built ahead by the title window (after the same window closed,
// or with the pointer on its button), and cold, with the pointer on another
// button before the click, so that the click builds it.

#include "program.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sees the first paint of the dialog that a click opens and closes it once
// that paint pass (the children and the flush) is over.
class PaintWatch final : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    bool seen = false;
    Clock::time_point shown;        // built, polished and laid out, not yet on the screen
    Clock::time_point paintStarted; // on the screen
    Clock::time_point painted;      // the children painted and the whole flushed
    QSize size;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen || (event->type() != QEvent::Paint && event->type() != QEvent::Show))
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            shown = Clock::now();
            return false;
        }
        paintStarted = Clock::now();
        seen = true;
        size = dialog->size();
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                painted = Clock::now();
                dialog->done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return false;
    }
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

struct Opened {
    bool painted;
    double seconds; // click to painted
    double build;   // click to shown
    double map;     // shown to the first paint
    QSize size;
};

// The title window's idle moment before a click; with `pointedAt`, the
// pointer has been on that button.
void idle(QPushButton* pointedAt)
{
    if (pointedAt) {
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, pointedAt->mapToGlobal(inside));
        QApplication::sendEvent(pointedAt, &enter);
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

Opened openOnce(QPushButton* button, QPushButton* pointedAt = nullptr)
{
    idle(pointedAt);
    PaintWatch watch;
    const Clock::time_point start = Clock::now();
    button->click();
    return {watch.seen, seconds(start, watch.painted), seconds(start, watch.shown),
            seconds(watch.shown, watch.paintStarted), watch.size};
}

// Besides the time, where it goes: building (with polish and layout), waiting
// for the window to be on the screen, painting; in ms per opening.
void openWindow(benchmark::State& state, QPushButton* button, QPushButton* pointedAt)
{
    double build = 0, map = 0, paint = 0;
    for (auto _ : state) {
        const Opened opened = openOnce(button, pointedAt);
        state.SetIterationTime(opened.seconds);
        build += opened.build;
        map += opened.map;
        paint += opened.seconds - opened.build - opened.map;
    }
    const auto perOpening = benchmark::Counter::kAvgIterations;
    state.counters["build_ms"] = benchmark::Counter(build * 1000, perOpening);
    state.counters["map_ms"] = benchmark::Counter(map * 1000, perOpening);
    state.counters["paint_ms"] = benchmark::Counter(paint * 1000, perOpening);
}

// Medians of every window and of the empty dialogs, then the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    struct Median {
        double ms, build, map, paint;
    };
    std::map<std::string, Median> medians; // by benchmark name

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.counters.at("build_ms"),
                                                       run.counters.at("map_ms"), run.counters.at("paint_ms")};
    }
};

QString sizeName(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

int main(int argc, char* argv[])
{
    // Defaults that a command line may override.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    QApplication app(count, args.data());
    tav::app::Program program;
    tav::app::TitleWindow& title = program.title();
    title.show();
    // Until the title window is up and idle.
    QEventLoop settling;
    QTimer::singleShot(200, &settling, &QEventLoop::quit);
    settling.exec();

    struct Window {
        std::string name;
        QPushButton* button;
        Opened first;
    };
    std::vector<Window> windows;
    std::map<QString, QPushButton*> emptyDialogs; // by size
    for (QPushButton* button : title.centralWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        // The exit button would close the title window.
        if (button->objectName() == QStringLiteral("CommandEND"))
            continue;
        // The first open of a run draws the pictures and loads the fonts.
        const Opened first = openOnce(button);
        if (!first.painted)
            continue; // not a calculator window
        windows.push_back({button->objectName().toStdString(), button, first});
        const QString size = sizeName(first.size);
        if (emptyDialogs.count(size))
            continue;
        // Opened by a click too, with the calculator windows' own frame.
        auto* open = new QPushButton(title.centralWidget());
        open->hide();
        QObject::connect(open, &QPushButton::clicked, &title, [&title, size = first.size] {
            QDialog dialog(&title, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                       Qt::MSWindowsFixedSizeDialogHint);
            dialog.setFixedSize(size);
            dialog.exec();
        });
        emptyDialogs[size] = open;
        openOnce(open);
    }

    const auto configure = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(15)->ReportAggregatesOnly();
    };
    for (const auto& [size, button] : emptyDialogs)
        configure(benchmark::RegisterBenchmark(("empty/" + size.toStdString()).c_str(), openWindow, button, nullptr));
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        QPushButton* another = windows[(i + 1) % windows.size()].button;
        configure(benchmark::RegisterBenchmark(("open/" + w.name).c_str(), openWindow, w.button, nullptr));
        configure(benchmark::RegisterBenchmark(("cold/" + w.name).c_str(), openWindow, w.button, another));
    }

    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-17s %9s %9s %10s %7s %7s   %-19s   %-19s   %-19s\n", "window", "prepared", "cold", "empty",
                "ratio", "cold", "build/map/paint ms", "cold's, ms", "empty's, ms");
    for (const Window& w : windows) {
        const QString size = sizeName(w.first.size);
        const auto open = reporter.medians.find("open/" + w.name);
        const auto cold = reporter.medians.find("cold/" + w.name);
        const auto empty = reporter.medians.find("empty/" + size.toStdString());
        if (open == reporter.medians.end() || cold == reporter.medians.end() || empty == reporter.medians.end())
            continue; // filtered out
        const auto& o = open->second;
        const auto& c = cold->second;
        const auto& e = empty->second;
        std::printf("%-17s %6.2f ms %6.2f ms %7.2f ms %6.2fx %6.2fx   %5.2f / %5.2f / %5.2f   %5.2f / %5.2f / %5.2f   "
                    "%5.2f / %5.2f / %5.2f\n",
                    w.name.c_str(), o.ms, c.ms, e.ms, o.ms / e.ms, c.ms / e.ms, o.build, o.map, o.paint, c.build, c.map,
                    c.paint, e.build, e.map, e.paint);
    }
    std::printf("first opens of the run (pictures drawn, fonts loaded):");
    for (const Window& w : windows)
        std::printf(" %s %.1f ms", w.name.c_str(), w.first.seconds * 1000);
    std::printf("\n");
    return 0;
}
