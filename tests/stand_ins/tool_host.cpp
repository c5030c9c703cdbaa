// Stands in for the editor while it runs a DVD tool: runs the tool that it is given until it is killed, which the
// test does to see that the tool ends with it.

#include <QCoreApplication>

#include "platform/disc/dvd_tools.h"

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const vidomir::TToolEnd end = vidomir::RunDvdTool(
        {.Program = vidomir::FindDvdTool(QCoreApplication::arguments().value(1))}, {}, [](const QString&) {});
    return end.Succeeded ? 0 : 1;
}
