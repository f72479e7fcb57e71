#include "program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tav::app::Program program;
    program.title().show();
    program.offerBillRestore();
    return app.exec();
}
