// The bill window at scale: a generated bill of 10^5 lines over every kind,
// opened and weighed in the window against `tavrilo-calc batch` on the same
// file, in turns in one run; one edit to the totals shown; and the memory of
// the open bill per line. Prints figures with the guards beside them; never
// fails the build.

#include "ui/billwindow.h"
#include "generatedbill.h"
#include "ui/numberformat.h"
#include "ui/shell.h"
#include "ui/warningsink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The resident set of this process in kB.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

class Silent final : public tav::ui::WarningSink {
public:
    void warn(QWidget*, const QString& text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
    void inform(QWidget*, const QString& text) override { std::fprintf(stderr, "note: %s\n", qPrintable(text)); }
};

// Until the window has the bill's lines and its totals.
double openSeconds(tav::ui::BillWindow& window, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    if (!window.openFile(path))
        return -1;
    while (window.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return timer.nsecsElapsed() / 1e9;
}

double batchSeconds(const QString& calc, const QString& path)
{
    QProcess batch;
    batch.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    batch.start(calc, {QStringLiteral("batch"), path});
    if (!batch.waitForFinished(-1) || batch.exitStatus() != QProcess::NormalExit)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    constexpr std::size_t lines = 100000;
    constexpr int rounds = 7;
    const QString calc = QStringLiteral(TAVRILO_CALC);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.csv"));
    {
        const std::string text = tav::test::generatedBill(lines);
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
            std::printf("could not write the generated bill\n");
            return 0;
        }
        std::printf("== the bill window at %zu lines (%.1f MB) on %s\n", lines, text.size() / 1e6,
                    qPrintable(QGuiApplication::platformName()));
    }

    Silent warnings;
    tav::ui::DesktopShell shell;
    tav::ui::Services services{warnings, shell, tav::ui::numberFormat()};
    tav::ui::BillWindow window(services);
    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    // Memory of the window with no bill, then with the bill open once.
    const long before = residentKb();
    std::vector<double> opened, batched;
    long after = 0;
    for (int round = 0; round < rounds; ++round) {
        // In turns, so that drift of the machine falls on both alike.
        batched.push_back(batchSeconds(calc, path));
        opened.push_back(openSeconds(window, path));
        if (opened.back() < 0 || batched.back() < 0) {
            std::printf("the window or the batch failed on the bill\n");
            return 0;
        }
        if (round == 0) {
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents();
            after = residentKb();
        }
    }
    const double ratio = median(opened) / median(batched);
    std::printf("open and weigh in the window: median %.1f ms (%.1f–%.1f); tavrilo-calc batch %.1f ms (%.1f–%.1f); "
                "ratio %.2f (guard ≤ 1.5: %s)\n",
                median(opened) * 1e3, *std::min_element(opened.begin(), opened.end()) * 1e3,
                *std::max_element(opened.begin(), opened.end()) * 1e3, median(batched) * 1e3,
                *std::min_element(batched.begin(), batched.end()) * 1e3,
                *std::max_element(batched.begin(), batched.end()) * 1e3, ratio, ratio <= 1.5 ? "within" : "over");

    // One edit: the quantity of a line in the middle, then the totals shown.
    tav::ui::BillModel& model = window.model();
    auto* totals = window.findChild<QTableWidget*>(QStringLiteral("tblTotals"));
    std::vector<double> edits;
    const int row = model.rowCount() / 2;
    for (int i = 0; i < 201; ++i) {
        QElapsedTimer timer;
        timer.start();
        model.setData(model.index(row, tav::ui::BillModel::Quantity), QString::number(1 + i % 20));
        if (totals)
            totals->viewport()->repaint();
        edits.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double edit = median(edits);
    std::printf("one edit to the totals shown (re-weigh the line, move the totals, repaint them): median %.3f ms, "
                "max %.3f ms (guard ≤ 1 ms: %s)\n",
                edit, *std::max_element(edits.begin(), edits.end()), edit <= 1 ? "within" : "over");
    std::printf("memory of the open bill: %.1f MB for %d lines, %.0f bytes per line (RSS %.1f MB before, %.1f MB "
                "after its first opening)\n",
                (after - before) / 1024.0, model.rowCount(), (after - before) * 1024.0 / model.rowCount(),
                before / 1024.0, after / 1024.0);
    return 0;
}
