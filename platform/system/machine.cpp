#include "platform/system/machine.h"

#include <QFile>
#include <QThread>

namespace vidomir {

int UsableCores() {
    // Qt counts the cores of the process's affinity mask.
    return std::max(QThread::idealThreadCount(), 1);
}

qint64 AvailableMemoryBytes() {
    QFile file("/proc/meminfo");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "MemAvailable:   12345678 kB".
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

}  // namespace vidomir
