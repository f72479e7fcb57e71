// Opening each of the thirteen calculator windows cold from its title
// button: the click builds the window, and the time runs until it is shown
// and painted. Each is set against an empty dialog of the same size opened by
// a click the same way in the same run; repetitions of all of them are
// interleaved at random, so drift of the machine falls on every window alike.
// Before each click the title window is idle for a moment, as it is between a
// user's clicks.
//
// Per window it prints the median, the ratio to the empty dialog and two
// verdicts: the guard, at most 3 times the empty dialog, and the aim, within
// one frame at 60 Hz. Offscreen there is no window system to wait for and the
// empty dialog takes a tenth of a millisecond, so no ratio is judged there. A
// benchmark only prints; it never fails the build.

#include "program.h"

#include <QApplication>
#include <QDialog>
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

// The title window's idle moment before a click.
void idle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

Opened openOnce(QPushButton* button)
{
    idle();
    PaintWatch watch;
    const Clock::time_point start = Clock::now();
    button->click();
    return {watch.seen, seconds(start, watch.painted), seconds(start, watch.shown),
            seconds(watch.shown, watch.paintStarted), watch.size};
}

// Besides the time, where it goes: building (with polish and layout), waiting
// for the window to be on the screen, painting; in ms per opening.
void openWindow(benchmark::State& state, QPushButton* button)
{
    double build = 0, map = 0, paint = 0;
    for (auto _ : state) {
        const Opened opened = openOnce(button);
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
        configure(benchmark::RegisterBenchmark(("empty/" + size.toStdString()).c_str(), openWindow, button));
    for (const Window& w : windows)
        configure(benchmark::RegisterBenchmark(("cold/" + w.name).c_str(), openWindow, w.button));

    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    constexpr double guard = 3;           // times the empty dialog
    constexpr double frame = 1000.0 / 60; // ms
    std::printf("\n%-17s %9s %10s %7s %s %-10s   %-19s   %-19s\n", "window", "cold", "empty", "ratio", "≤ 3×",
                "one frame", "build/map/paint ms", "empty's, ms");
    // Offscreen the empty dialog is no floor to measure against.
    const bool judged = QGuiApplication::platformName() != QStringLiteral("offscreen");
    int within = 0, shown = 0;
    for (const Window& w : windows) {
        const QString size = sizeName(w.first.size);
        const auto cold = reporter.medians.find("cold/" + w.name);
        const auto empty = reporter.medians.find("empty/" + size.toStdString());
        if (cold == reporter.medians.end() || empty == reporter.medians.end())
            continue; // filtered out
        const auto& c = cold->second;
        const auto& e = empty->second;
        const double ratio = c.ms / e.ms;
        ++shown;
        within += ratio <= guard;
        std::printf("%-17s %6.2f ms %7.2f ms %6.2fx %-4s %-10s   %5.2f / %5.2f / %5.2f   %5.2f / %5.2f / %5.2f\n",
                    w.name.c_str(), c.ms, e.ms, ratio,
                    !judged          ? "-"
                    : ratio <= guard ? "ok"
                                     : "over",
                    c.ms <= frame ? "yes" : "no", c.build, c.map, c.paint, e.build, e.map, e.paint);
    }
    if (judged)
        std::printf("guard, cold opening ≤ %.0f× the empty dialog: %d of %d windows within;", guard, within, shown);
    else
        std::printf("guard not judged offscreen (no window system to wait for);");
    std::printf(" aim, one frame: %.1f ms\n", frame);
    std::printf("first opens of the run (pictures drawn, fonts loaded):");
    for (const Window& w : windows)
        std::printf(" %s %.1f ms", w.name.c_str(), w.first.seconds * 1000);
    std::printf("\n");
    return 0;
}
