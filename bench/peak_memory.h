// The most memory that a benchmark has held so far.
#pragma once

#include <QFile>

namespace vidomir {

inline double PeakMemoryMib() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
}

}  // namespace vidomir
