/*
 * Refuses a bad command line before any window exists, with status 2. Otherwise shows the title
 * window and settles the autosaved bill before opening a named file, then runs the event loop.
 */
#include "program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const tav::app::Arguments arguments = tav::app::readArguments(QApplication::arguments());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "tavrilo: %s\n使い方: tavrilo [BILL.csv…]\n", arguments.error.toLocal8Bit().constData());
        return 2;
    }
    tav::app::Program program;
    program.title().show();
    program.offerBillRestore();
    // One bill window: the first file is the bill.
    if (!arguments.bills.isEmpty())
        program.title().openBill(arguments.bills.front());
    return app.exec();
}
